#pragma once
// Numbers shared by the engine and the window: ports, packet types, notification codes
// and the private window messages.

#include <cstdint>

inline constexpr uint16_t DEVICE_PORT = 8901;   // probes and change requests go here, and leave from here
inline constexpr uint16_t LISTEN_PORT = 8911;   // announcements and change replies arrive here

inline constexpr uint8_t PKT_PROBE = 1;
inline constexpr uint8_t PKT_SET_NETWORK = 2;
inline constexpr uint8_t PKT_ANNOUNCE = 17;
inline constexpr uint8_t PKT_SET_NETWORK_REPLY = 18;

// Notification codes, carried in wParam of WM_ENGINE_NOTIFY.
inline constexpr uint32_t SCAN_MSG_BOUND = 0;
inline constexpr uint32_t SCAN_MSG_DEVICE = 1;
inline constexpr uint32_t SCAN_MSG_SET_RESULT = 11;
// A change request has been through the sender: lParam 1 it left; 0 or less it did not,
// and then minus the socket layer's error (0: none to give).
inline constexpr uint32_t SCAN_MSG_SENT = 12;
// Several decoded records in one sent notification, when more than one was waiting:
// lParam points to an EngineBatch, valid only during the call.
inline constexpr uint32_t SCAN_MSG_BATCH = 13;
inline constexpr uint32_t SCAN_MSG_ERR_NONE = 0xF0000000u;
inline constexpr uint32_t ERR_SOCKET_OPT = 0xF0000001u;
inline constexpr uint32_t ERR_BIND = 0xF0000002u;
inline constexpr uint32_t ERR_MEMORY = 0xF0000003u;
inline constexpr uint32_t ERR_RECV = 0xF0000004u;
inline constexpr uint32_t ERR_SEND = 0xF0000005u;

// The engine's window messages, in the application's private range (WM_USER is 0x400);
// the window program's own follow them (platform/WindowMessages.h).
inline constexpr uint32_t WM_USER_BASE = 0x0400;
inline constexpr uint32_t WM_CLOSE_MESSAGE = 16;                     // default stop message
inline constexpr uint32_t WM_ENGINE_NOTIFY = WM_USER_BASE + 1000;    // 2024
inline constexpr uint32_t WM_ENGINE_STOPPED = WM_USER_BASE + 1001;   // 2025
