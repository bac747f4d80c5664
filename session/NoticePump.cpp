#include "NoticePump.h"

#include "Protocol.h"

#include <algorithm>
#include <cstring>

Notice NoticeOf(uint32_t code)
{
    if (code >= SCAN_MSG_ERR_NONE)
        return Notice::Failure;
    if (code == SCAN_MSG_BOUND)
        return Notice::Bound;
    if (code == SCAN_MSG_SENT)
        return Notice::Sent;
    return Notice::Queued;
}

NoticePump::Taken NoticePump::Take(uint32_t code, intptr_t data, Clock::time_point now)
{
    Taken taken{NoticeOf(code)};
    if (taken.kind != Notice::Queued)
        return taken;
    ForEachCarriedRecord(code, data, [this](uint32_t eventCode, const DeviceRecord& record) {
        if (!room_.Admit(eventCode))
            return;
        auto event = std::make_unique<EngineEvent>();
        ClearEvent(*event);
        event->code = eventCode;
        std::memcpy(&event->record, &record, sizeof event->record);
        std::lock_guard lock(queueLock);
        eventQueue.push_back(std::move(event));
    });
    // One drain on its way serves every event queued before it runs.
    if (!posted_) {
        posted_ = true;
        taken.postDrain = true;
    } else if (timed_ && now > due_ + PASS_OVERDUE) {
        timed_ = false;
        taken.postDrain = true;
        taken.endTimer = true;
    }
    return taken;
}

bool NoticePump::BeginDrain()
{
    const bool wasTimed = timed_;
    timed_ = false;
    return wasTimed;
}

bool NoticePump::Pass(Clock::time_point passEnd, const std::function<void(const EngineEvent&)>& heard,
                      const std::function<void(const EngineEvent&)>& replied)
{
    std::lock_guard lock(queueLock);
    std::size_t taken = 0;
    while (taken < eventQueue.size()) {
        const EngineEvent& event = *eventQueue[taken];
        if (event.code == SCAN_MSG_DEVICE)
            heard(event);
        else if (event.code == SCAN_MSG_SET_RESULT)
            replied(event);
        ++taken;
        if (Clock::now() >= passEnd)
            break;
    }
    // A handler that emptied the queue (the interface went) leaves less to erase.
    taken = std::min(taken, eventQueue.size());
    for (std::size_t i = 0; i < taken; ++i)
        room_.Release(eventQueue[i]->code);
    eventQueue.erase(eventQueue.begin(), eventQueue.begin() + static_cast<std::ptrdiff_t>(taken));
    posted_ = !eventQueue.empty();
    if (posted_) {
        timed_ = true;
        due_ = Clock::now() + std::chrono::milliseconds(PASS_GAP_MS);
    }
    return posted_;
}

void NoticePump::Discard()
{
    std::lock_guard lock(queueLock);
    eventQueue.clear();
    room_.ReleaseAll();
    posted_ = false;
    timed_ = false;
}
