// The event pump: the listener's notifications become queued events on the UI thread,
// drained into the table; the bound address and the last probe's target go to the status
// line, the engine's failures into message boxes.

#include "CVantrelDlg.h"
#include "EngineErrorText.h"

#include "FieldText.h"
#include "Protocol.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

namespace {

// One pass of the drain holds the window's thread about this long at the most.
constexpr auto DRAIN_PASS = std::chrono::milliseconds(15);
// The clock is read after every event: a new row can cost a millisecond (under Wine), so
// a look every few dozen events could overrun the pass many times over.
// The next pass over what a pass left behind comes on a timer this much later: a timer
// waits until the window's input and painting are served, where a posted message would
// go before them and, under a flood, keep them waiting for ever.
constexpr unsigned DRAIN_GAP_MS = 5;
// A timer also waits behind posted messages; if the engine's never stop, the pass is
// posted after all once it is this late.
constexpr auto DRAIN_OVERDUE = std::chrono::milliseconds(100);
// Most rows one pass tells the list to make room for.
constexpr std::size_t ROOM_AHEAD = 4096;

// "  Bind Server a.b.c.d - n"; the address's lowest-order byte is its first octet. When
// the chosen link has no default gateway (an isolated device switch), the line says so.
std::u16string BindServerText(uint32_t address, int target, bool withoutGateway)
{
    const std::u16string dotted = DecimalText(address & 0xFF) + u"." + DecimalText((address >> 8) & 0xFF) + u"."
                                + DecimalText((address >> 16) & 0xFF) + u"." + DecimalText((address >> 24) & 0xFF);
    std::u16string text = FormatString(IDS_BIND_SERVER, {dotted, DecimalText(target)});
    if (withoutGateway)
        text += LoadString(IDS_NO_GATEWAY);
    return text;
}

}   // namespace

intptr_t CVantrelDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (destroyed)
        return 0;
    switch (message) {
    case WM_ENGINE_NOTIFY: return OnEngineNotify(static_cast<uint32_t>(wParam), lParam);
    case WM_ENGINE_STOPPED: return OnEngineStopped(wParam, lParam);
    case WM_DEVICE_EVENTS: return OnDeviceEvents(static_cast<uint32_t>(wParam), lParam);
    case WM_INTERFACES_CHANGED: OnInterfacesChanged(); return 0;
    case WM_HEADER_CLICK: OnSortColumn(static_cast<int>(wParam)); return 0;
    default: return 0;
    }
}

int CVantrelDlg::OnEngineNotify(uint32_t code, intptr_t data)
{
    if (code >= SCAN_MSG_ERR_NONE) {
        PostToSelf(WM_DEVICE_EVENTS, code, data);
        return 0;
    }
    if (code == SCAN_MSG_BOUND) {
        // The first probe goes out before the posted status text is written.
        PostToSelf(WM_DEVICE_EVENTS, SCAN_MSG_BOUND, data);
        bound = true;
        ShowStatus();
        if (engine)
            engine->SendProbe();
        return 0;
    }

    if (code == SCAN_MSG_SENT) {
        OnChangeSent(data);
        return 0;
    }

    // The records live in the listener's storage only until we return: copy them now and
    // leave every table operation to the drain.
    ForEachCarriedRecord(code, data, [this](uint32_t eventCode, const DeviceRecord& record) {
        auto event = std::make_unique<EngineEvent>();
        ClearEvent(*event);
        event->code = eventCode;
        std::memcpy(&event->record, &record, sizeof event->record);
        std::lock_guard lock(queueLock);
        eventQueue.push_back(std::move(event));
    });
    // One drain on its way serves every event queued before it runs.
    if (!drainPosted) {
        drainPosted = true;
        PostToSelf(WM_DEVICE_EVENTS, code, data);
    } else if (drainTimed && std::chrono::steady_clock::now() > drainDue + DRAIN_OVERDUE) {
        drainTimed = false;
        window->KillTimer(TIMER_DRAIN);
        PostToSelf(WM_DEVICE_EVENTS, code, data);
    }
    return 0;
}

int CVantrelDlg::OnDeviceEvents(uint32_t code, intptr_t data)
{
    if (code == SCAN_MSG_BOUND) {
        boundText = BindServerText(static_cast<uint32_t>(data), 1, ChosenWithoutGateway());
        if (!sendingShown)
            ShowBoundText();
        OpenPlanWhenSettled();
        return 0;
    }

    if (code < SCAN_MSG_ERR_NONE) {
        DrainPass();
        return 0;
    }

    const std::u16string text = EngineErrorText(code, static_cast<intptr_t>(data), selectedIp);
    if (code == ERR_SEND)
        MessageBox(text, FormatString(IDS_ERROR_CAPTION, {DecimalText(static_cast<int32_t>(data))}));
    else if (code == SCAN_MSG_ERR_NONE)
        MessageBox(text);
    else if (!text.empty())
        MessageBox(text, APPLICATION_NAME);
    return 0;
}

void CVantrelDlg::DrainPass()
{
    // The queue is taken oldest first, in passes short enough that the window keeps
    // answering; a pass that leaves events behind has the timer bring the next one.
    if (drainTimed) {
        drainTimed = false;
        window->KillTimer(TIMER_DRAIN);
    }
    const auto passEnd = std::chrono::steady_clock::now() + DRAIN_PASS;
    std::lock_guard lock(queueLock);
    if (eventQueue.empty()) {
        drainPosted = false;
        return;
    }
    // The list is drawn once for the pass, not once for each row, and so is the status line.
    deviceList.BeginUpdate(static_cast<int>(std::min(eventQueue.size(), ROOM_AHEAD)));
    draining = true;
    std::size_t taken = 0;
    while (taken < eventQueue.size()) {
        const EngineEvent& event = *eventQueue[taken];
        if (event.code == SCAN_MSG_DEVICE)
            AddOrUpdateRow(event);
        else if (event.code == SCAN_MSG_SET_RESULT)
            ApplySetResult(event);
        ++taken;
        if (std::chrono::steady_clock::now() >= passEnd)
            break;
    }
    draining = false;
    deviceList.EndUpdate();
    if (statusDue) {
        statusDue = false;
        ShowStatus();
    }
    eventQueue.erase(eventQueue.begin(), eventQueue.begin() + static_cast<std::ptrdiff_t>(taken));
    // Fitting the column measures the list: only when its row scroll bar came or went.
    if (listView.ResultColumnOutOfFit())
        listView.FitResultColumn();
    drainPosted = !eventQueue.empty();
    if (drainPosted) {
        drainTimed = true;
        drainDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(DRAIN_GAP_MS);
        window->SetTimer(TIMER_DRAIN, DRAIN_GAP_MS);
    }
}

int CVantrelDlg::OnEngineStopped(uintptr_t, intptr_t) { return 0; }

void CVantrelDlg::OnScan()
{
    if (!engine)
        return;
    engine->SendProbe();
    boundText = BindServerText(engine->localAddress, engine->targetIndex + 1, ChosenWithoutGateway());
    ShowBoundText();
}
