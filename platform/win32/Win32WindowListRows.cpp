// The report lists that show their owner's rows: owner-data list views. The list view
// keeps selection and focus; texts, marks and check boxes are asked for when drawn
// (LVN_GETDISPINFO). Its check boxes are the owner's, so a click on one, Space and a
// state write ask the owner (OnListItemChanged) instead of changing the list.

#include "Win32Window.h"

#include "Win32Text.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr UINT_PTR kOwnerDataSubclass = 0x4C56;   // "LV"

// Whether the list's vertical scroll bar is there exactly when `count` rows overflow it,
// and then ranges over them.
bool BarCovers(HWND list, int count)
{
    const bool overflows = count > static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    if (!(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL))
        return !overflows;
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE;
    return overflows && GetScrollInfo(list, SB_VERT, &range) && range.nMax - range.nMin + 1 == count;
}

SCROLLBARINFO VerticalBar(HWND list)
{
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(list, OBJID_VSCROLL, &bar);
    return bar;
}

}   // namespace

const CListRows* Win32Window::RowsOf(int id) const
{
    const auto found = rowSources_.find(id);
    return found == rowSources_.end() ? nullptr : found->second;
}

HWND Win32Window::RemakeList(int id, bool ownerData)
{
    // A list view takes or leaves LVS_OWNERDATA only when it is made: the list is made
    // anew, empty, in its place, its tab position, font, styles, columns and images.
    const HWND old = Item(id);
    if (!old)
        return nullptr;
    const auto oldStyle = static_cast<DWORD>(GetWindowLongW(old, GWL_STYLE));
    if (((oldStyle & LVS_OWNERDATA) != 0) == ownerData)
        return old;
    RECT place{};
    GetWindowRect(old, &place);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&place), 2);
    const DWORD style = ownerData ? oldStyle | LVS_OWNERDATA : oldStyle & ~static_cast<DWORD>(LVS_OWNERDATA);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(old, GWL_EXSTYLE));
    const auto listStyles = static_cast<DWORD>(SendMessageW(old, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    const LRESULT font = SendMessageW(old, WM_GETFONT, 0, 0);
    struct Column {
        LVCOLUMNW format{};
        std::wstring heading;
        HDITEMW header{};
    };
    std::vector<Column> columns(static_cast<std::size_t>(ListGetColumnCount(id)));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Column& column = columns[c];
        column.heading.assign(256, L'\0');
        column.format.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.format.pszText = column.heading.data();
        column.format.cchTextMax = static_cast<int>(column.heading.size());
        SendMessageW(old, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column.format));
        column.heading.resize(std::wcslen(column.heading.c_str()));
        column.header.mask = HDI_FORMAT | HDI_IMAGE;
        SendMessageW(Header(id), HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&column.header));
    }
    const HWND before = GetWindow(old, GW_HWNDPREV);
    // The image lists are the window's: the old list lets go of them before it goes.
    SendMessageW(old, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    SendMessageW(Header(id), HDM_SETIMAGELIST, HDSIL_NORMAL, 0);
    DestroyWindow(old);
    items_.erase(id);

    const HWND list = CreateWindowExW(
        exStyle, WC_LISTVIEWW, L"", style, place.left, place.top, place.right - place.left, place.bottom - place.top,
        hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!list)
        return nullptr;
    SetWindowPos(list, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(list, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, listStyles);
    if (tipImages_ && tipList_ == id)
        SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(tipImages_));
    if (ownerData)
        SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columns[c].format.pszText = columns[c].heading.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&columns[c].format));
    }
    if (const auto images = headerImages_.find(id); images != headerImages_.end())
        SendMessageW(Header(id), HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(images->second));
    for (std::size_t c = 0; c < columns.size(); ++c)
        SendMessageW(Header(id), HDM_SETITEMW, c, reinterpret_cast<LPARAM>(&columns[c].header));
    if (ownerData)
        SetWindowSubclass(list, OwnerDataListProc, kOwnerDataSubclass, reinterpret_cast<DWORD_PTR>(this));
    return list;
}

