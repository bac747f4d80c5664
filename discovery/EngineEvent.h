#pragma once
// One engine notification waiting for the UI thread; also the settings dialog's holder
// of the record it edits.

#include "DeviceRecord.h"
#include "Protocol.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

struct EngineEvent {
    uint32_t code;         // notification code as it came in wParam
    DeviceRecord record;   // copy of the decoded record for codes 1 and 11, else zero
};

inline void ClearEvent(EngineEvent& event) { std::memset(&event, 0, sizeof event); }

// What SCAN_MSG_BATCH carries: events of codes 1 and 11, in arrival order. A large site
// answers a probe with thousands of announcements; handing them over one call each would
// make the window's turns, not the network, set the pace.
struct EngineBatch {
    std::size_t count;
    const EngineEvent* events;
};

// The records a sent WM_ENGINE_NOTIFY carries, decoded in one place for every front end:
// `take(code, record)` once for a code 1 or 11 whose lParam points to a DeviceRecord, once
// per event of a SCAN_MSG_BATCH. The records are the listener's, valid only during the call.
template <typename Take>
void ForEachCarriedRecord(uint32_t code, intptr_t lParam, Take&& take)
{
    if (lParam == 0)
        return;
    if (code == SCAN_MSG_BATCH) {
        const auto& batch = *reinterpret_cast<const EngineBatch*>(lParam);
        for (std::size_t i = 0; i < batch.count; ++i)
            take(batch.events[i].code, batch.events[i].record);
    } else if (code == SCAN_MSG_DEVICE || code == SCAN_MSG_SET_RESULT) {
        take(code, *reinterpret_cast<const DeviceRecord*>(lParam));
    }
}
