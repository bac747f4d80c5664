#pragma once
// The device table as data, for any front end: one row per MAC in discovery order, each
// with its record, its cells, its check, its Result and its address as a number; which
// rows the filter lets through and in what order; the counts; who else holds an address;
// and the cap on the rows. Every change says what it did, so that a view shows only that.

#include "AddressFlags.h"
#include "DeviceRecord.h"
#include "KeptAddress.h"
#include "RowOrder.h"
#include "TableColumns.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct DeviceRow {
    std::unique_ptr<DeviceRecord> record;   // stays where it is while the row lives
    RowCells cells;
    SortKeys sortKeys;   // from the cells
    bool checked = false;
    std::optional<uint32_t> address;   // from the Address cell
    std::u16string flag;               // the mark at the address: why it needs a second look; empty: none
    std::u16string resultTip;          // why the Result reads as it does, when it needs saying
    // Its place among the shown rows; -1 while the filter hides it. A row placed above
    // others moves them down without a walk over them: their places are counted again
    // when a row is next read.
    mutable int shownAt = -1;
};

// What hearing a device did to the table.
struct RowChange {
    enum class Kind {
        None,      // nothing new: the row is as it was
        Added,     // a new MAC, a new row
        Updated,   // the row's record changed
        Refused,   // a new MAC past the cap
    };
    Kind kind = Kind::None;
    int device = -1;       // the row (discovery number less one); -1 when refused
    bool placed = false;   // it came into the shown rows at placedAt: the rows after it moved down
    int placedAt = -1;
    bool firstRefusal = false;       // the first refusal since the table was last emptied
    bool flagChanged = false;        // the row's own mark reads differently now
    std::vector<int> marksTouched;   // other rows whose mark reads differently now
};

// 1 for two records a row shows alike (the shown fields, and probeTarget, which decides
// where change requests go), else 0.
int RecordsEqual(const DeviceRecord& a, const DeviceRecord& b);

class DeviceModel {
public:
    // The record's cells (all but No and Result).
    using CellFiller = std::function<void(const DeviceRecord&, RowCells&)>;
    DeviceModel(CellFiller fill, std::size_t maxDevices);

    void SetMaxDevices(std::size_t maxDevices) { maxDevices_ = maxDevices; }
    std::size_t MaxDevices() const { return maxDevices_; }
    bool FullReported() const { return fullReported_; }

    // A device heard: added, updated in place (a shown row keeps its place), or refused.
    RowChange Hear(const DeviceRecord& heard) { return Put(heard, false, false); }
    // The console's way: the record kept as heard, the latest always, and with `pastCap`
    // (a MAC it looks for) a new row even past the cap.
    RowChange Take(const DeviceRecord& heard, bool pastCap) { return Put(heard, true, pastCap); }

    int Find(std::string_view mac) const;   // -1: not in the table
    int Count() const { return static_cast<int>(rows_.size()); }
    const DeviceRow& Row(int device) const
    {
        FollowPlaces();
        return rows_[static_cast<std::size_t>(device)];
    }
    DeviceRecord& Record(int device) { return *rows_[static_cast<std::size_t>(device)].record; }
    const DeviceRecord& Record(int device) const { return *rows_[static_cast<std::size_t>(device)].record; }

    // The shown rows, in the sort order.
    const std::vector<int>& Shown() const { return shown_; }
    int ShownCount() const { return static_cast<int>(shown_.size()); }
    int DeviceAt(int shownRow) const;   // -1 for no such row
    int CheckedShown() const { return checkedShown_; }
    // The rows a change goes to: the checked ones the filter lets through, in the sort order.
    std::vector<int> CheckedShownDevices() const;

    // Whether the check changed.
    bool SetChecked(int device, bool checked);
    // Every shown row; the rows whose check changed, in the sort order.
    std::vector<int> SetShownChecked(bool checked);
    // Whether the tip changed. The filter reads the Result too: a row whose Result it now
    // lets through comes into the shown rows, one it no longer does leaves them.
    bool SetResult(int device, std::u16string_view text, std::u16string_view tip = {});

    // Goes up with every change of which rows are shown or of their order (a row placed
    // by Hear or Take: one step), so that a view can tell whether it has followed them all.
    uint64_t ShownVersion() const { return shownVersion_; }

    // A new order or filter places every row again.
    SortState Sort() const { return sort_; }
    void SetSort(SortState order);
    // False when the typed text matches as the current one does: nothing moves.
    bool SetFilter(std::u16string_view typed);

    // The MAC of another row with the same address; empty for none.
    std::u16string SameAddressAs(int device) const;
    // The subnet the marks measure addresses against (the PC's interface); the rows whose
    // mark reads differently now.
    std::vector<int> SetSubnet(std::optional<Subnet> subnet);
    // The addresses of the rows a change of the checked shown rows leaves alone.
    std::vector<KeptAddress> KeptAddresses() const;

    void Clear();

private:
    RowChange Put(const DeviceRecord& heard, bool asHeard, bool pastCap);
    void SortAll();            // every row into the order
    void Place();              // the shown rows: those of the order the filter lets through
    int Insert(int device);    // into the shown rows at its place in the order
    void Remove(int device);   // from the shown rows
    std::vector<int> SetAddress(int device, std::optional<uint32_t> address);
    bool UpdateFlag(int device);   // whether its mark changed
    bool Before(int a, int b) const;
    // A row as the table's own rules read it, its place as it may be.
    const DeviceRow& At(int device) const { return rows_[static_cast<std::size_t>(device)]; }
    void FollowPlaces() const
    {
        if (placesFrom_ < shown_.size())
            CountPlaces();
    }
    void CountPlaces() const;
    bool SortsByCell() const;      // the order is a column's, not the discovery order
    void AddToOrder(int device);   // a new row

    CellFiller fill_;
    std::size_t maxDevices_;
    bool fullReported_ = false;
    std::vector<DeviceRow> rows_;
    // Every row in the sort order, so that a new filter is one pass over it. A row whose
    // sort cell changes stays where it is among the shown rows, but the order is sorted
    // anew before it is next read.
    std::vector<int> order_;
    bool orderStale_ = false;
    std::vector<int> shown_;
    mutable std::size_t placesFrom_ = 0;                // the shown rows from here on may have moved down
    std::unordered_map<std::string_view, int> byMac_;   // the MAC text of each row's record
    AddressHolders holders_;
    std::optional<Subnet> subnet_;
    SortState sort_;
    std::u16string filterKey_;
    int checkedShown_ = 0;
    uint64_t shownVersion_ = 0;
};
