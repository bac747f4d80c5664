// The window's items and its combo boxes, carried out on the controls the dialog manager
// made from the template.

#include "Win32Window.h"

#include "Win32Text.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsComboBox(HWND control)
{
    wchar_t name[32] = {};
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    return lstrcmpiW(name, WC_COMBOBOXW) == 0;
}

}   // namespace

LRESULT Win32Window::SendToItem(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    const HWND item = Item(id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

void Win32Window::SetDlgItemText(int id, std::u16string_view text) { SetDlgItemTextW(hwnd_, id, ToWide(text).c_str()); }

std::u16string Win32Window::GetDlgItemText(int id) const
{
    // A drop-down list answers with its selected entry's text.
    const HWND item = Item(id);
    if (!item)
        return {};
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

void Win32Window::EnableDlgItem(int id, bool enable)
{
    if (const HWND item = Item(id))
        EnableWindow(item, enable);
}

bool Win32Window::IsDlgItemEnabled(int id) const
{
    const HWND item = Item(id);
    return item && IsWindowEnabled(item);
}

void Win32Window::ShowDlgItem(int id, bool show)
{
    if (const HWND item = Item(id))
        ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

bool Win32Window::IsDlgItemVisible(int id) const
{
    // The item's own flag: IsWindowVisible would also ask the dialog, hidden until it
    // first shows.
    const HWND item = Item(id);
    return item && (GetWindowLongW(item, GWL_STYLE) & WS_VISIBLE);
}

void Win32Window::CheckDlgButton(int id, bool checked)
{
    ::CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool Win32Window::IsDlgButtonChecked(int id) const { return hwnd_ && ::IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }

void Win32Window::SetDlgButtonPartlyChecked(int id)
{
    if (!Item(id))
        return;
    // A manual three-state box: WM_COMMAND moves it on, in the toolkits' one order.
    SendToItem(id, BM_SETSTYLE, BS_3STATE, TRUE);
    if (std::ranges::find(threeStates_, id) == threeStates_.end())
        threeStates_.push_back(id);
    ::CheckDlgButton(hwnd_, id, BST_INDETERMINATE);
}

bool Win32Window::IsDlgButtonPartlyChecked(int id) const
{
    return hwnd_ && ::IsDlgButtonChecked(hwnd_, id) == BST_INDETERMINATE;
}

void Win32Window::SetDlgItemCueText(int id, std::u16string_view text)
{
    // Shown also while the box has the focus, until something is typed.
    const std::wstring cue = ToWide(text);
    SendToItem(id, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
}

std::u16string Win32Window::GetDlgItemCueText(int id) const
{
    wchar_t cue[256] = {};
    if (!SendToItem(id, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), static_cast<LPARAM>(std::size(cue))))
        return {};
    return FromWide(cue);
}

void Win32Window::SetDlgItemTip(int id, std::u16string_view tip)
{
    const HWND item = Item(id);
    if (!item)
        return;
    if (!itemTips_) {
        // One tooltip for every item; it goes with the window that owns it.
        itemTips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        if (!itemTips_)
            return;
        // Wide enough for a sentence; a tip's line ends break it.
        SendMessageW(itemTips_, TTM_SETMAXTIPWIDTH, 0, MulDiv(400, dpi_, BASE_DPI));
    }
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(item);
    const bool had = itemTipTexts_.contains(id);
    if (tip.empty()) {
        if (had)
            SendMessageW(itemTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        itemTipTexts_.erase(id);
        return;
    }
    std::wstring& text = itemTipTexts_[id] = ToWide(tip);
    tool.lpszText = text.data();
    SendMessageW(itemTips_, had ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::u16string Win32Window::GetDlgItemTip(int id) const
{
    // As the tooltip has it, which copied the text.
    const HWND item = Item(id);
    if (!itemTips_ || !item || !itemTipTexts_.contains(id))
        return {};
    std::wstring text(itemTipTexts_.at(id).size() + 1, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(item);
    tool.lpszText = text.data();
    SendMessageW(itemTips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return FromWide(text.c_str());
}

void Win32Window::SetFocusToItem(int id)
{
    // Through the dialog manager, so that the default button follows the focus.
    if (const HWND item = Item(id))
        SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
}

void Win32Window::MoveDlgItem(int id, const Rect& rect)
{
    const HWND item = Item(id);
    if (!item)
        return;
    // A drop-down list's window height is that of its open list: the rectangle is the
    // closed box's, the open list keeps its height.
    int height = rect.Height();
    RECT dropped{};
    if (IsComboBox(item) && SendMessageW(item, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
        height = std::max(height, static_cast<int>(dropped.bottom - dropped.top));
    MoveWindow(item, rect.left, rect.top, rect.Width(), height, TRUE);
}

Rect Win32Window::GetDlgItemRect(int id) const
{
    const HWND item = Item(id);
    if (!item)
        return {};
    RECT r{};
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

void Win32Window::RedrawDlgItem(int id)
{
    if (const HWND item = Item(id))
        RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// None of these raises CBN_SELCHANGE: the combo box sends it for the user's changes only.

void Win32Window::ComboResetContent(int id) { SendToItem(id, CB_RESETCONTENT); }

int Win32Window::ComboAddString(int id, std::u16string_view text)
{
    if (!Item(id))
        return -1;
    const std::wstring entry = ToWide(text);
    return static_cast<int>(SendToItem(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str())));
}

int Win32Window::ComboGetCount(int id) const { return static_cast<int>(SendToItem(id, CB_GETCOUNT)); }

void Win32Window::ComboSetCurSel(int id, int index)
{
    // The platform clears the selection for an index outside the entries; Wine's box keeps
    // the old one, so "none" is asked for by name.
    if (index < 0 || index >= ComboGetCount(id))
        index = -1;
    SendToItem(id, CB_SETCURSEL, static_cast<WPARAM>(index));
}

int Win32Window::ComboGetCurSel(int id) const { return Item(id) ? static_cast<int>(SendToItem(id, CB_GETCURSEL)) : -1; }
