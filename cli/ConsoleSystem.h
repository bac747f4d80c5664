#pragma once
// What the console program needs from the system beyond the engine's sockets: where the
// program lies (its settings file lies beside it), its arguments and files by UTF-8
// names, and a password read without echo.
// One file per system: ConsoleSystemLinux.cpp, ConsoleSystemWin32.cpp.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace console {

// The folder of the running program, without a trailing separator; "." when unknown.
std::string ProgramFolder();

// The program's arguments after its name, as UTF-8 whatever the system's code page.
std::vector<std::string> Arguments(int argc, char** argv);

// Whether standard input is a terminal that a person could type into.
bool InputIsTerminal();

// Whether standard error is a terminal, where a line may be overwritten.
bool ErrorIsTerminal();

// The file of the UTF-8 `path`, opened to read bytes; nullptr when it cannot be.
std::FILE* OpenFile(const std::string& path);

// Whether users other than the file's owner may read it (its group or everyone); false
// where the system does not tell it so simply.
bool OthersMayRead(std::FILE* file);

// Shows `prompt` on standard error, reads one line from the terminal without showing it
// and returns it without its line end; nothing when it cannot be read.
std::optional<std::string> ReadHidden(const std::string& prompt);

// From now on Ctrl-C (and SIGTERM, or Ctrl-Break) no longer end the program but are noted,
// so that a run can stop and say what became of its work.
void CatchInterrupt();
// Whether an interruption has been noted since CatchInterrupt.
bool Interrupted();

// Standard output and error take UTF-8, handed on in whole characters; standard output
// the bytes exactly as written, so that the output is the same on every system (no
// line-end translation). On Windows a console gets the text as UTF-16, so that it shows
// right in any code page, which is left as it was; a file or pipe gets UTF-8. A no-op
// where all that is so already.
void PrepareOutput();

}   // namespace console
