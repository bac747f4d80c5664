// What the list shows of the device table: the rows the filter lets through, in the sort
// order, each with a mark at an address that needs a second look; and the counts.

#include "CVantrelDlg.h"

#include "RowFilter.h"
#include "StatusLine.h"

#include <algorithm>
#include <utility>

int CVantrelDlg::DeviceOfRow(int listRow) const
{
    return listRow >= 0 && listRow < ShownRowCount() ? shownRows[static_cast<std::size_t>(listRow)] : -1;
}

void CVantrelDlg::ShowRow(int device)
{
    const auto before = [this](int a, int b) {
        return RowBefore(tableRows[static_cast<std::size_t>(a)].cells, a, tableRows[static_cast<std::size_t>(b)].cells, b,
                         sortOrder);
    };
    // A device heard during a sort goes where the sort puts it; the rows after it move down.
    const auto at = std::upper_bound(shownRows.begin(), shownRows.end(), device, before);
    const int listRow = static_cast<int>(at - shownRows.begin());
    shownRows.insert(at, device);
    for (std::size_t r = static_cast<std::size_t>(listRow); r < shownRows.size(); ++r)
        tableRows[static_cast<std::size_t>(shownRows[r])].listRow = static_cast<int>(r);

    const bool wasRefilling = std::exchange(refilling, true);
    deviceList.InsertItem(listRow, tableRows[static_cast<std::size_t>(device)].cells[COL_NO],
                          tableRows[static_cast<std::size_t>(device)].record.get());
    WriteListRow(listRow);
    refilling = wasRefilling;
    if (!refilling)
        ShowChecks();
}

void CVantrelDlg::WriteListRow(int listRow)
{
    TableRow& row = tableRows[static_cast<std::size_t>(shownRows[static_cast<std::size_t>(listRow)])];
    for (int column = COL_MAC; column < COLUMN_COUNT; ++column)
        if (column != COL_RESULT || !row.cells[COL_RESULT].empty())
            deviceList.SetItemText(listRow, column, row.cells[static_cast<std::size_t>(column)]);
    if (row.checked && !deviceList.GetCheck(listRow)) {
        const bool wasRefilling = std::exchange(refilling, true);
        deviceList.SetItemState(listRow, STATE_CHECKED, LVIS_STATEIMAGEMASK);
        refilling = wasRefilling;
        ++checkedRows;
    }
    UpdateFlag(shownRows[static_cast<std::size_t>(listRow)]);
    if (!row.resultTip.empty())
        deviceList.Window()->ListSetItemTip(IDC_DEVICE_LIST, listRow, COL_RESULT, row.resultTip);
}

void CVantrelDlg::RefillList()
{
    // What the Network dialog wrote into the list stays with its rows.
    for (std::size_t r = 0; r < shownRows.size(); ++r) {
        TableRow& row = tableRows[static_cast<std::size_t>(shownRows[r])];
        row.cells[COL_RESULT] = deviceList.GetItemText(static_cast<int>(r), COL_RESULT);
        row.listRow = -1;
    }
    refilling = true;
    deviceList.DeleteAllItems();
    checkedRows = 0;
    shownRows.clear();
    for (std::size_t d = 0; d < tableRows.size(); ++d)
        if (RowMatches(tableRows[d].cells, filterKey))
            shownRows.push_back(static_cast<int>(d));
    std::sort(shownRows.begin(), shownRows.end(), [this](int a, int b) {
        return RowBefore(tableRows[static_cast<std::size_t>(a)].cells, a, tableRows[static_cast<std::size_t>(b)].cells, b,
                         sortOrder);
    });
    deviceList.BeginUpdate(ShownRowCount());
    for (std::size_t r = 0; r < shownRows.size(); ++r) {
        const int device = shownRows[r];
        TableRow& row = tableRows[static_cast<std::size_t>(device)];
        row.listRow = static_cast<int>(r);
        deviceList.InsertItem(row.listRow, row.cells[COL_NO], row.record.get());
        WriteListRow(row.listRow);
    }
    deviceList.EndUpdate();
    refilling = false;
    ShowChecks();
    FitResultColumn();
}

void CVantrelDlg::OnSortColumn(int column)
{
    sortOrder = NextSort(sortOrder, column);
    RefillList();
}

void CVantrelDlg::OnFilterChanged()
{
    std::u16string key = FilterKey(window->GetDlgItemText(IDC_FILTER));
    if (key == filterKey)
        return;
    filterKey = std::move(key);
    RefillList();
}

