#include "DeviceModel.h"

#include "ColumnTable.h"
#include "FieldText.h"
#include "LocalText.h"
#include "RowFilter.h"

#include <algorithm>
#include <utility>

namespace {

// Two NUL-terminated fields hold the same text, byte for byte.
template <std::size_t N>
bool SameText(const char (&a)[N], const char (&b)[N])
{
    return localtext::ReadField(a, N) == localtext::ReadField(b, N);
}

}   // namespace

int RecordsEqual(const DeviceRecord& a, const DeviceRecord& b)
{
    const bool same = SameText(a.ipAddress, b.ipAddress) && SameText(a.mac, b.mac) && SameText(a.version, b.version)
                   && a.productKind == b.productKind && a.model == b.model && a.typeNumber == b.typeNumber
                   && a.licensed == b.licensed && a.probeTarget == b.probeTarget;
    return same ? 1 : 0;
}

DeviceModel::DeviceModel(CellFiller fill, std::size_t maxDevices) : fill_(std::move(fill)), maxDevices_(maxDevices) {}

RowChange DeviceModel::Put(const DeviceRecord& heard, bool asHeard, bool pastCap)
{
    RowChange change;
    std::u16string sortCellBefore;
    const std::string_view mac = localtext::ReadField(heard.mac, sizeof heard.mac);
    const auto found = byMac_.find(mac);
    if (found != byMac_.end()) {
        change.device = found->second;
        DeviceRecord& record = Record(change.device);
        if (!asHeard && RecordsEqual(record, heard) && record.shown == 1)
            return change;   // the common case: every device answers every probe
        record = heard;
        change.kind = RowChange::Kind::Updated;
        if (SortsByCell())
            sortCellBefore = At(change.device).cells[static_cast<std::size_t>(sort_.column)];
    } else {
        if (rows_.size() >= maxDevices_ && !pastCap) {
            // A flood of made-up devices must not take the PC's memory with it.
            change.kind = RowChange::Kind::Refused;
            change.firstRefusal = !std::exchange(fullReported_, true);
            return change;
        }
        change.device = Count();
        change.kind = RowChange::Kind::Added;
        DeviceRow added;
        added.record = std::make_unique<DeviceRecord>(heard);
        added.cells[COL_NO] = u" " + DecimalText(change.device + 1);
        const DeviceRecord& kept = *added.record;
        rows_.push_back(std::move(added));
        byMac_.emplace(localtext::ReadField(kept.mac, sizeof kept.mac), change.device);
    }
    DeviceRow& row = rows_[static_cast<std::size_t>(change.device)];
    if (!asHeard)
        row.record->shown = 1;
    fill_(*row.record, row.cells);
    row.sortKeys = SortKeysOf(row.cells);
    if (change.kind == RowChange::Kind::Added)
        AddToOrder(change.device);
    else if (SortsByCell() && row.cells[static_cast<std::size_t>(sort_.column)] != sortCellBefore)
        orderStale_ = true;
    for (int other : SetAddress(change.device, AddressNumber(row.cells[COL_ADDRESS])))
        if (UpdateFlag(other))
            change.marksTouched.push_back(other);
    change.flagChanged = UpdateFlag(change.device);
    // An updated row keeps its place: rows moving under the cursor are worse than an order
    // that is a moment old.
    if (row.shownAt < 0 && RowMatches(row.cells, filterKey_)) {
        change.placedAt = Insert(change.device);
        change.placed = true;
    }
    return change;
}

int DeviceModel::Find(std::string_view mac) const
{
    const auto found = byMac_.find(mac);
    return found == byMac_.end() ? -1 : found->second;
}

int DeviceModel::DeviceAt(int shownRow) const
{
    return shownRow >= 0 && shownRow < ShownCount() ? shown_[static_cast<std::size_t>(shownRow)] : -1;
}

bool DeviceModel::SetChecked(int device, bool checked)
{
    DeviceRow& row = rows_[static_cast<std::size_t>(device)];
    if (row.checked == checked)
        return false;
    row.checked = checked;
    if (row.shownAt >= 0)
        checkedShown_ += checked ? 1 : -1;
    return true;
}

