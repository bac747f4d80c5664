// The window's report lists and their headers, carried out on the check list views the
// builder made.

#include "QtWindow.h"

#include "QtCheckListView.h"
#include "QtHeaderView.h"
#include "QtImages.h"
#include "QtText.h"

#include "Resource.h"

#include <QHeaderView>

// Like the other list operations, this finds the view by id and type. When the id belongs to no
// check list, setters do nothing and getters return a neutral value.
void QtWindow::ListSetExtendedStyle(int id, unsigned style)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->SetExtendedStyle(style);
}

int QtWindow::ListInsertColumn(int id, int column, std::u16string_view heading, int width)
{
    auto* list = Item<QtCheckListView>(id);
    // -1 says that there is no such list; otherwise the result is whatever the view reports for
    // the new column.
    return list ? list->InsertColumn(column, ToQString(heading), width) : -1;
}

int QtWindow::ListGetColumnCount(int id) const
{
    const auto* list = Item<QtCheckListView>(id);
    return list ? list->ColumnCount() : 0;
}

void QtWindow::ListSetColumnWidth(int id, int column, int width)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->SetColumnWidth(column, width);
}

int QtWindow::ListGetColumnWidth(int id, int column) const
{
    const auto* list = Item<QtCheckListView>(id);
    return list && column >= 0 && column < list->ColumnCount() ? list->columnWidth(column) : 0;
}

int QtWindow::ListGetItemCount(int id) const
{
    const auto* list = Item<QtCheckListView>(id);
    return list ? list->RowCount() : 0;
}

int QtWindow::ListGetCountPerPage(int id) const
{
    const auto* list = Item<QtCheckListView>(id);
    const int rowHeight = list ? list->verticalHeader()->defaultSectionSize() : 0;
    return rowHeight > 0 ? list->viewport()->height() / rowHeight : 0;
}

// The list holds its painting for a moment after every insert or write anyway, and then
// paints what came in one go; a batch that changes nothing paints nothing.
void QtWindow::ListBeginUpdate(int, int) {}

void QtWindow::ListEndUpdate(int) {}

int QtWindow::ListInsertItem(int id, int index, std::u16string_view text, intptr_t data)
{
    auto* list = Item<QtCheckListView>(id);
    // The caller's data value goes in with the row and is read back through ListGetItemData().
    return list ? list->InsertItem(index, ToQString(text), data) : -1;
}

void QtWindow::ListSetItemText(int id, int row, int column, std::u16string_view text)
{
    // Row and column go to the view as they are; this layer only converts the text.
    if (auto* list = Item<QtCheckListView>(id))
        list->SetItemText(row, column, ToQString(text));
}

std::u16string QtWindow::ListGetItemText(int id, int row, int column) const
{
    const auto* list = Item<QtCheckListView>(id);
    return list ? ToU16(list->ItemText(row, column)) : std::u16string();
}

intptr_t QtWindow::ListGetItemData(int id, int row) const
{
    const auto* list = Item<QtCheckListView>(id);
    // A row may also hold 0 as its data, so this result alone does not show that the list is
    // missing.
    return list ? list->ItemData(row) : 0;
}

unsigned QtWindow::ListGetItemState(int id, int row, unsigned mask) const
{
    const auto* list = Item<QtCheckListView>(id);
    // The mask is applied by the view; without a list no state bit is set.
    return list ? list->ItemState(row, mask) : 0;
}

void QtWindow::ListSetItemState(int id, int row, unsigned state, unsigned mask)
{
    // The view gets both state and mask, the mask naming the bits that the call is about.
    if (auto* list = Item<QtCheckListView>(id))
        list->SetItemState(row, state, mask);
}

void QtWindow::ListSetItemTip(int id, int row, int column, std::u16string_view tip)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->SetItemTip(row, column, ToQString(tip));
}

std::u16string QtWindow::ListGetItemTip(int id, int row, int column) const
{
    const auto* list = Item<QtCheckListView>(id);
    return list ? ToU16(list->ItemTip(row, column)) : std::u16string();
}

void QtWindow::ListDeleteAllItems(int id)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->DeleteAllItems();
}

void QtWindow::ListSetRows(int id, const CListRows* rows)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->Bind(rows);
}

void QtWindow::ListRowsReset(int id)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->RowsReset();
}

void QtWindow::ListRowInserted(int id, int row)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->RowInserted(row);
}

void QtWindow::ListRowsChanged(int id, int first, int last)
{
    if (auto* list = Item<QtCheckListView>(id))
        list->RowsChanged(first, last);
}

void QtWindow::HeaderSetImageList(int listId, int bitmapId)
{
    // Only IDB_HEADER_CHECKS has pictures here. Any other id passes an empty pixmap, which
    // replaces the images set before.
    if (auto* list = Item<QtCheckListView>(listId))
        list->Header()->SetImageList(bitmapId == IDB_HEADER_CHECKS ? LoadCheckBoxImages() : QPixmap());
}

void QtWindow::HeaderSetItemImage(int listId, int item, int image)
{
    if (auto* list = Item<QtCheckListView>(listId))
        list->Header()->SetItemImage(item, image);
}

int QtWindow::HeaderGetItemImage(int listId, int item) const
{
    const auto* list = Item<QtCheckListView>(listId);
    // The picture number is kept by the header view, so this reads back from the same place that
    // HeaderSetItemImage() writes to.
    return list ? list->Header()->ItemImage(item) : 0;
}

void QtWindow::HeaderSetSortArrow(int listId, int column, bool descending)
{
    if (auto* list = Item<QtCheckListView>(listId))
        list->Header()->SetSortArrow(column, descending);
}

int QtWindow::HeaderSortArrowColumn(int listId, bool* descending) const
{
    const auto* list = Item<QtCheckListView>(listId);
    if (descending)
        *descending = list && list->Header()->SortDescending();
    return list ? list->Header()->SortArrowColumn() : -1;
}
