#include "DeviceListView.h"

#include <algorithm>

void DeviceListView::Bind()
{
    list_.SetRows(this);
    list_.SetSortArrow(table_.Sort().column, table_.Sort().descending);
}

std::u16string_view DeviceListView::RowText(int row, int column) const
{
    const int device = table_.DeviceAt(row);
    if (device < 0 || column < 0 || column >= COLUMN_COUNT)
        return {};
    return table_.Row(device).cells[static_cast<std::size_t>(column)];
}

bool DeviceListView::RowChecked(int row) const
{
    const int device = table_.DeviceAt(row);
    return device >= 0 && table_.Row(device).checked;
}

std::u16string_view DeviceListView::RowTip(int row, int column) const
{
    const int device = table_.DeviceAt(row);
    if (device < 0)
        return {};
    if (column == COL_ADDRESS)
        return table_.Row(device).flag;
    if (column == COL_RESULT)
        return table_.Row(device).resultTip;
    return {};
}

intptr_t DeviceListView::RowData(int row) const
{
    const int device = table_.DeviceAt(row);
    return device < 0 ? 0 : reinterpret_cast<intptr_t>(table_.Row(device).record.get());
}

void DeviceListView::ShowRows(const RowChange& change)
{
    if (change.kind == RowChange::Kind::None || change.kind == RowChange::Kind::Refused)
        return;
    if (change.placed && table_.ShownVersion() != shownVersion_ + 1) {
        Refill();   // the shown rows changed before this one came
        return;
    }
    if (change.placed) {
        ++shownVersion_;
        list_.RowInserted(change.placedAt);
    } else {
        ShowRow(change.device);
    }
    for (int other : change.marksTouched)
        ShowRow(other);
}

void DeviceListView::ShowRow(int device)
{
    const int shownAt = table_.Row(device).shownAt;
    if (shownAt >= 0)
        list_.RowsChanged(shownAt, shownAt);
}

void DeviceListView::Refill()
{
    shownVersion_ = table_.ShownVersion();
    list_.RowsReset();
    list_.SetSortArrow(table_.Sort().column, table_.Sort().descending);
    FitResultColumn();
}

bool DeviceListView::ShowResult(int device)
{
    if (table_.ShownVersion() != shownVersion_) {
        Refill();
        return true;
    }
    ShowRow(device);
    return false;
}

bool DeviceListView::ShowResults(const std::vector<int>& devices)
{
    if (table_.ShownVersion() != shownVersion_) {
        Refill();
        return true;
    }
    for (int device : devices)
        ShowRow(device);
    list_.RedrawWindow();   // at once, not at the next paint cycle
    return false;
}

void DeviceListView::ShowChecks(const std::vector<int>& devices)
{
    // One span for them all: a check-all changes thousands of rows, and the list redraws
    // only the ones on screen anyway.
    int first = table_.ShownCount(), last = -1;
    for (int device : devices) {
        const int shownAt = table_.Row(device).shownAt;
        if (shownAt >= 0) {
            first = std::min(first, shownAt);
            last = std::max(last, shownAt);
        }
    }
    if (first <= last)
        list_.RowsChanged(first, last);
}

void DeviceListView::ShowHeaderBox()
{
    const int rows = table_.ShownCount();
    const int was = list_.header.allChecked;
    list_.header.allChecked = rows != 0 && table_.CheckedShown() == rows ? 1 : 0;
    // Asked after every device heard: the header is written only when its box changes
    // (every other way to the box sets its image with it).
    if (list_.header.allChecked != was)
        list_.header.SetItemImage(list_.header.allChecked ? 2 : 1);
}

void DeviceListView::Clear()
{
    shownVersion_ = table_.ShownVersion();   // the table is emptied with the list
    list_.RowsReset();
    CCheckHeadCtrl& header = list_.header;
    header.directionFlag = 0;
    header.allChecked = 0;
    header.lastColumn = -1;
    header.SetItemImage(1);   // the empty box, so the header never shows a stale tick
    list_.RedrawWindow();
}

void DeviceListView::FitResultColumn()
{
    fitScrolls_ = ScrollsRows();
    list_.SetColumnWidth(COL_RESULT, LVSCW_AUTOSIZE_USEHEADER);
}

bool DeviceListView::ScrollsRows() const
{
    // The row scroll bar shows once the rows overflow the list's height.
    return table_.ShownCount() > list_.GetCountPerPage();
}
