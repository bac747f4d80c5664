#pragma once
// The socket layer's reasons that tests expect in ERR_BIND and ERR_SEND, as
// udp::LastError() gives them: errno values on Linux, Winsock's on Windows (written out,
// so that the window rules' tests need not take in the Windows headers and their macros).

#include <cstdint>

#ifdef _WIN32
inline constexpr intptr_t kAddressInUse = 10048;          // WSAEADDRINUSE
inline constexpr intptr_t kAddressNotAvailable = 10049;   // WSAEADDRNOTAVAIL
#else
#include <cerrno>
inline constexpr intptr_t kAddressInUse = EADDRINUSE;
inline constexpr intptr_t kAddressNotAvailable = EADDRNOTAVAIL;
#endif
