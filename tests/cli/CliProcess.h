#pragma once
// Runs a program to its end with standard input empty and standard output and error
// caught in files, for the console program's end-to-end tests. One file per system.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;   // exit status; -1 when it could not be started or did not end in time
    std::string out;
    std::string err;   // on Linux, when a signal or the timeout ended it, a last line says so
};

// argv[0] is the program's path. Files for the output go into `folder`.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      std::chrono::seconds timeout);

#ifndef _WIN32
// The same, but SIGINT is sent to the program, once, as soon as `interruptNow` (asked
// while it runs) says so: Ctrl-C as a user presses it.
ProgramRun RunProgramInterrupted(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                                 std::chrono::seconds timeout, const std::function<bool()>& interruptNow);
#endif
