// vantrel.exe under Wine while a flood comes in: by default for 60 s, 3,000 announcements
// of new MACs a second plus 3,000 malformed datagrams, from the Linux build's
// app_flood_send in the devices' namespace. From this process a thread asks the window
// what a window manager asks: SendMessageTimeout(WM_NULL), the next 5 ms after each
// answer. Printed: the pings, the longest answer, its 99th percentile and median, the
// rows, when the list reached its cap (max_devices), and the program's working set then
// and at the end.
//
//   scripts/testlan -- tests/platform/win32/run-with-display PREFIX
//       build-win/tests/app/app_FloodPingBenchWin.exe [SECONDS] [RATE] [MALFORMED]
//   (one command line)

#include "LinuxProgram.h"
#include "ProcessWindows.h"
#include "TestLan.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int IDC_DEVICE_LIST = 1000;
constexpr int kCap = 20000;   // max_devices of the shipped settings

long WorkingSetKiB(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? long(counters.WorkingSetSize / 1024) : -1;
}

}   // namespace

int main(int argc, char** argv)
{
    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const std::string seconds = argc > 1 ? argv[1] : "60";
    const std::string rate = argc > 2 ? argv[2] : "3000";
    const std::string malformed = argc > 3 ? argv[3] : "3000";

    std::wstring command = L"\"" VANTREL_EXE L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program)) {
        std::fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
        return 1;
    }
    HWND main = nullptr;
    for (int tries = 0; tries < 1000 && !main; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        main = FindProcessWindow(program.dwProcessId, L"Vantrel");
    }
    const HWND list = main ? GetDlgItem(main, IDC_DEVICE_LIST) : nullptr;
    if (!list) {
        std::fprintf(stderr, "no window\n");
        TerminateProcess(program.hProcess, 99);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));   // bound, first probe sent

    std::atomic<bool> stop{false};
    std::vector<long> answers;
    long unanswered = 0;
    std::thread pinger([&] {
        while (!stop) {
            DWORD_PTR result = 0;
            const auto sent = Clock::now();
            if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result))
                ++unanswered;
            answers.push_back(long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    LinuxProgram flood;
    std::string error;
    if (!flood.Start(
            {VANTREL_FLOOD_SEND, TestLan().pcIp, "--seconds", seconds, "--rate", rate, "--malformed", malformed},
            error)) {
        std::fprintf(stderr, "app_flood_send: %s\n", error.c_str());
        stop = true;
        pinger.join();
        TerminateProcess(program.hProcess, 99);
        return 1;
    }
    const auto start = Clock::now();
    double capSeconds = -1;
    long capSet = -1;
    while (!flood.Wait(std::chrono::milliseconds(50))) {
        DWORD_PTR rows = 0;
        if (capSeconds < 0 && SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 50, &rows)
            && rows >= kCap) {
            capSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            capSet = WorkingSetKiB(program.hProcess);
        }
    }
    const double floodSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    stop = true;
    pinger.join();
    DWORD_PTR rows = 0;
    SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 120000, &rows);

    std::sort(answers.begin(), answers.end());
    const auto at = [&](double share) {
        return answers.empty()
                 ? 0.0
                 : answers[std::min(answers.size() - 1, std::size_t(share * double(answers.size())))] / 1000.0;
    };
    std::printf("flood %.1f s (%s new MACs/s, %s malformed/s): %zu pings (%ld timed out), longest answer %.1f ms, "
                "p99 %.1f ms, median %.2f ms\n",
                floodSeconds, rate.c_str(), malformed.c_str(), answers.size(), unanswered, at(1.0), at(0.99), at(0.5));
    std::printf("rows %lu (cap %d), cap reached at %.2f s, working set then %ld KiB, at the end %ld KiB\n",
                static_cast<unsigned long>(rows), kCap, capSeconds, capSet, WorkingSetKiB(program.hProcess));
    std::fflush(stdout);
    TerminateProcess(program.hProcess, 0);
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
    return 0;
}
