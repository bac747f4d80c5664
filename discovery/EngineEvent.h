#pragma once
// One engine notification waiting for the UI thread; also the settings dialog's holder
// of the record it edits.

#include "DeviceRecord.h"

#include <cstdint>
#include <cstring>

struct EngineEvent {
    uint32_t code;          // notification code as it came in wParam
    DeviceRecord record;    // copy of the decoded record for codes 1 and 11, else zero
};

inline void ClearEvent(EngineEvent& event) { std::memset(&event, 0, sizeof event); }
