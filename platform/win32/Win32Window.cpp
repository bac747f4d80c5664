// The window's life and its messages: the dialog procedure, the commands and notices of
// its controls, posted messages, channels, timers, the system menu, message boxes and
// the end.

#include "Win32Window.h"

#include "Win32ChannelQueue.h"
#include "Win32DialogTemplate.h"
#include "Win32MessageBox.h"
#include "Win32NotifyWindow.h"
#include "Win32SingleInstance.h"
#include "Win32Text.h"
#include "Win32WaitCursor.h"

#include "DialogTemplate.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>
#include <vector>

namespace {

// The dialog manager's own private messages (DM_GETDEFID, DM_SETDEFID, DM_REPOSITION):
// the rules' private range starts after them.
constexpr UINT kFirstRulesMessage = DM_REPOSITION + 1;
constexpr UINT kFirstRegisteredMessage = 0xC000;

// The system's own items of a window menu, which the system names in the user's UI
// language: named again in the program's.
struct SystemItemName {
    UINT command;
    int textId;
    const wchar_t* key;   // the shortcut the system shows beside it
};
constexpr SystemItemName kSystemItemNames[] = {
    {SC_RESTORE, IDS_WINDOW_RESTORE, L""},   {SC_MOVE, IDS_WINDOW_MOVE, L""},
    {SC_SIZE, IDS_WINDOW_SIZE, L""},         {SC_MINIMIZE, IDS_WINDOW_MINIMIZE, L""},
    {SC_MAXIMIZE, IDS_WINDOW_MAXIMIZE, L""}, {SC_CLOSE, IDS_WINDOW_CLOSE, L"\tAlt+F4"},
};

void NameSystemMenu(HWND window)
{
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    for (const SystemItemName& item : kSystemItemNames) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        const std::wstring text = ToWide(LoadString(item.textId)) + item.key;
        info.dwTypeData = const_cast<wchar_t*>(text.c_str());
        SetMenuItemInfoW(menu, item.command, FALSE, &info);   // an item the menu lacks stays lacking
    }
}

bool IsListView(HWND control)
{
    wchar_t name[32] = {};
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    return lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

bool IsGroupBox(HWND control)
{
    wchar_t name[32] = {};
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    return lstrcmpiW(name, L"BUTTON") == 0 && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The dialog manager stacks the controls in template order, the first on top. A frame
// goes under all of them, so that the controls it frames paint over it and take their
// clicks wherever the template lists it. Frames are no tab stops and start no group, so
// the tab order and the groups stay the template's.
void LowerGroupBoxes(const std::vector<HWND>& controls)
{
    for (HWND control : controls)
        if (IsGroupBox(control))
            SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}   // namespace

Win32Window::Win32Window(CWindowEvents& events) : events_(events) {}

Win32Window::~Win32Window()
{
    for (const auto& [list, images] : headerImages_)
        ImageList_Destroy(images);
    if (dpiFont_)
        DeleteObject(dpiFont_);
}

int Win32Window::RunModal(int templateId, HWND owner)
{
    templateId_ = templateId;
    const DialogTemplate& dialog = TemplateById(templateId);
    mainWindow_ = dialog.taskbarButton;
    const std::vector<uint16_t> words = BuildDialogTemplate(dialog);
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                                &Win32Window::DialogProc, reinterpret_cast<LPARAM>(this));
    return static_cast<int>(result);
}

INT_PTR CALLBACK Win32Window::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return reinterpret_cast<Win32Window*>(lParam)->Initialise(dialog);
    }
    // Messages before WM_INITDIALOG (WM_SETFONT, ...) find no window yet.
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!window)
        return FALSE;
    LRESULT result = 0;
    if (!window->HandleMessage(message, wParam, lParam, result))
        return FALSE;
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

HWND Win32Window::Item(int id) const
{
    if (!hwnd_ || id == -1)
        return nullptr;
    // Under Wine GetDlgItem asks the window server for the dialog's children every time,
    // and a row the list gains takes a score of item calls: the handle is kept, and taken
    // again should the control have gone.
    const auto known = items_.find(id);
    if (known != items_.end() && IsWindow(known->second) && GetParent(known->second) == hwnd_
        && GetDlgCtrlID(known->second) == id)
        return known->second;
    const HWND item = GetDlgItem(hwnd_, id);
    if (item)
        items_[id] = item;
    else
        items_.erase(id);
    return item;
}