bool CVantrelDlg::OnKeyDown(unsigned key, unsigned modifiers, int focusId)
{
    if (key == VK_F5 && modifiers == 0) {
        if (window->IsDlgItemEnabled(IDC_SCAN))
            OnScan();
        return true;
    }
    if (key == 'F' && modifiers == MK_CONTROL_KEY) {
        window->SetFocusToItem(IDC_FILTER);
        return true;
    }
    if (key == VK_ESCAPE && modifiers == 0) {
        // Esc empties the filter, wherever the focus is; the main window stays.
        (void)focusId;
        if (!window->GetDlgItemText(IDC_FILTER).empty()) {
            window->SetDlgItemText(IDC_FILTER, u"");
            OnFilterChanged();
        }
        return true;
    }
    return false;
}

void CVantrelDlg::SetAddress(int device, std::optional<uint32_t> address)
{
    TableRow& row = tableRows[static_cast<std::size_t>(device)];
    if (row.address == address)
        return;
    // The rows that shared the old address or share the new one get their marks again.
    std::vector<int> touched;
    if (row.address) {
        addressHolders.Remove(*row.address, device);
        touched = addressHolders.Holders(*row.address);
    }
    row.address = address;
    if (address) {
        addressHolders.Add(*address, device);
        const std::vector<int>& holders = addressHolders.Holders(*address);
        touched.insert(touched.end(), holders.begin(), holders.end());
    }
    for (int other : touched)
        if (other != device)
            UpdateFlag(other);
}

void CVantrelDlg::UpdateFlag(int device)
{
    const TableRow& row = tableRows[static_cast<std::size_t>(device)];
    if (row.listRow < 0)
        return;
    std::u16string sameAs;
    if (row.address) {
        for (int other : addressHolders.Holders(*row.address)) {
            if (other != device) {
                sameAs = tableRows[static_cast<std::size_t>(other)].cells[COL_MAC];
                break;
            }
        }
    }
    const std::u16string tip = FlagText(row.address, SubnetOf(selectedIp, selectedMask), sameAs);
    // Most rows never carry a mark: they are only told when one comes or goes.
    if (!tip.empty() || !deviceList.Window()->ListGetItemTip(IDC_DEVICE_LIST, row.listRow, COL_ADDRESS).empty())
        deviceList.Window()->ListSetItemTip(IDC_DEVICE_LIST, row.listRow, COL_ADDRESS, tip);
}

void CVantrelDlg::ShowChecks()
{
    const int rows = ShownRowCount();
    deviceList.header.allChecked = rows != 0 && checkedRows == rows ? 1 : 0;
    deviceList.header.SetItemImage(deviceList.header.allChecked ? 2 : 1);
    checkedCount = checkedRows;
    if (!sendingShown)   // while sending, the button is Stop
        window->EnableDlgItem(IDC_NETWORK, checkedCount != 0);
    ShowStatus();
}

void CVantrelDlg::ShowBoundText()
{
    // Written as it is first, so that it also replaces a "Device list full" the counts leave.
    window->SetDlgItemText(IDC_STATUS, boundText);
    ShowStatus();
}

void CVantrelDlg::ShowStatus()
{
    if (sendingShown || tableFullShown || destroyed || !window)
        return;
    if (boundText.empty() && tableRows.empty())
        return;   // nothing bound and nothing heard: the line stays as it is
    const std::u16string text = StatusText(boundText, ShownRowCount(), DeviceCount(), checkedRows, settingsNote);
    if (window->GetDlgItemText(IDC_STATUS) != text)
        window->SetDlgItemText(IDC_STATUS, text);
}

void CVantrelDlg::FitResultColumn()
{
    resultFitScrolls = ListScrollsRows();
    deviceList.SetColumnWidth(COL_RESULT, LVSCW_AUTOSIZE_USEHEADER);
}

bool CVantrelDlg::ListScrollsRows() const
{
    // The row scroll bar shows once the rows overflow the list's height.
    return ShownRowCount() > deviceList.GetCountPerPage();
}

std::vector<KeptAddress> CVantrelDlg::KeptAddresses() const
{
    // The rows the change leaves alone: those not checked, and those the filter hides.
    std::vector<KeptAddress> kept;
    for (const TableRow& row : tableRows) {
        const bool changed = row.listRow >= 0 && deviceList.GetCheck(row.listRow);
        if (row.address && !changed)
            kept.push_back({*row.address, row.cells[COL_MAC]});
    }
    return kept;
}
