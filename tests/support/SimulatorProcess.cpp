/*
 * Runs devsim in the network namespace named by VANTREL_DEVNS and lets a test read back what it
 * logged. The constructor starts the process and polls until the ready file appears; its other
 * ways out leave ready_ false. From then on a test reads the log file: LogLines reads it anew on
 * each call, and Datagrams and WaitForLogLines build on that.
 */
#include "SimulatorProcess.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollStep{10};

}   // namespace

const char* SimulatorProcess::DevsimPath()
{
    const char* chosen = std::getenv("VANTREL_DEVSIM");
    return chosen && *chosen ? chosen : VANTREL_DEVSIM_PATH;
}

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    const char* devns = std::getenv("VANTREL_DEVNS");
    if (devns == nullptr || *devns == '\0') {
        error_ = "VANTREL_DEVNS is not set: not inside the test LAN";
        return;
    }
    if (!dir_.Made()) {
        error_ = "cannot make a folder for the simulator's log";
        return;
    }
    logPath_ = dir_.Path() / "datagrams.jsonl";
    readyPath_ = dir_.Path() / "ready";

    std::vector<std::string> argv = {"nsenter", std::string("--net=") + devns, DevsimPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    // These two options follow the caller's args. Their paths go through PathForLinux because
    // devsim is a Linux program even when the test itself runs under Wine.
    argv.insert(argv.end(), {"--log", LinuxProgram::PathForLinux(logPath_), "--ready-file",
                             LinuxProgram::PathForLinux(readyPath_)});
    if (!program_.Start(argv, error_))
        return;

    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // An error from exists counts as not ready yet, so the loop goes on instead of throwing.
        std::error_code ignored;
        if (std::filesystem::exists(readyPath_, ignored)) {
            ready_ = true;
            return;
        }
        if (const auto status = program_.Wait(std::chrono::milliseconds(0))) {
            error_ = "devsim ended before it was ready (status " + std::to_string(*status) + ")";
            return;
        }
        // Tested after the ready file and the exit status, so even a zero timeout looks at both
        // once.
        if (Clock::now() >= deadline) {
            error_ = "devsim was not ready in time";
            Stop();
            return;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

SimulatorProcess::~SimulatorProcess() { Stop(); }

int SimulatorProcess::Stop() { return program_.Stop(); }

std::vector<std::string> SimulatorProcess::LogLines() const
{
    std::vector<std::string> lines;
    std::ifstream in(logPath_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    // With "a\nb\nc" start goes 0, 2, 4: a and b are pushed, and c waits for its newline.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    return lines;   // a line still being written has no newline yet and is left out
}

std::vector<LoggedDatagram> SimulatorProcess::Datagrams() const
{
    std::vector<LoggedDatagram> datagrams;
    for (const std::string& line : LogLines()) {
        if (auto d = ParseLoggedDatagram(line))
            datagrams.push_back(std::move(*d));
    }
    return datagrams;
}

bool SimulatorProcess::WaitForLogLines(std::size_t count, std::chrono::milliseconds timeout) const
{
    const auto deadline = Clock::now() + timeout;
    // This counts lines, not parsed datagrams: Datagrams() drops a line that does not parse, so it
    // can return fewer than `count`.
    while (LogLines().size() < count) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}
