// Keys before the dialog manager, the list's context menu and its cell marks, pop-up
// menus, the Yes/No box and the save-file box.

#include "Win32Window.h"

#include "Win32MessageBox.h"
#include "Win32Text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The thread's live windows, newest last, and the hook that serves them.
std::vector<Win32Window*>& KeyWindows()
{
    // A function-local thread_local list, so each thread sees only its own windows, and it exists
    // before the first use.
    static thread_local std::vector<Win32Window*> windows;
    return windows;
}
// Set while this thread's list has at least one window. HookKeys installs it with the first window
// and removes it with the last.
thread_local HHOOK keyHook = nullptr;

// Compares the window class name without regard to case. The zeroed buffer stays empty if the name
// cannot be read, and then nothing matches.
bool IsList(HWND control)
{
    wchar_t name[32] = {};
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    return lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

}   // namespace

// Adds this window to the thread's list or takes it out, then brings the hook into line with the
// list. A window must be taken out before it is destroyed, because KeyFilter dereferences the
// stored pointers.
void Win32Window::HookKeys(bool on)
{
    auto& windows = KeyWindows();
    // Removing first keeps a window from being listed twice when the call is repeated with true,
    // and moves it to the newest place.
    std::erase(windows, this);
    if (on)
        windows.push_back(this);
    if (!windows.empty() && !keyHook)
        keyHook = SetWindowsHookExW(WH_MSGFILTER, KeyFilter, nullptr, GetCurrentThreadId());
    if (windows.empty() && keyHook) {
        UnhookWindowsHookEx(keyHook);
        keyHook = nullptr;
    }
}

// Runs inside the dialog's modal loop, before the message is translated or dispatched. It offers a
// key press to the window it belongs to; a nonzero return ends its handling, anything else goes on
// down the hook chain.
LRESULT CALLBACK Win32Window::KeyFilter(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_DIALOGBOX && lParam) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (message.message == WM_KEYDOWN) {
            // The message names the control with the focus, so the search climbs to its top-level
            // window. GA_ROOT follows parents and not owners, so a key typed in an owned dialog
            // does not reach the owner's window.
            const HWND root = GetAncestor(message.hwnd, GA_ROOT);
            for (Win32Window* window : KeyWindows())
                if (window->hwnd_ == root && window->OnKey(message))
                    return 1;   // taken: the dialog manager does not see it
        }
    }
    return CallNextHookEx(keyHook, code, wParam, lParam);
}

// Turns a key press into the virtual key, a set of modifier flags and the focused item's id, and
// passes back whether the events object took it.
bool Win32Window::OnKey(const MSG& message)
{
    if (!Live())
        return false;
    unsigned modifiers = 0;
    // The high bit of GetKeyState means "held down", which makes the short it returns negative.
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= MK_CONTROL_KEY;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= MK_SHIFT_KEY;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= MK_ALT_KEY;
    const HWND focus = GetFocus();
    // Only a direct child of the dialog counts as the focused item; any other focus, or none, is
    // reported as 0.
    const int focusId = focus && GetParent(focus) == hwnd_ ? GetDlgCtrlID(focus) : 0;
    return events_.OnKeyDown(static_cast<unsigned>(message.wParam), modifiers, focusId);
}

