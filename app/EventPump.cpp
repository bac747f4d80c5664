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
#include <string>

namespace {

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
    // The records live in the listener's storage only until we return: the pump copies
    // them now, and every table operation waits for the drain.
    const NoticePump::Taken taken = pump.Take(code, data);
    switch (taken.kind) {
    case Notice::Failure: PostToSelf(WM_DEVICE_EVENTS, code, data); break;
    case Notice::Bound:
        // The first probe goes out before the posted status text is written.
        PostToSelf(WM_DEVICE_EVENTS, SCAN_MSG_BOUND, data);
        status.bound = true;
        ShowStatus();
        SendProbe();
        break;
    case Notice::Sent: OnChangeSent(data); break;
    case Notice::Queued:
        if (taken.endTimer)
            window->KillTimer(TIMER_DRAIN);
        if (taken.postDrain)
            PostToSelf(WM_DEVICE_EVENTS, code, data);
        break;
    }
    return 0;
}

int CVantrelDlg::OnDeviceEvents(uint32_t code, intptr_t data)
{
    if (code == SCAN_MSG_BOUND) {
        status.boundText = BindServerText(static_cast<uint32_t>(data), 1, choice.ChosenWithoutGateway());
        if (!status.sending)
            ShowBoundText();
        plan.OpenWhenSettled();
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
    if (pump.BeginDrain())
        window->KillTimer(TIMER_DRAIN);
    const auto passEnd = NoticePump::Clock::now() + NoticePump::PASS;
    std::lock_guard lock(queueLock);
    const std::size_t waiting = eventQueue.size();
    // The list is drawn once for the pass, not once for each row, and so is the status line.
    if (waiting > 0)
        deviceList.BeginUpdate(static_cast<int>(std::min(waiting, ROOM_AHEAD)));
    status.BeginPass();
    const bool more = pump.Pass(
        passEnd, [this](const EngineEvent& event) { AddOrUpdateRow(event); },
        [this](const EngineEvent& event) { ApplySetResult(event); });
    const bool statusDue = status.EndPass();
    if (waiting > 0)
        deviceList.EndUpdate();
    if (statusDue)
        ShowStatus();
    if (waiting == 0)
        return;
    // Fitting the column measures the list: only when its row scroll bar came or went.
    if (listView.ResultColumnOutOfFit())
        listView.FitResultColumn();
    if (more)
        window->SetTimer(TIMER_DRAIN, NoticePump::PASS_GAP_MS);
    // Restarted by every pass, so that it ends only once the burst has passed.
    if (lostAnswers.RepeatWanted(AnswersNotTaken()))
        window->SetTimer(TIMER_REPROBE, AnswerRecovery::QUIET_MS);
}

void CVantrelDlg::SendProbe()
{
    if (!engine)
        return;
    engine->SendProbe();
    lostAnswers.Probed(AnswersNotTaken());
}

uint64_t CVantrelDlg::AnswersNotTaken() const
{
    return engine ? engine->systemDroppedDatagrams + engine->droppedDatagrams : 0;
}

int CVantrelDlg::OnEngineStopped(uintptr_t, intptr_t) { return 0; }

void CVantrelDlg::OnScan()
{
    if (!engine)
        return;
    SendProbe();
    status.boundText = BindServerText(engine->localAddress, engine->targetIndex + 1, choice.ChosenWithoutGateway());
    ShowBoundText();
}
