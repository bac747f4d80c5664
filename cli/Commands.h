#pragma once
// The console program's commands (interfaces, scan, set, apply) on parsed options, with
// their exit status: a library, so that tests run a command in their own process.

#include "CliOptions.h"

inline constexpr int EXIT_ALL_DONE = 0;        // every device answered success (a scan: it ran)
inline constexpr int EXIT_FAILED = 1;          // a device failed, did not answer or was not found
inline constexpr int EXIT_USAGE = 2;           // bad usage or input: nothing was sent
inline constexpr int EXIT_SETUP = 3;           // no such interface, no adapter list, port or sockets
inline constexpr int EXIT_INTERRUPTED = 130;   // Ctrl-C or SIGTERM while a change was sent

// Runs a command that touches the network (not Help or Version); the socket layer is
// started (udp::StartUp) by the caller. Results go to standard output, reports to
// standard error.
int RunCommand(const CliOptions& options);