// Finds the row a context menu is meant for and reports it with the list's id. The row is -1 when
// the point hits no item or no row has the focus. True means the request was handled here.
bool Win32Window::OnContextMenu(HWND from, LPARAM at)
{
    const int id = GetDlgCtrlID(from);
    if (!from || GetParent(from) != hwnd_ || !IsList(from))
        return false;   // the dialog's default: the window menu where the platform has one
    int row = -1;
    if (at == -1) {   // from the keyboard: the focused row
        row = static_cast<int>(SendMessageW(from, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    } else {
        LVHITTESTINFO hit{};
        // Screen coordinates may be negative on a monitor left of or above the primary one. The
        // cast to short restores the sign: a low word of 65526 becomes -10.
        hit.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        ScreenToClient(from, &hit.pt);
        row = static_cast<int>(SendMessageW(from, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    }
    if (Live())
        events_.OnContextMenu(id, row);
    return true;
}

// Shows the entries at the mouse cursor and waits for a choice. An item with command 0 becomes a
// separator, which leaves 0 free to mean that nothing was chosen.
unsigned Win32Window::TrackPopupMenu(const std::vector<PopupItem>& items)
{
    const HMENU menu = CreatePopupMenu();
    if (!menu)
        return 0;
    for (const PopupItem& item : items) {
        if (item.command == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = ToWide(item.text);
        AppendMenuW(menu, MF_STRING | (item.enabled ? 0u : MF_GRAYED), item.command, text.c_str());
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen command, and TPM_NONOTIFY keeps the menu from
    // sending notifications to the window, so the caller alone acts on the choice.
    const auto chosen = static_cast<unsigned>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, cursor.x, cursor.y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    return chosen;
}

bool Win32Window::MessageBoxYesNo(std::u16string_view text, std::u16string_view caption)
{
    ShowBeforeBox();
    return ShowMessageBox(hwnd_, text, caption.empty() ? std::u16string_view(u"Vantrel") : caption,
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
        == IDYES;
}

BoxAnswer Win32Window::MessageBoxYesNoCancel(std::u16string_view text, std::u16string_view caption)
{
    ShowBeforeBox();
    switch (ShowMessageBox(hwnd_, text, caption.empty() ? std::u16string_view(u"Vantrel") : caption,
                           MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)) {
    case IDYES: return BoxAnswer::Yes;
    case IDNO: return BoxAnswer::No;
    default: return BoxAnswer::Cancel;
    }
}

namespace {

// The common file box: `title`, one filter (a description and a pattern), the file's name
// in UTF-8 or empty when cancelled. `file` is the name it opens on.
std::string RunFileBox(HWND owner, std::u16string_view title, std::wstring file, std::u16string_view filterName,
                       std::u16string_view pattern, DWORD flags, const wchar_t* defaultExtension,
                       BOOL(WINAPI* run)(LPOPENFILENAMEW))
{
    file.resize(MAX_PATH * 4, L'\0');
    // "name\0pattern\0\0"
    std::wstring filter = ToWide(filterName);
    filter.push_back(L'\0');
    filter += ToWide(pattern);
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    const std::wstring caption = ToWide(title);
    OPENFILENAMEW box{};
    box.lStructSize = sizeof box;
    box.hwndOwner = owner;
    box.lpstrFilter = filter.c_str();
    box.lpstrFile = file.data();
    box.nMaxFile = static_cast<DWORD>(file.size());
    box.lpstrTitle = caption.c_str();
    box.lpstrDefExt = defaultExtension;
    box.Flags = flags | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!run(&box))
        return {};
    return Utf8FromWide(std::wstring_view(file.c_str()));
}

}   // namespace

std::string Win32Window::GetSaveFileName(std::u16string_view title, std::u16string_view defaultName,
                                         std::u16string_view filterName, std::u16string_view pattern)
{
    return RunFileBox(hwnd_, title, ToWide(defaultName), filterName, pattern, OFN_OVERWRITEPROMPT, L"csv",
                      GetSaveFileNameW);
}

std::string Win32Window::GetOpenFileName(std::u16string_view title, std::u16string_view filterName,
                                         std::u16string_view pattern)
{
    return RunFileBox(hwnd_, title, std::wstring(), filterName, pattern, OFN_FILEMUSTEXIST, nullptr, GetOpenFileNameW);
}

void Win32Window::ListSetItemTip(int id, int row, int column, std::u16string_view tip)
{
    if (RowsOf(id))
        return;   // the owner's rows carry their tips
    const intptr_t data = ListGetItemData(id, row);
    const HWND list = Item(id);
    if (!list || row < 0 || row >= ListGetItemCount(id))
        return;
    HoldListRedraw(id);
    if (!tipImages_ || tipList_ != id)
        SetTipImages(id);
    if (tip.empty()) {
        auto found = tips_.find(data);
        if (found != tips_.end()) {
            found->second.erase(column);
            if (found->second.empty())
                tips_.erase(found);
        }
    } else {
        tips_[data][column] = ToWide(tip);
    }
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.iImage = tip.empty() ? 0 : 1;
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

std::u16string Win32Window::ListGetItemTip(int id, int row, int column) const
{
    if (const CListRows* rows = RowsOf(id))
        return row >= 0 && row < rows->RowCount() ? std::u16string(rows->RowTip(row, column)) : std::u16string();
    const auto found = tips_.find(ListGetItemData(id, row));
    if (found == tips_.end())
        return {};
    const auto cell = found->second.find(column);
    return cell == found->second.end() ? std::u16string() : FromWide(cell->second);
}

bool Win32Window::GetInfoTip(NMLVGETINFOTIPW& tip) const
{
    // The list asks for one tip per row: every mark of the row goes into it.
    const int id = static_cast<int>(tip.hdr.idFrom);
    if (!tip.pszText || tip.cchTextMax <= 0)
        return true;
    std::wstring text;
    if (const CListRows* rows = RowsOf(id)) {
        if (tip.iItem < 0 || tip.iItem >= rows->RowCount())
            return true;
        for (int column = 0; column < ListGetColumnCount(id); ++column)
            if (const std::u16string_view line = rows->RowTip(tip.iItem, column); !line.empty())
                text += (text.empty() ? L"" : L"\n") + ToWide(line);
    } else {
        const auto found = tips_.find(ListGetItemData(id, tip.iItem));
        if (found == tips_.end())
            return true;
        for (const auto& [column, line] : found->second)
            text += (text.empty() ? L"" : L"\n") + line;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
    text.copy(tip.pszText, n);
    tip.pszText[n] = L'\0';
    return true;
}
