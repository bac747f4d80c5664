#include "LinuxProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollStep{10};

std::string FindInPath(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path && *path ? path : "/usr/bin:/bin:/usr/sbin:/sbin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}   // namespace

struct LinuxProgram::Reports {};

LinuxProgram::LinuxProgram() = default;

LinuxProgram::~LinuxProgram() { Stop(); }

std::string LinuxProgram::PathForLinux(const std::filesystem::path& path) { return path.string(); }

bool LinuxProgram::Start(const std::vector<std::string>& args, std::string& error)
{
    if (args.empty()) {
        error = "no program";
        return false;
    }
    std::vector<std::string> argv = args;
    argv[0] = FindInPath(args[0]);
    if (argv[0].empty()) {
        error = args[0] + " not found";
        return false;
    }
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec. A crashed test must not
        // leave a program behind, holding the devices' ports for the tests after it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    pid_ = pid;
    return true;
}

std::optional<int> LinuxProgram::Wait(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return std::nullopt;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || done < 0) {
            pid_ = -1;
            if (done < 0)
                return std::nullopt;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollStep);
    }
}

void LinuxProgram::Signal(int signal)
{
    if (pid_ > 0)
        ::kill(pid_, signal);
}

int LinuxProgram::Stop()
{
    if (pid_ <= 0)
        return -1;
    Signal(SIGTERM);
    std::optional<int> status = Wait(std::chrono::seconds(5));
    if (!status && pid_ > 0) {
        Signal(SIGKILL);
        status = Wait(std::chrono::hours(1));
    }
    return status.value_or(-1);
}
