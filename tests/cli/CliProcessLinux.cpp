#include "CliProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}   // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      std::chrono::seconds timeout)
{
    return RunProgramInterrupted(argv, folder, timeout, {});
}

ProgramRun RunProgramInterrupted(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                                 std::chrono::seconds timeout, const std::function<bool()>& interruptNow)
{
    const std::filesystem::path outPath = folder / "stdout.txt";
    const std::filesystem::path errPath = folder / "stderr.txt";
    ProgramRun run;
    const pid_t pid = ::fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(127);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + timeout;
    int wstatus = 0;
    bool overdue = false;
    bool interrupted = false;
    while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (!interrupted && interruptNow && interruptNow()) {
            ::kill(pid, SIGINT);
            interrupted = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            overdue = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto ran = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!overdue && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    // A run that did not end by itself says how, after what it wrote, for the failure
    // message that prints its standard error.
    std::ostringstream how;
    if (overdue)
        how << "[the test ended the program: still running after " << ran << " s]\n";
    else if (WIFSIGNALED(wstatus))
        how << "[the program was ended by signal " << WTERMSIG(wstatus) << " (" << ::strsignal(WTERMSIG(wstatus))
            << ") after " << ran << " s]\n";
    run.err += how.str();
    return run;
}
