#pragma once
// What the device list shows of the device table: the shown rows in the table's order,
// each with the table's cells, check, Result and its tip, and the mark at its address.
// It writes what the table says changed and reads nothing back; the notices its own
// writes raise in the list are told apart by Writing().

#include "CCheckListCtrl.h"
#include "DeviceModel.h"

#include <cstdint>
#include <vector>

class DeviceListView {
public:
    DeviceListView(CCheckListCtrl& list, DeviceModel& table) : list_(list), table_(table) {}

    // What hearing a device did: a new row placed, a shown row rewritten, marks changed.
    void ShowRows(const RowChange& change);
    // Every shown row again, as after a new order or filter (the header box: ShowHeaderBox).
    void Refill();
    void ShowFlag(int device);
    // A Result may let a row through the filter or hold it back: when the table's shown
    // rows have changed since the list last followed them, every row again. Both say
    // whether they showed every row again (then the header box and counts are due).
    bool ShowResult(int device, bool tipChanged);
    bool ShowResults(const std::vector<int>& devices);   // their Result cells and tips
    void ShowChecks(const std::vector<int>& devices);    // their check boxes
    void ShowHeaderBox();                                // ticked while every shown row is
    // No rows, and a header as new: no tick, no sort direction.
    void Clear();

    // The Result column takes the room left. Fitting measures the list, so after a batch
    // of rows it is refitted only when the row scroll bar came or went.
    void FitResultColumn();
    bool ResultColumnOutOfFit() const { return ScrollsRows() != fitScrolls_; }

    bool Writing() const { return writing_; }

private:
    void InsertRow(int device);   // at the place the table gave it
    void WriteRow(int listRow, bool inserted);
    bool ScrollsRows() const;   // more rows than the list shows whole

    CCheckListCtrl& list_;
    DeviceModel& table_;
    bool writing_ = false;        // the list's notices now are of our writes
    uint64_t shownVersion_ = 0;   // the table's ShownVersion the list's rows follow
    bool fitScrolls_ = false;     // the rows overflowed the list when the Result column was fitted
};
