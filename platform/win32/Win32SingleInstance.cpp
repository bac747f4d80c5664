#include "Win32SingleInstance.h"

#include <utility>

namespace {

constexpr DWORD kWaitForWindowMs = 5000;
constexpr DWORD kLookEveryMs = 50;

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !GetPropW(window, MAIN_WINDOW_PROPERTY))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND RunningMainWindow()
{
    HWND found = nullptr;
    EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}   // namespace

InstanceClaim ClaimWin32Instance(HANDLE& mutex)
{
    // Per session ("Local\"): each user who is logged on has a program of their own.
    mutex = CreateMutexW(nullptr, FALSE, L"Local\\Vantrel.Window");
    if (!mutex || GetLastError() != ERROR_ALREADY_EXISTS)
        return InstanceClaim::First;   // first, or nothing to claim with: this start runs
    CloseHandle(std::exchange(mutex, nullptr));

    const ULONGLONG until = GetTickCount64() + kWaitForWindowMs;
    HWND window = RunningMainWindow();
    while (!window && GetTickCount64() < until) {
        Sleep(kLookEveryMs);
        window = RunningMainWindow();
    }
    if (!window)
        return InstanceClaim::NotReached;
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    // This start is the user's latest action, so the system lets it hand the foreground on.
    SetForegroundWindow(GetLastActivePopup(window));
    return InstanceClaim::BroughtForward;
}