int Win32Window::Initialise(HWND dialog)
{
    hwnd_ = dialog;
    // The children in template order, as the dialog manager made them, before the frames
    // go under the rest.
    controls_.clear();
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls_.push_back(child);
    LowerGroupBoxes(controls_);
    NameSystemMenu(dialog);
    if (mainWindow_)   // found by a later start of the program
        SetPropW(dialog, MAIN_WINDOW_PROPERTY, reinterpret_cast<HANDLE>(1));
    events_.window = this;
    PrepareForDpi(dialog);
    HookKeys(true);
    return events_.OnInitDialog();
}

bool Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND: {
        // The dialog manager turns Enter into a click of the default button, Esc and the
        // close box into one of IDCANCEL. None of them ends the window: only EndDialog does.
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED && std::ranges::find(threeStates_, LOWORD(wParam)) != threeStates_.end()) {
            // The toolkits' order: partly checked, checked, clear, and round again.
            const LRESULT now = SendToItem(LOWORD(wParam), BM_GETCHECK);
            const WPARAM next = now == BST_INDETERMINATE ? BST_CHECKED
                              : now == BST_CHECKED       ? BST_UNCHECKED
                                                         : BST_INDETERMINATE;
            SendToItem(LOWORD(wParam), BM_SETCHECK, next);
        }
        if ((code == BN_CLICKED || code == CBN_SELCHANGE || code == EN_CHANGE) && Live())
            events_.OnCommand(LOWORD(wParam), code);
        return true;
    }
    case WM_NOTIFY: return HandleNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CONTEXTMENU: return OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
    case WM_SIZE:
        // The dialog's default processing of WM_SIZE changes nothing the rules can see.
        if (Live())
            events_.OnSize();
        return false;
    case WM_DPICHANGED: ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return true;
    case WM_GETMINMAXINFO:
        if (minimumSize_.x > 0 || minimumSize_.y > 0)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = minimumSize_;
        return false;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are the system's own.
        if (std::ranges::none_of(sysCommands_, [&](unsigned c) { return (c & 0xFFF0) == (wParam & 0xFFF0); }))
            return false;
        if (Live())
            events_.OnSysCommand(static_cast<unsigned>(wParam));
        return true;
    case WM_TIMER:
        if (std::ranges::find(timers_, wParam) == timers_.end())
            return false;
        if (Live())
            events_.OnTimer(static_cast<unsigned>(wParam));
        return true;
    case WM_SETCURSOR:
        // Asked first for every control under the mouse: the hourglass stays while busy.
        if (!Win32WaitCursor::Showing())
            return false;
        Win32WaitCursor::Show();
        result = TRUE;
        return true;
    case WM_DESTROY: Destroy(); return false;
    case WM_NCDESTROY:
        RemovePropW(hwnd_, MAIN_WINDOW_PROPERTY);
        hwnd_ = nullptr;
        items_.clear();
        return false;
    default: break;
    }
    if (message == Win32ChannelQueue::WakeMessage()) {
        const auto channel = channels_.find(wParam);
        if (channel != channels_.end())
            if (const std::shared_ptr<Win32ChannelQueue> queue = channel->second.lock())
                queue->DeliverNext();
        return true;
    }
    if (message >= kFirstRulesMessage && message < kFirstRegisteredMessage) {
        if (Live())
            result = events_.OnMessage(message, wParam, lParam);
        return true;
    }
    return false;
}

bool Win32Window::HandleNotify(const NMHDR& notice)
{
    const int id = static_cast<int>(notice.idFrom);
    switch (notice.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(notice);
        if (!(change.uChanged & LVIF_STATE) || change.iItem < 0 || deletingRows_)
            return true;
        insertNotified_ = insertNotified_ || insertingRows_;
        if (Live())
            events_.OnListItemChanged(id, change.iItem,
                                      StateChecked(ListGetItemState(id, change.iItem, LVIS_STATEIMAGEMASK)));
        return true;
    }
    case LVN_GETDISPINFOW:
        return GetRowDisplay(const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(notice)));
    case LVN_GETINFOTIPW:
        return GetInfoTip(const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(notice)));
    case NM_DBLCLK:
        if (!IsListView(notice.hwndFrom))
            return false;
        if (Live())
            events_.OnListDoubleClick(id, reinterpret_cast<const NMITEMACTIVATE&>(notice).iItem);
        return true;
    case LVN_COLUMNCLICK: {
        // The list's word for its header's HDN_ITEMCLICK, with the same column.
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(ListView_GetHeader(notice.hwndFrom), &cursor);
        if (Live())
            events_.OnHeaderItemClick(id, reinterpret_cast<const NMLISTVIEW&>(notice).iSubItem, cursor.x);
        return true;
    }
    default: return false;
    }
}