std::vector<int> DeviceModel::SetShownChecked(bool checked)
{
    std::vector<int> changed;
    for (int device : shown_)
        if (SetChecked(device, checked))
            changed.push_back(device);
    return changed;
}

std::vector<int> DeviceModel::CheckedShownDevices() const
{
    std::vector<int> checked;
    checked.reserve(static_cast<std::size_t>(checkedShown_));
    for (int device : shown_)
        if (At(device).checked)
            checked.push_back(device);
    return checked;
}

bool DeviceModel::SetResult(int device, std::u16string_view text, std::u16string_view tip)
{
    DeviceRow& row = rows_[static_cast<std::size_t>(device)];
    if (sort_.column == COL_RESULT && row.cells[COL_RESULT] != text)
        orderStale_ = true;
    row.cells[COL_RESULT] = text;
    const bool tipChanged = row.resultTip != tip;
    row.resultTip = tip;
    // An announcement leaves a shown row shown; a new Result is what a filter on the
    // Result ("Not sent") watches, so the row is measured again.
    const bool matches = RowMatches(row.cells, filterKey_);
    if (matches && row.shownAt < 0)
        Insert(device);
    else if (!matches && row.shownAt >= 0)
        Remove(device);
    return tipChanged;
}

void DeviceModel::SetSort(SortState order)
{
    sort_ = order;
    SortAll();
    Place();
}

bool DeviceModel::SetFilter(std::u16string_view typed)
{
    std::u16string key = FilterKey(typed);
    if (key == filterKey_)
        return false;
    filterKey_ = std::move(key);
    Place();
    return true;
}

std::u16string DeviceModel::SameAddressAs(int device) const
{
    const DeviceRow& row = At(device);
    if (row.address)
        for (int other : holders_.Holders(*row.address))
            if (other != device)
                return At(other).cells[COL_MAC];
    return {};
}

std::vector<int> DeviceModel::SetSubnet(std::optional<Subnet> subnet)
{
    std::vector<int> changed;
    if (subnet == subnet_)
        return changed;
    subnet_ = subnet;
    for (int device = 0; device < Count(); ++device)
        if (UpdateFlag(device))
            changed.push_back(device);
    return changed;
}

bool DeviceModel::UpdateFlag(int device)
{
    std::u16string flag = FlagText(At(device).address, subnet_, SameAddressAs(device));
    DeviceRow& row = rows_[static_cast<std::size_t>(device)];
    if (flag == row.flag)
        return false;
    row.flag = std::move(flag);
    return true;
}

std::vector<KeptAddress> DeviceModel::KeptAddresses() const
{
    // The rows the change leaves alone: those not checked, and those the filter hides.
    std::vector<KeptAddress> kept;
    for (const DeviceRow& row : rows_)
        if (row.address && !(row.shownAt >= 0 && row.checked))
            kept.push_back({*row.address, row.cells[COL_MAC]});
    return kept;
}

void DeviceModel::Clear()
{
    rows_.clear();
    placesFrom_ = 0;
    order_.clear();
    orderStale_ = false;
    shown_.clear();
    byMac_.clear();
    holders_.Clear();
    checkedShown_ = 0;
    fullReported_ = false;
}

bool DeviceModel::Before(int a, int b) const
{
    const DeviceRow& x = At(a);
    const DeviceRow& y = At(b);
    return RowBefore({x.cells, x.sortKeys, a}, {y.cells, y.sortKeys, b}, sort_);
}

bool DeviceModel::SortsByCell() const
{
    return sort_.column >= 0 && sort_.column < COLUMN_COUNT && ColumnOf(sort_.column).sort != SortKind::Discovery;
}

void DeviceModel::AddToOrder(int device)
{
    // The newest row is last in the discovery order, and anywhere once the order is stale.
    if (!SortsByCell() || orderStale_) {
        order_.push_back(device);
        return;
    }
    order_.insert(std::upper_bound(order_.begin(), order_.end(), device, [this](int a, int b) { return Before(a, b); }),
                  device);
}

