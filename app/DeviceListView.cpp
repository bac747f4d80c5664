#include "DeviceListView.h"

#include <utility>

void DeviceListView::ShowRows(const RowChange& change)
{
    if (change.kind == RowChange::Kind::None || change.kind == RowChange::Kind::Refused)
        return;
    const int shownAt = table_.Row(change.device).shownAt;
    if (change.placed && table_.ShownVersion() != shownVersion_ + 1) {
        Refill();   // the shown rows changed before this one came
        return;
    }
    if (change.placed) {
        ++shownVersion_;
        InsertRow(change.device);
    } else if (shownAt >= 0)
        WriteRow(shownAt, false);
    if (change.flagChanged && !change.placed)
        ShowFlag(change.device);
    for (int other : change.marksTouched)
        ShowFlag(other);
}

void DeviceListView::InsertRow(int device)
{
    const int listRow = table_.Row(device).shownAt;
    const bool was = std::exchange(writing_, true);
    list_.InsertItem(listRow, table_.Row(device).cells[COL_NO], &table_.Record(device));
    WriteRow(listRow, true);
    writing_ = was;
}

void DeviceListView::WriteRow(int listRow, bool inserted)
{
    const DeviceRow& row = table_.Row(table_.DeviceAt(listRow));
    for (int column = COL_MAC; column < COLUMN_COUNT; ++column)
        if (column != COL_RESULT || !row.cells[COL_RESULT].empty())
            list_.SetItemText(listRow, column, row.cells[static_cast<std::size_t>(column)]);
    // A new list row is unchecked and has no tips; an updated one keeps its own until told.
    if (!inserted)
        return;
    if (row.checked) {
        const bool was = std::exchange(writing_, true);
        list_.SetItemState(listRow, STATE_CHECKED, LVIS_STATEIMAGEMASK);
        writing_ = was;
    }
    if (!row.flag.empty())
        list_.Window()->ListSetItemTip(list_.Id(), listRow, COL_ADDRESS, row.flag);
    if (!row.resultTip.empty())
        list_.Window()->ListSetItemTip(list_.Id(), listRow, COL_RESULT, row.resultTip);
}

void DeviceListView::Refill()
{
    writing_ = true;
    list_.DeleteAllItems();
    list_.BeginUpdate(table_.ShownCount());
    for (int r = 0; r < table_.ShownCount(); ++r) {
        const int device = table_.DeviceAt(r);
        list_.InsertItem(r, table_.Row(device).cells[COL_NO], &table_.Record(device));
        WriteRow(r, true);
    }
    list_.EndUpdate();
    writing_ = false;
    shownVersion_ = table_.ShownVersion();
    FitResultColumn();
}

void DeviceListView::ShowFlag(int device)
{
    const DeviceRow& row = table_.Row(device);
    if (row.shownAt >= 0)
        list_.Window()->ListSetItemTip(list_.Id(), row.shownAt, COL_ADDRESS, row.flag);
}

bool DeviceListView::ShowResult(int device, bool tipChanged)
{
    if (table_.ShownVersion() != shownVersion_) {
        Refill();
        return true;
    }
    const DeviceRow& row = table_.Row(device);
    if (row.shownAt < 0)
        return false;
    list_.SetItemText(row.shownAt, COL_RESULT, row.cells[COL_RESULT]);
    if (tipChanged)
        list_.Window()->ListSetItemTip(list_.Id(), row.shownAt, COL_RESULT, row.resultTip);
    return false;
}

bool DeviceListView::ShowResults(const std::vector<int>& devices)
{
    const bool refill = table_.ShownVersion() != shownVersion_;
    if (refill)
        Refill();
    else
        for (int device : devices)
            ShowResult(device, true);
    list_.RedrawWindow();   // at once, not at the next paint cycle
    return refill;
}

void DeviceListView::ShowChecks(const std::vector<int>& devices)
{
    const bool was = std::exchange(writing_, true);
    for (int device : devices) {
        const DeviceRow& row = table_.Row(device);
        if (row.shownAt >= 0)
            list_.SetItemState(row.shownAt, row.checked ? STATE_CHECKED : STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    }
    writing_ = was;
}

void DeviceListView::ShowHeaderBox()
{
    const int rows = table_.ShownCount();
    list_.header.allChecked = rows != 0 && table_.CheckedShown() == rows ? 1 : 0;
    list_.header.SetItemImage(list_.header.allChecked ? 2 : 1);
}

void DeviceListView::Clear()
{
    list_.DeleteAllItems();
    shownVersion_ = table_.ShownVersion();   // the table is emptied with the list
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