void Win32Window::ListSetRows(int id, const CListRows* rows)
{
    if (!rows) {
        rowSources_.erase(id);
        RemakeList(id, false);
        return;
    }
    if (!RemakeList(id, true))
        return;
    rowSources_[id] = rows;
    ListRowsReset(id);
}

void Win32Window::ListRowsReset(int id)
{
    const CListRows* rows = RowsOf(id);
    const HWND list = rows ? Item(id) : nullptr;
    if (!list)
        return;
    // The selection and focus went with the old order. Row by row, as few as they are:
    // a state change of "every row" visits each of them.
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    deletingRows_ = true;
    for (const UINT which : {LVNI_SELECTED, LVNI_FOCUSED})
        for (int row = -1;
             (row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), which))) >= 0;)
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&none));
    SetRowCount(id, rows->RowCount());
    deletingRows_ = false;
    InvalidateRect(list, nullptr, FALSE);
}

void Win32Window::SetRowCount(int id, int count)
{
    const HWND list = Item(id);
    if (!list || static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) == count)
        return;   // a new order of as many rows: the scroll bar stays as it is
    // The list view draws its scroll bars as it counts, at once and twice over (under Wine
    // some milliseconds each). While it counts, the list is not drawable (the system's
    // own way to hold a window's drawing, without the list's: turning that back on draws
    // the bars again); the bars are drawn once, with the next paint. What was due for a
    // paint stays due.
    const HWND header = Header(id);
    const HRGN listDue = CreateRectRgn(0, 0, 0, 0);
    const HRGN headerDue = CreateRectRgn(0, 0, 0, 0);
    const bool listWasDue = GetUpdateRgn(list, listDue, FALSE) > NULLREGION;
    const bool headerWasDue = header && GetUpdateRgn(header, headerDue, FALSE) > NULLREGION;
    const auto barsBefore = GetWindowLongW(list, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
    const SCROLLBARINFO barBefore = VerticalBar(list);
    DefWindowProcW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    DefWindowProcW(list, WM_SETREDRAW, TRUE, 0);
    if (!BarCovers(list, count))   // a list view that left its bars alone while not drawable
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    if (listWasDue)
        InvalidateRgn(list, listDue, FALSE);
    if (headerWasDue)
        InvalidateRgn(header, headerDue, FALSE);
    DeleteObject(listDue);
    DeleteObject(headerDue);
    if ((GetWindowLongW(list, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != barsBefore) {
        // A bar came or went: the rows have another width or height.
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    // The bar is drawn again only when it looks different: past some hundred rows its thumb
    // is as small as it gets, and more rows below leave it where it is.
    const SCROLLBARINFO barAfter = VerticalBar(list);
    if (barAfter.xyThumbTop == barBefore.xyThumbTop && barAfter.xyThumbBottom == barBefore.xyThumbBottom
        && std::equal(std::begin(barAfter.rgstate), std::end(barAfter.rgstate), std::begin(barBefore.rgstate)))
        return;
    // The frame alone, where the bars are: the window's rectangle less its client's.
    RECT window{}, client{};
    GetWindowRect(list, &window);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&window), 2);
    GetClientRect(list, &client);
    const HRGN frame = CreateRectRgnIndirect(&window);
    const HRGN inside = CreateRectRgnIndirect(&client);
    CombineRgn(frame, frame, inside, RGN_DIFF);
    RedrawWindow(list, nullptr, frame, RDW_INVALIDATE | RDW_FRAME);
    DeleteObject(inside);
    DeleteObject(frame);
}

void Win32Window::ListRowInserted(int id, int row)
{
    const CListRows* rows = RowsOf(id);
    if (!rows)
        return;
    // Within a batch the list learns the count once, at its end.
    if (id == updateList_) {
        HoldListRedraw(id);
        updateCount_ = true;
        updateFirst_ = updateLast_ < 0 ? row : std::min(updateFirst_, row);
        updateLast_ = std::numeric_limits<int>::max();   // the rows after it moved down
        return;
    }
    const int count = rows->RowCount();
    SetRowCount(id, count);
    RedrawRows(id, row, count - 1);
}

void Win32Window::ListRowsChanged(int id, int first, int last)
{
    if (!RowsOf(id))
        return;
    if (id != updateList_) {
        RedrawRows(id, first, last);
        return;
    }
    HoldListRedraw(id);
    updateFirst_ = updateLast_ < 0 ? first : std::min(updateFirst_, first);
    updateLast_ = std::max(updateLast_, last);
}

void Win32Window::RedrawRows(int id, int first, int last)
{
    const HWND list = Item(id);
    if (!list)
        return;
    // Only the rows on screen are drawn again; the others are asked for when they come.
    const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    first = std::max(first, top);
    last = std::min({last, top + page, ListGetItemCount(id) - 1});
    if (first <= last)
        SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
}

bool Win32Window::GetRowDisplay(NMLVDISPINFOW& display) const
{
    LVITEMW& item = display.item;
    const CListRows* rows = RowsOf(static_cast<int>(display.hdr.idFrom));
    if (!rows || item.iItem < 0 || item.iItem >= rows->RowCount())
        return false;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::u16string_view text = rows->RowText(item.iItem, item.iSubItem);
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(text.data(), n, reinterpret_cast<char16_t*>(item.pszText));
        item.pszText[n] = L'\0';
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = rows->RowTip(item.iItem, item.iSubItem).empty() ? 0 : 1;
    if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_STATEIMAGEMASK)) {
        item.state =
            (item.state & ~LVIS_STATEIMAGEMASK) | (rows->RowChecked(item.iItem) ? STATE_CHECKED : STATE_UNCHECKED);
    }
    if (item.mask & LVIF_PARAM)
        item.lParam = rows->RowData(item.iItem);
    return true;
}

