#pragma once
// The socket layer's reasons that tests expect in ERR_BIND and ERR_SEND, as udp::LastError() gives
// them: errno values on Linux, Winsock's on Windows.

#include <cstdint>

#ifdef _WIN32
#include <winsock2.h>
inline constexpr intptr_t kAddressInUse = WSAEADDRINUSE;
inline constexpr intptr_t kAddressNotAvailable = WSAEADDRNOTAVAIL;
#else
#include <cerrno>
inline constexpr intptr_t kAddressInUse = EADDRINUSE;
inline constexpr intptr_t kAddressNotAvailable = EADDRNOTAVAIL;
#endif
