#include "ConsoleNotify.h"

#include <cstring>

void ConsoleNotify::Queue(uint32_t code, const DeviceRecord* record, intptr_t data)
{
    if (!room_.Admit(code))
        return;
    ConsoleEvent& event = queued_.emplace_back();
    event.code = code;
    event.data = data;
    if (record)
        std::memcpy(&event.record, record, sizeof event.record);
    else
        ClearRecord(event.record);
}

void ConsoleNotify::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message != message_)
        return;   // the stop message: the console program waits for StopListen itself
    {
        std::lock_guard lock(mutex_);
        Queue(static_cast<uint32_t>(wParam), nullptr, lParam);
    }
    ready_.notify_one();
}

bool ConsoleNotify::Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon)
{
    if (message != message_ || abandon.stop_requested())
        return false;
    const auto code = static_cast<uint32_t>(wParam);
    {
        std::lock_guard lock(mutex_);
        ForEachCarriedRecord(code, lParam,
                             [this](uint32_t eventCode, const DeviceRecord& record) { Queue(eventCode, &record, 0); });
    }
    ready_.notify_one();
    return true;
}

bool ConsoleNotify::Take(std::vector<ConsoleEvent>& out, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    if (std::chrono::steady_clock::now() >= deadline)
        return false;
    ready_.wait_until(lock, deadline, [this] { return !queued_.empty(); });
    if (queued_.empty())
        return false;
    if (out.empty()) {
        out.swap(queued_);
    } else {
        out.insert(out.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }
    room_.ReleaseAll();
    return true;
}

std::size_t ConsoleNotify::Dropped()
{
    std::lock_guard lock(mutex_);
    return room_.Dropped();
}
