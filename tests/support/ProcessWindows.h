#pragma once
// Windows tests that drive another process's window: finding it by its caption.

#include <windows.h>

#include <string_view>

// The visible top-level window of process `pid` with caption `caption`; null for none.
inline HWND FindProcessWindow(DWORD pid, std::wstring_view caption)
{
    struct Search {
        DWORD pid;
        std::wstring_view caption;
        HWND found = nullptr;
    } search{pid, caption};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (owner == s.pid && IsWindowVisible(window) && s.caption == text) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
