#include "Win32MessageBox.h"

#include "Win32Text.h"

#include "StringIds.h"
#include "Strings.h"

#include <iterator>
#include <utility>

namespace {

struct ButtonName {
    int button;
    int textId;
};
constexpr ButtonName kButtonNames[] = {{IDOK, IDS_T_OK},
                                       {IDCANCEL, IDS_T_CANCEL},
                                       {IDYES, IDS_BOX_YES},
                                       {IDNO, IDS_BOX_NO}};

// The box's buttons exist when it is first activated, before it shows.
thread_local HHOOK boxHook = nullptr;
thread_local HWND boxOwner = nullptr;   // activated too, but not the box
thread_local bool boxNamed = false;

LRESULT CALLBACK NameButtons(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && !boxNamed) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t kind[16] = {};
        GetClassNameW(box, kind, static_cast<int>(std::size(kind)));
        if (box != boxOwner && lstrcmpW(kind, L"#32770") == 0) {
            boxNamed = true;
            for (const ButtonName& name : kButtonNames)
                if (const HWND button = GetDlgItem(box, name.button))
                    SetWindowTextW(button, ToWide(LoadString(name.textId)).c_str());
        }
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

}   // namespace

int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)
{
    // A box shown from a handler inside another box's loop gets its own hook.
    const HHOOK outerHook =
        std::exchange(boxHook, SetWindowsHookExW(WH_CBT, NameButtons, nullptr, GetCurrentThreadId()));
    const bool outerNamed = std::exchange(boxNamed, false);
    const HWND outerOwner = std::exchange(boxOwner, owner);
    const int result = MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), type);
    if (boxHook)
        UnhookWindowsHookEx(boxHook);
    boxHook = outerHook;
    boxNamed = outerNamed;
    boxOwner = outerOwner;
    return result;
}
