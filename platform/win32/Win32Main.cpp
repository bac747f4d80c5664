// The process's one window system, with the common controls its dialogs use.

#include "Win32Api.h"
#include "Win32WindowSystem.h"

std::unique_ptr<CWindowSystem> CreateWindowSystem(int& argc, char** argv)
{
    (void)argc, (void)argv;
    // The list view and its header, in the version the manifest asks for (6).
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    return std::make_unique<Win32WindowSystem>();
}
