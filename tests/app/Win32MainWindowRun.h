#pragma once
// The main window on the Win32 layer with fake engines and made-up adapters, nothing
// remembered or recorded: `steps` run inside its modal loop once its window shows, then it
// closes. False when it never showed.

#include "MainWindowKit.h"
#include "Win32Api.h"   // before any other Windows header
#include "Win32TestDialog.h"

#include "ProcessWindows.h"

#include <functional>
#include <memory>
#include <optional>

inline bool RunWin32MainWindow(const std::function<void(CVantrelDlg&, HWND)>& steps)
{
    EngineLog log;
    CVantrelDlg dialog(TestSystem());
    dialog.adapterSource = [] { return std::optional(TwoAdapters()); };
    dialog.session.engineFactory = [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
    dialog.interfaceWatchFactory = [](std::function<void()>) { return std::unique_ptr<InterfaceWatch>(); };
    dialog.userStateFile.clear();
    dialog.session.settings.changeLogFile.clear();
    dialog.userSettingsFile.clear();

    static std::function<void()> onTimer;
    bool ran = false;
    onTimer = [&] {
        const HWND window = FindProcessWindow(GetCurrentProcessId(), L"Vantrel");
        if (!window || ran)
            return;
        ran = true;
        steps(dialog, window);
        PostMessageW(window, WM_CLOSE, 0, 0);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { onTimer(); });
    dialog.DoModal();
    KillTimer(nullptr, timer);
    onTimer = nullptr;
    return ran;
}
