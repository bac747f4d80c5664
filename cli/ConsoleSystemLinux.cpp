/*
 * Finds the program's folder and reads a password unseen, using /proc and the terminal settings.
 */
#include "ConsoleSystem.h"

#include <cstdio>
#include <iostream>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace console {

std::string ProgramFolder()
{
    // With an error code, a failed read yields "." instead of an exception.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

std::optional<std::string> ReadHidden(const std::string& prompt)
{
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0)
        return std::nullopt;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::cerr << prompt << std::flush;
    // TCSAFLUSH also discards input typed before echo went off.
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0)
        return std::nullopt;
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The reader's Enter was not echoed, so the line is ended here, after the terminal's old
    // settings are back.
    std::cerr << '\n';
    if (!read)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void PrepareOutput() {}

}  // namespace console