void Win32Window::Destroy()
{
    if (events_.window != this)
        return;
    ended_ = true;
    HookKeys(false);
    events_.OnDestroy();
    if (tipImages_)
        ImageList_Destroy(tipImages_);
    tipImages_ = nullptr;
    for (unsigned timerId : timers_)
        ::KillTimer(hwnd_, timerId);
    timers_.clear();
    // What the channels still hold goes with the window, and their senders stop waiting.
    for (const auto& [number, channel] : channels_)
        if (const std::shared_ptr<Win32ChannelQueue> queue = channel.lock())
            queue->Close();
    channels_.clear();
    events_.window = nullptr;
}

void Win32Window::DeliverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (Live())
        events_.OnMessage(message, wParam, lParam);
}

Rect Win32Window::GetOuterRectInClient() const
{
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&outer), 2);
    return {outer.left, outer.top, outer.right, outer.bottom};
}

Rect Win32Window::GetWindowSize() const
{
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    return {0, 0, outer.right - outer.left, outer.bottom - outer.top};
}

void Win32Window::SetWindowSize(int width, int height)
{
    // The window stays on its screen: a window made smaller to fit it was centred as the
    // template's larger size, partly off the screen's edge.
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    int left = outer.left, top = outer.top;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        left = std::max(std::min(left, static_cast<int>(work.right) - width), static_cast<int>(work.left));
        top = std::max(std::min(top, static_cast<int>(work.bottom) - height), static_cast<int>(work.top));
    }
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetMinimumWindowSize(int width, int height) { minimumSize_ = {width, height}; }

Rect Win32Window::GetAvailableArea() const
{
    // The work area of the monitor the window is on (the nearest when it is on none).
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{};
    if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return {};
    return {0, 0, work.right - work.left, work.bottom - work.top};
}

void Win32Window::SetIcon(int iconId)
{
    const auto load = [&](int width, int height) {
        return reinterpret_cast<LPARAM>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                   GetSystemMetrics(width), GetSystemMetrics(height), LR_SHARED));
    };
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}

void Win32Window::AppendSystemMenuItem(unsigned command, std::u16string_view text)
{
    const HMENU menu = GetSystemMenu(hwnd_, FALSE);
    if (!menu)
        return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command, ToWide(text).c_str());
    sysCommands_.push_back(command);
}

void Win32Window::ShowBeforeBox()
{
    if (!hwnd_ || ended_ || IsWindowVisible(hwnd_))
        return;
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
}

void Win32Window::MessageBox(std::u16string_view text, std::u16string_view caption)
{
    ShowBeforeBox();
    ShowMessageBox(hwnd_, text, caption, MB_OK);
}

void Win32Window::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Without a window PostMessageW would post to the thread instead.
    if (hwnd_)
        PostMessageW(hwnd_, message, wParam, lParam);
}

std::unique_ptr<CMessageChannel> Win32Window::OpenChannel()
{
    std::erase_if(channels_, [](const auto& entry) { return entry.second.expired(); });
    const WPARAM number = ++lastChannel_;
    auto queue =
        std::make_shared<Win32ChannelQueue>(hwnd_, number, [this](uint32_t message, uintptr_t wParam, intptr_t lParam) {
            DeliverMessage(message, wParam, lParam);
        });
    if (Live())
        channels_.emplace(number, queue);
    else
        queue->Close();   // a window that is going takes nothing more
    return std::make_unique<Win32NotifyWindow>(std::move(queue));
}

void Win32Window::SetTimer(unsigned timerId, unsigned milliseconds)
{
    // Without a window ::SetTimer would make a thread timer of another number.
    if (!hwnd_ || !::SetTimer(hwnd_, timerId, milliseconds, nullptr))
        return;
    if (std::ranges::find(timers_, timerId) == timers_.end())
        timers_.push_back(timerId);
}

void Win32Window::KillTimer(unsigned timerId)
{
    ::KillTimer(hwnd_, timerId);
    std::erase(timers_, timerId);
}

void Win32Window::EndDialog(int result)
{
    if (ended_ || !hwnd_)
        return;
    ended_ = true;
    ::EndDialog(hwnd_, result);   // hides the window; the modal loop ends after this handler
}