void Win32Window::AskCheck(int id, int row, bool checked)
{
    const CListRows* rows = RowsOf(id);
    if (!rows || row < 0 || row >= rows->RowCount() || rows->RowChecked(row) == checked)
        return;
    if (Live())
        events_.OnListItemChanged(id, row, checked);   // the owner keeps it, or not
    RedrawRows(id, row, row);
}

LRESULT CALLBACK Win32Window::OwnerDataListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR window)
{
    auto& self = *reinterpret_cast<Win32Window*>(window);
    const int id = GetDlgCtrlID(list);
    const CListRows* rows = self.RowsOf(id);
    switch (rows ? message : 0) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        LVHITTESTINFO hit{};
        hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
            SetFocus(list);
            self.AskCheck(id, hit.iItem, !rows->RowChecked(hit.iItem));
            return 0;
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            const int focused =
                static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
            if (focused >= 0)
                self.AskCheck(id, focused, !rows->RowChecked(focused));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ')
            return 0;   // taken at WM_KEYDOWN
        break;
    case LVM_SETITEMSTATE: {
        // A state write, from this program or another one's, the way the user's click goes.
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        const int row = static_cast<int>(wParam);
        if (item && (item->stateMask & LVIS_STATEIMAGEMASK) && row >= 0) {
            self.AskCheck(id, row, StateChecked(item->state));
            LVITEMW rest = *item;
            rest.stateMask &= ~LVIS_STATEIMAGEMASK;
            return rest.stateMask ? DefSubclassProc(list, message, wParam, reinterpret_cast<LPARAM>(&rest)) : TRUE;
        }
        break;
    }
    case WM_NCDESTROY: RemoveWindowSubclass(list, OwnerDataListProc, kOwnerDataSubclass); break;
    default: break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}
