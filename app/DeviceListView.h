#pragma once
// What the device list shows of the device table: the shown rows in the table's order,
// each with the table's cells, check, Result and its tip, and the mark at its address.
// The list holds no copy of them: it reads the rows it draws from here, and is told
// which rows changed. The header shows the table's sort column by its arrow.

#include "CCheckListCtrl.h"
#include "DeviceModel.h"

#include <cstdint>
#include <vector>

class DeviceListView : private CListRows {
public:
    DeviceListView(CCheckListCtrl& list, DeviceModel& table) : list_(list), table_(table) {}

    // The list shows the table from now on; once its columns are there.
    void Bind();

    // What hearing a device did: a new row placed, a shown row rewritten, marks changed.
    void ShowRows(const RowChange& change);
    // Every shown row again, as after a new order or filter, and the order's arrow (the
    // header box: ShowHeaderBox).
    void Refill();
    void ShowRow(int device);   // its cells, check and marks, if the filter shows it
    // A Result may let a row through the filter or hold it back: when the table's shown
    // rows have changed since the list last followed them, every row again. Both say
    // whether they showed every row again (then the header box and counts are due).
    bool ShowResult(int device);
    bool ShowResults(const std::vector<int>& devices);   // their Result cells and tips
    void ShowChecks(const std::vector<int>& devices);    // their check boxes
    void ShowHeaderBox();                                // ticked while every shown row is
    // No rows, once the table is empty, and a header as new: no tick, no sort direction.
    void Clear();

    // The Result column takes the room left. Fitting measures the list, so after a batch
    // of rows it is refitted only when the row scroll bar came or went.
    void FitResultColumn();
    bool ResultColumnOutOfFit() const { return ScrollsRows() != fitScrolls_; }

private:
    // The rows as the list reads them.
    int RowCount() const override { return table_.ShownCount(); }
    std::u16string_view RowText(int row, int column) const override;
    bool RowChecked(int row) const override;
    std::u16string_view RowTip(int row, int column) const override;
    intptr_t RowData(int row) const override;

    bool ScrollsRows() const;   // more rows than the list shows whole

    CCheckListCtrl& list_;
    DeviceModel& table_;
    uint64_t shownVersion_ = 0;   // the table's ShownVersion the list's rows follow
    bool fitScrolls_ = false;     // the rows overflowed the list when the Result column was fitted
};
