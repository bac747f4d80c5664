// The window's report lists and their headers, carried out on the list views the dialog
// manager made from the template.

#include "Win32Window.h"

#include "Win32Text.h"

#include <utility>

HWND Win32Window::Header(int listId) const { return reinterpret_cast<HWND>(SendToItem(listId, LVM_GETHEADER)); }

void Win32Window::ListSetExtendedStyle(int id, unsigned style)
{
    // The marks' styles stay: the list has its marks' image list from here on.
    constexpr unsigned kTipStyles = LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP;
    SendToItem(id, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style | (tipImages_ && tipList_ == id ? kTipStyles : 0));
    if (!tipImages_)
        SetTipImages(id);
}

int Win32Window::ListInsertColumn(int id, int column, std::u16string_view heading, int width)
{
    if (!Item(id))
        return -1;
    std::wstring text = ToWide(heading);
    LVCOLUMNW format{};
    format.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    format.fmt = LVCFMT_CENTER;
    format.cx = width;
    format.pszText = text.data();
    return static_cast<int>(
        SendToItem(id, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&format)));
}

int Win32Window::ListGetColumnCount(int id) const
{
    const HWND header = Header(id);
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void Win32Window::ListSetColumnWidth(int id, int column, int width)
{
    SendToItem(id, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

int Win32Window::ListGetColumnWidth(int id, int column) const
{
    return static_cast<int>(SendToItem(id, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

int Win32Window::ListGetItemCount(int id) const
{
    if (const CListRows* rows = RowsOf(id))
        return rows->RowCount();
    return static_cast<int>(SendToItem(id, LVM_GETITEMCOUNT));
}

int Win32Window::ListGetCountPerPage(int id) const { return static_cast<int>(SendToItem(id, LVM_GETCOUNTPERPAGE)); }

void Win32Window::ListBeginUpdate(int id, int rowsToCome)
{
    updateList_ = id;
    updateRows_ = rowsToCome;
    updateHeld_ = false;
    updateCount_ = false;
    updateFirst_ = 0;
    updateLast_ = -1;
}

void Win32Window::HoldListRedraw(int id)
{
    const HWND list = id == updateList_ && !updateHeld_ ? Item(id) : nullptr;
    if (!list)
        return;
    // No repaint, scroll bar update or invalidation per row: a flood inserts thousands.
    // Only once the batch changes something, so that a batch of nothing (devices beyond
    // the cap, unchanged announcements) costs no redraw.
    updateHeld_ = true;
    // An owner-data list has nothing to hold: its changes invalidate no more than the rows
    // on screen, which one paint draws, and its count is its rows' (room made ahead would
    // be rows).
    if (RowsOf(id))
        return;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    if (updateRows_ > 0)
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(ListGetItemCount(id) + updateRows_),
                     LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void Win32Window::ListEndUpdate(int id)
{
    if (id != updateList_)
        return;
    updateList_ = -1;
    const CListRows* rows = RowsOf(id);
    if (rows && std::exchange(updateCount_, false))
        SetRowCount(id, rows->RowCount());
    const HWND list = std::exchange(updateHeld_, false) ? Item(id) : nullptr;
    if (!list)
        return;
    // An owner-data list draws again only the rows of the batch that are on screen: a
    // flood of new rows below the last one shown costs no paint.
    if (rows) {
        RedrawRows(id, updateFirst_, updateLast_);
        return;
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, FALSE);
}

int Win32Window::ListInsertItem(int id, int index, std::u16string_view text, intptr_t data)
{
    if (ListGetColumnCount(id) == 0 || RowsOf(id))
        return -1;
    HoldListRedraw(id);
    std::wstring first = ToWide(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = first.data();
    item.lParam = data;
    insertNotified_ = false;
    insertingRows_ = true;
    const int row = static_cast<int>(SendToItem(id, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    insertingRows_ = false;
    // The new row's state image goes from none to the empty box. The platform's list
    // reports that while it inserts; Wine's does not, so the notice is given here then.
    const unsigned image = row >= 0 ? ListGetItemState(id, row, LVIS_STATEIMAGEMASK) : 0;
    if (row >= 0 && !insertNotified_ && image != 0 && Live())
        events_.OnListItemChanged(id, row, StateChecked(image));
    return row;
}

void Win32Window::ListSetItemText(int id, int row, int column, std::u16string_view text)
{
    if (RowsOf(id))
        return;
    HoldListRedraw(id);
    std::wstring value = ToWide(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = value.data();
    SendToItem(id, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::u16string Win32Window::ListGetItemText(int id, int row, int column) const
{
    if (!Item(id) || row < 0)
        return {};
    if (const CListRows* rows = RowsOf(id))
        return row < rows->RowCount() ? std::u16string(rows->RowText(row, column)) : std::u16string();
    std::wstring buffer(256, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        const auto length = static_cast<std::size_t>(
            SendToItem(id, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // A text that fills the buffer may have been cut: ask again with room to spare.
        if (length + 1 < buffer.size())
            return FromWide(std::wstring_view(item.pszText, length));
        buffer.resize(buffer.size() * 2);
    }
}

intptr_t Win32Window::ListGetItemData(int id, int row) const
{
    if (row < 0)
        return 0;
    if (const CListRows* rows = RowsOf(id))
        return row < rows->RowCount() ? rows->RowData(row) : 0;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return SendToItem(id, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

unsigned Win32Window::ListGetItemState(int id, int row, unsigned mask) const
{
    return row < 0 ? 0 : static_cast<unsigned>(SendToItem(id, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

void Win32Window::ListSetItemState(int id, int row, unsigned state, unsigned mask)
{
    // Row -1 would mean every row to the list view; the layer changes one row at a time.
    if (row < 0)
        return;
    HoldListRedraw(id);
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendToItem(id, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void Win32Window::ListDeleteAllItems(int id)
{
    if (RowsOf(id))
        return;
    HoldListRedraw(id);
    deletingRows_ = true;
    SendToItem(id, LVM_DELETEALLITEMS);
    deletingRows_ = false;
}

void Win32Window::HeaderSetImageList(int listId, int bitmapId)
{
    const HWND header = Header(listId);
    if (!header)
        return;
    const HIMAGELIST images = LoadHeaderImages(bitmapId);
    headerBitmaps_[listId] = bitmapId;
    SendMessageW(header, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    // The header only borrows its image list; the window keeps it until it goes.
    HIMAGELIST& kept = headerImages_[listId];
    if (kept)
        ImageList_Destroy(kept);
    kept = images;
}

void Win32Window::HeaderSetItemImage(int listId, int item, int image)
{
    const HWND header = Header(listId);
    HDITEMW format{};
    format.mask = HDI_FORMAT;
    if (!header || !SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format)))
        return;
    format.mask = HDI_FORMAT | HDI_IMAGE;
    format.fmt |= HDF_IMAGE;
    format.iImage = image;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format));
}

int Win32Window::HeaderGetItemImage(int listId, int item) const
{
    const HWND header = Header(listId);
    HDITEMW format{};
    format.mask = HDI_FORMAT | HDI_IMAGE;
    if (!header || !SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format)))
        return 0;
    return (format.fmt & HDF_IMAGE) ? format.iImage : 0;
}

namespace {

int HeaderItems(HWND header) { return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0; }

HDITEMW HeaderFormat(HWND header, int item)
{
    HDITEMW format{};
    format.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format));
    return format;
}

}   // namespace

void Win32Window::HeaderSetSortArrow(int listId, int column, bool descending)
{
    const HWND header = Header(listId);
    for (int item = 0; item < HeaderItems(header); ++item) {
        HDITEMW format = HeaderFormat(header, item);
        const int was = format.fmt;
        format.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (item == column)
            format.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
        if (format.fmt != was)
            SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format));
    }
}

int Win32Window::HeaderSortArrowColumn(int listId, bool* descending) const
{
    const HWND header = Header(listId);
    for (int item = 0; item < HeaderItems(header); ++item) {
        const HDITEMW format = HeaderFormat(header, item);
        if (format.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
            if (descending)
                *descending = (format.fmt & HDF_SORTDOWN) != 0;
            return item;
        }
    }
    if (descending)
        *descending = false;
    return -1;
}
