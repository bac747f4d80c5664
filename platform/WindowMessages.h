#pragma once
// The window program's own messages, which never leave it: a window posts them to itself
// (the engine's two messages are the engine's, in Protocol.h). Numbers in the
// application's private range, after the engine's.

#include "Protocol.h"

#include <cstdint>

inline constexpr uint32_t WM_HEADER_CLICK = WM_USER_BASE + 1003;    // 2027: a sort column's header was clicked
inline constexpr uint32_t WM_DEVICE_EVENTS = WM_USER_BASE + 1004;   // 2028: the queued engine events, to drain
inline constexpr uint32_t WM_INTERFACES_CHANGED =
    WM_USER_BASE + 1005;   // 2029: the system's links or addresses changed
