// The event pump: the listener's notifications become queued events on the UI thread,
// drained into the table; the bound address and the last probe's target go to the status
// line, the engine's failures into message boxes.

#include "CVantrelDlg.h"

#include "FieldText.h"
#include "Protocol.h"

#include <cstring>
#include <string>

namespace {

// "  Bind Server a.b.c.d - n"; the address's lowest-order byte is its first octet.
std::u16string BindServerText(uint32_t address, int target)
{
    return u"  Bind Server " + DecimalText(address & 0xFF) + u"." + DecimalText((address >> 8) & 0xFF) + u"."
         + DecimalText((address >> 16) & 0xFF) + u"." + DecimalText((address >> 24) & 0xFF) + u" - "
         + DecimalText(target);
}

}  // namespace

intptr_t CVantrelDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (destroyed)
        return 0;
    switch (message) {
    case WM_ENGINE_NOTIFY: return OnEngineNotify(static_cast<uint32_t>(wParam), lParam);
    case WM_ENGINE_STOPPED: return OnEngineStopped(wParam, lParam);
    case WM_DEVICE_EVENTS: return OnDeviceEvents(static_cast<uint32_t>(wParam), lParam);
    default: return 0;   // WM_HEADER_CLICK among them: nothing to do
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
        window->EnableDlgItem(IDC_SCAN, true);
        if (engine)
            engine->SendProbe();
        return 0;
    }

    // The record lives in the listener's storage only until we return: copy it now and
    // leave every table operation to the drain.
    auto event = std::make_unique<EngineEvent>();
    ClearEvent(*event);
    event->code = code;
    if ((code == SCAN_MSG_DEVICE || code == SCAN_MSG_SET_RESULT) && data != 0)
        std::memcpy(&event->record, reinterpret_cast<const DeviceRecord*>(data), sizeof event->record);
    {
        std::lock_guard lock(queueLock);
        eventQueue.push_back(std::move(event));
    }
    PostToSelf(WM_DEVICE_EVENTS, code, data);
    return 0;
}

int CVantrelDlg::OnDeviceEvents(uint32_t code, intptr_t data)
{
    if (code == SCAN_MSG_BOUND) {
        window->SetDlgItemText(IDC_STATUS, BindServerText(static_cast<uint32_t>(data), 1));
        return 0;
    }

    if (code < SCAN_MSG_ERR_NONE) {
        // One drain takes everything queued so far, oldest first; later posts find it empty.
        std::lock_guard lock(queueLock);
        for (std::size_t i = 0; i < eventQueue.size(); ++i) {
            const EngineEvent& event = *eventQueue[i];
            if (event.code == SCAN_MSG_DEVICE)
                AddOrUpdateRow(event);
            else if (event.code == SCAN_MSG_SET_RESULT)
                ApplySetResult(event);
            eventQueue[i].reset();
        }
        eventQueue.clear();
        return 0;
    }

    switch (code) {
    case SCAN_MSG_ERR_NONE: MessageBox(u"SCAN_MSG_ERR_NONE\t"); break;
    case ERR_SOCKET_OPT: MessageBox(u"ERR_SOCKET_OPT\t", APPLICATION_NAME); break;
    case ERR_BIND: MessageBox(u"ERR_BIND\t\t", APPLICATION_NAME); break;
    case ERR_MEMORY: MessageBox(u"ERR_MEMORY\t\t", APPLICATION_NAME); break;
    case ERR_RECV: MessageBox(u"ERR_RECV\t\t", APPLICATION_NAME); break;
    case ERR_SEND: MessageBox(u"ERR_SEND\t\t", u"Error = " + DecimalText(static_cast<int32_t>(data))); break;
    default: break;   // codes the engine does not define
    }
    return 0;
}

int CVantrelDlg::OnEngineStopped(uintptr_t, intptr_t)
{
    return 0;
}

void CVantrelDlg::OnScan()
{
    if (!engine)
        return;
    engine->SendProbe();
    window->SetDlgItemText(IDC_STATUS, BindServerText(engine->localAddress, engine->targetIndex + 1));
}
