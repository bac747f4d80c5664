#pragma once
// What the console program needs from the system beyond the engine's sockets: where the
// program lies (its settings file lies beside it) and a password read without echo.
// One file per system: ConsoleSystemLinux.cpp, ConsoleSystemWin32.cpp.

#include <optional>
#include <string>

namespace console {

// The folder of the running program, without a trailing separator; "." when unknown.
std::string ProgramFolder();

// Whether standard input is a terminal that a person could type into.
bool InputIsTerminal();

// Shows `prompt` on standard error, reads one line from the terminal without showing it
// and returns it without its line end; nothing when it cannot be read.
std::optional<std::string> ReadHidden(const std::string& prompt);

// Standard output takes UTF-8 and the bytes exactly as written, so that the output is
// the same on every system (no line-end translation); a no-op where that is so already.
void PrepareOutput();

}  // namespace console
