#pragma once
// A Linux program that a test starts and ends: the device simulator in the devices
// namespace, or a helper that sends from there. On Linux it is a child process; in a
// Windows test under Wine it runs through tests/support/unix-child, since Wine starts
// Linux programs but hands back nothing to wait for or to signal.
//
// Either way it is ended (SIGTERM) when the test program ends first, even by a crash; on
// Linux, when the thread that started it ends, so start it from the test's main thread.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class LinuxProgram {
public:
    LinuxProgram();
    ~LinuxProgram();   // Stop
    LinuxProgram(const LinuxProgram&) = delete;
    LinuxProgram& operator=(const LinuxProgram&) = delete;

    // Starts argv[0] (a path, or a name looked up in the system's folders) with the
    // other arguments. False, with the reason in `error`, when it could not be started.
    bool Start(const std::vector<std::string>& argv, std::string& error);

    // Waits at most `timeout` for the end: the exit status, 128 + N when signal N ended
    // it; nothing while it still runs or if it never started.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

    // SIGTERM, then waits for the end (SIGKILL after five seconds). Returns the status as
    // Wait does, or -1 if it was not running.
    int Stop();

    pid_t Pid() const { return pid_; }   // -1 when not started or already waited for

    // The path by which a Linux program reaches the file this program calls `path`.
    static std::string PathForLinux(const std::filesystem::path& path);

private:
    void Signal(int signal);

    struct Reports;   // under Wine: the folder where unix-child reports
    pid_t pid_ = -1;
    std::unique_ptr<Reports> reports_;
};
