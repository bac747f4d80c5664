#pragma once
// One engine notification waiting for the UI thread; also the settings dialog's holder
// of the record it edits.

#include "DeviceRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

struct EngineEvent {
    uint32_t code;          // notification code as it came in wParam
    DeviceRecord record;    // copy of the decoded record for codes 1 and 11, else zero
};

inline void ClearEvent(EngineEvent& event) { std::memset(&event, 0, sizeof event); }

// What SCAN_MSG_BATCH carries: events of codes 1 and 11, in arrival order. A large site
// answers a probe with thousands of announcements; handing them over one call each would
// make the window's turns, not the network, set the pace.
struct EngineBatch {
    std::size_t count;
    const EngineEvent* events;
};
