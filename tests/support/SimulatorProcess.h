#pragma once
// The device simulator (tools/devsim) as a child process of a test, running in the test
// LAN's devices namespace. It logs every datagram it receives into a file of its own,
// which the test reads back. Create it on the test's main thread: the simulator is told
// to end when the thread that started it ends.
//
// The simulator is a Linux program; a Windows test under Wine runs the Linux build's
// (see LinuxProgram.h).

#include "LinuxProgram.h"
#include "LoggedDatagram.h"
#include "TempDir.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

class SimulatorProcess {
public:
    // Starts `devsim ARGS... --log FILE --ready-file FILE` through
    // `nsenter --net=$VANTREL_DEVNS` and waits, at most `timeout`, until it is bound.
    explicit SimulatorProcess(const std::vector<std::string>& args = {},
                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }   // why it is not ready
    pid_t Pid() const { return program_.Pid(); }

    // The complete lines of the log so far, oldest first.
    std::vector<std::string> LogLines() const;
    std::vector<LoggedDatagram> Datagrams() const;

    // Waits, at most `timeout`, until the log has at least `count` lines.
    bool WaitForLogLines(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // SIGTERM, then waits for the end (SIGKILL after five seconds). Returns the exit
    // status, 128 + signal number if a signal ended it, or -1 if it was not running.
    int Stop();

    // The simulator program: $VANTREL_DEVSIM, else the one this tree built (the Linux
    // build's, for the Windows tests).
    static const char* DevsimPath();

private:
    TempDir dir_;   // declared before the program, so that it outlives it
    LinuxProgram program_;
    bool ready_ = false;
    std::string error_;
    std::filesystem::path logPath_;
    std::filesystem::path readyPath_;
};
