#include "SimulatorProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollStep{10};

std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path && *path ? path : "/usr/bin:/bin:/usr/sbin:/sbin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

const char* SimulatorProcess::DevsimPath() { return VANTREL_DEVSIM_PATH; }

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    const char* devns = std::getenv("VANTREL_DEVNS");
    if (devns == nullptr || *devns == '\0') {
        error_ = "VANTREL_DEVNS is not set: not inside the test LAN";
        return;
    }
    const std::string nsenter = FindInPath("nsenter");
    if (nsenter.empty()) {
        error_ = "nsenter not found";
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-devsim.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = std::string("mkdtemp: ") + std::strerror(errno);
        return;
    }
    dir_ = pattern;
    logPath_ = dir_ + "/datagrams.jsonl";
    readyPath_ = dir_ + "/ready";

    std::vector<std::string> argv = {nsenter, std::string("--net=") + devns, DevsimPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--log", logPath_, "--ready-file", readyPath_});
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        return;
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec. A crashed test must not
        // leave a simulator holding the devices' port for the tests after it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }

    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (FileExists(readyPath_)) {
            ready_ = true;
            return;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "devsim ended before it was ready (status " + std::to_string(status) + ")";
            return;
        }
        if (Clock::now() >= deadline) {
            error_ = "devsim was not ready in time";
            Stop();
            return;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

SimulatorProcess::~SimulatorProcess() {
    Stop();
    if (!dir_.empty()) {
        ::unlink(logPath_.c_str());
        ::unlink(readyPath_.c_str());
        ::rmdir(dir_.c_str());
    }
}

int SimulatorProcess::Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    pid_t done = 0;
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(kPollStep);
    }
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        done = ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    if (done < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> SimulatorProcess::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(logPath_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    return lines;  // a line still being written has no newline yet and is left out
}

std::vector<LoggedDatagram> SimulatorProcess::Datagrams() const {
    std::vector<LoggedDatagram> datagrams;
    for (const std::string& line : LogLines()) {
        if (auto d = ParseLoggedDatagram(line)) datagrams.push_back(std::move(*d));
    }
    return datagrams;
}

bool SimulatorProcess::WaitForLogLines(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    while (LogLines().size() < count) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}
