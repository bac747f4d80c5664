// Under Wine a Windows program may start a Linux program with CreateProcess (Wine runs
// what is not a Windows executable natively) but gets no process handle back. So the
// program runs through unix-child, which writes its process id and exit status into a
// folder of ours; signals go through kill(1), started the same way.

#include "LinuxProgram.h"

#include "TempDir.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollStep{10};
constexpr int kSigKill = 9;   // the Windows C library has no SIGKILL

// Wine's own kernel32 exports, for crossing between its drives and Linux paths.
using UnixFileName = char*(CDECL*)(const WCHAR*);
using DosFileName = WCHAR*(CDECL*)(const char*);

// Nothing when not under Wine. (Through void(*)(), the type-neutral function pointer.)
template <typename Function>
Function WineExport(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

std::wstring DosPath(const std::string& linuxPath)
{
    const auto convert = WineExport<DosFileName>("wine_get_dos_file_name");
    if (!convert)
        return {};
    WCHAR* dos = convert(linuxPath.c_str());
    if (!dos)
        return {};
    std::wstring path(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return path;
}

// One argument as the Windows command-line rules read it back: quoted when it has
// blanks or quotes, backslashes doubled only where they precede a quote.
std::wstring Quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::wstring Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// Starts /bin/sh with `args` and does not wait for it. Arguments travel as UTF-8, the
// form Wine hands to Linux programs.
bool StartShell(const std::vector<std::string>& args, std::string& error)
{
    const std::wstring shell = DosPath("/bin/sh");
    if (shell.empty()) {
        error = "not under Wine: no Linux programs to start";
        return false;
    }
    std::wstring commandLine = Quoted(L"sh");
    for (const std::string& arg : args)
        commandLine += L" " + Quoted(Wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        error = "CreateProcess /bin/sh failed, error " + std::to_string(GetLastError());
        return false;
    }
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    return true;
}

// The number in a file unix-child wrote in one step, once it is there.
std::optional<int> ReadNumber(const std::filesystem::path& file)
{
    std::ifstream in(file);
    int value = 0;
    if (in >> value)
        return value;
    return std::nullopt;
}

}   // namespace

struct LinuxProgram::Reports {
    TempDir dir;
};

LinuxProgram::LinuxProgram() = default;

LinuxProgram::~LinuxProgram() { Stop(); }

std::string LinuxProgram::PathForLinux(const std::filesystem::path& path)
{
    const auto convert = WineExport<UnixFileName>("wine_get_unix_file_name");
    if (!convert)
        return {};
    char* unixPath = convert(path.wstring().c_str());
    if (!unixPath)
        return {};
    std::string text(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return text;
}

bool LinuxProgram::Start(const std::vector<std::string>& argv, std::string& error)
{
    if (argv.empty()) {
        error = "no program";
        return false;
    }
    reports_ = std::make_unique<Reports>();
    if (!reports_->dir.Made()) {
        error = "cannot make a folder for unix-child's reports";
        return false;
    }
    // scripts/wine-run tells the program its own Linux process id.
    const char* self = std::getenv("VANTREL_WINE_UNIX_PID");
    std::vector<std::string> args = {VANTREL_UNIX_CHILD, PathForLinux(reports_->dir.Path()),
                                     self && *self ? self : "0"};
    args.insert(args.end(), argv.begin(), argv.end());
    if (!StartShell(args, error))
        return false;

    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (const auto pid = ReadNumber(reports_->dir.Path() / "pid")) {
            pid_ = *pid;
            return true;
        }
        if (Clock::now() >= deadline) {
            error = "unix-child did not start " + argv[0];
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

std::optional<int> LinuxProgram::Wait(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return std::nullopt;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (const auto status = ReadNumber(reports_->dir.Path() / "status")) {
            pid_ = -1;
            return status;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollStep);
    }
}

void LinuxProgram::Signal(int signal)
{
    std::string ignored;
    if (pid_ > 0)
        StartShell({"-c", "kill -" + std::to_string(signal) + " " + std::to_string(pid_)}, ignored);
}

int LinuxProgram::Stop()
{
    if (pid_ <= 0)
        return -1;
    Signal(SIGTERM);
    std::optional<int> status = Wait(std::chrono::seconds(5));
    if (!status && pid_ > 0) {
        Signal(kSigKill);
        status = Wait(std::chrono::seconds(10));
    }
    return status.value_or(-1);
}
