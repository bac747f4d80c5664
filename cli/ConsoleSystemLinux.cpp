#include "ConsoleSystem.h"

#include "Secrets.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void NoteInterrupt(int) { interrupted = 1; }

}   // namespace

namespace console {

std::string ProgramFolder()
{
    // With an error code, a failed read yields "." instead of an exception.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

std::vector<std::string> Arguments(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool ErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::FILE* OpenFile(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

bool OthersMayRead(std::FILE* file)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

std::optional<std::string> ReadHidden(const std::string& prompt)
{
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0)
        return std::nullopt;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::cerr << prompt << std::flush;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0)
        return std::nullopt;
    // Straight from the terminal, a byte at a time, into one buffer that is wiped: the
    // standard input's stream buffer, and a string that grows, would keep copies of the
    // password. What does not fit is read past (no login is that long).
    char typed[256];
    std::size_t length = 0;
    bool ended = false;
    for (char c = 0; ::read(STDIN_FILENO, &c, 1) == 1; c = 0) {
        if (c == '\n') {
            ended = true;
            break;
        }
        if (length < sizeof typed)
            typed[length++] = c;
    }
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << '\n';
    if (length > 0 && typed[length - 1] == '\r')
        --length;
    std::optional<std::string> line;
    if (ended || length > 0)
        line.emplace(typed, length);
    WipeSecret(typed, sizeof typed);
    return line;
}

void CatchInterrupt()
{
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return interrupted != 0; }

void PrepareOutput() {}

}   // namespace console