void DeviceModel::SortAll()
{
    orderStale_ = false;
    order_.resize(rows_.size());
    for (std::size_t d = 0; d < order_.size(); ++d)
        order_[d] = static_cast<int>(d);
    if (!SortsByCell())
        return;
    // The keys side by side, read at every comparison; the rows only where keys tie.
    struct Keyed {
        uint64_t key;
        int device;
    };
    const auto k = static_cast<std::size_t>(sort_.column);
    std::vector<Keyed> keyed(rows_.size());
    for (std::size_t d = 0; d < keyed.size(); ++d)
        keyed[d] = {rows_[d].sortKeys[k], static_cast<int>(d)};
    std::sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return sort_.descending ? a.key > b.key : a.key < b.key;
        return Before(a.device, b.device);
    });
    for (std::size_t r = 0; r < keyed.size(); ++r)
        order_[r] = keyed[r].device;
}

void DeviceModel::Place()
{
    if (orderStale_)
        SortAll();
    ++shownVersion_;
    // The filter reads the rows in the order they were made, the order of their texts in
    // memory; the places follow the sort order.
    std::vector<char> passes(rows_.size());
    for (std::size_t d = 0; d < rows_.size(); ++d) {
        passes[d] = RowMatches(rows_[d].cells, filterKey_) ? 1 : 0;
        if (!passes[d])
            rows_[d].shownAt = -1;
    }
    shown_.clear();
    checkedShown_ = 0;
    for (int device : order_) {
        if (!passes[static_cast<std::size_t>(device)])
            continue;
        DeviceRow& row = rows_[static_cast<std::size_t>(device)];
        row.shownAt = static_cast<int>(shown_.size());
        shown_.push_back(device);
        if (row.checked)
            ++checkedShown_;
    }
    placesFrom_ = shown_.size();
}

void DeviceModel::CountPlaces() const
{
    for (std::size_t r = placesFrom_; r < shown_.size(); ++r)
        At(shown_[r]).shownAt = static_cast<int>(r);
    placesFrom_ = shown_.size();
}

int DeviceModel::Insert(int device)
{
    // A device heard during a sort goes where the sort puts it; the rows after it move down.
    const auto at =
        std::upper_bound(shown_.begin(), shown_.end(), device, [this](int a, int b) { return Before(a, b); });
    const int shownAt = static_cast<int>(at - shown_.begin());
    shown_.insert(at, device);
    rows_[static_cast<std::size_t>(device)].shownAt = shownAt;
    placesFrom_ = std::min(placesFrom_, static_cast<std::size_t>(shownAt) + 1);
    if (At(device).checked)
        ++checkedShown_;
    ++shownVersion_;
    return shownAt;
}

void DeviceModel::Remove(int device)
{
    FollowPlaces();
    DeviceRow& row = rows_[static_cast<std::size_t>(device)];
    const auto at = static_cast<std::size_t>(row.shownAt);
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(at));
    placesFrom_ = at;
    row.shownAt = -1;
    if (row.checked)
        --checkedShown_;
    ++shownVersion_;
}

std::vector<int> DeviceModel::SetAddress(int device, std::optional<uint32_t> address)
{
    DeviceRow& row = rows_[static_cast<std::size_t>(device)];
    std::vector<int> touched;
    if (row.address == address)
        return touched;
    // A mark names the first other holder of its address, so only the rows whose first
    // other holder this row was, or becomes, read theirs again: a batch of devices that
    // all come with one address costs one step each, not one per holder.
    if (row.address) {
        const std::span<const int> before = holders_.Holders(*row.address);
        if (!before.empty() && before.front() == device)
            touched.assign(before.begin() + 1, before.end());
        else if (before.size() > 1 && before[1] == device)
            touched.push_back(before.front());
        holders_.Remove(*row.address, device);
    }
    row.address = address;
    if (address) {
        holders_.Add(*address, device);
        if (const std::span<const int> after = holders_.Holders(*address); after.size() == 2)
            touched.push_back(after.front());   // it had no other holder until now
    }
    return touched;
}
