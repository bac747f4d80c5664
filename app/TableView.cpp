// What the list shows of the device table: the rows the filter lets through, in the sort
// order, each with a mark at an address that needs a second look; and the counts.

#include "CVantrelDlg.h"

#include "StringIds.h"
#include "Strings.h"

#include <algorithm>
#include <utility>

void CVantrelDlg::ShowRow(int device)
{
    const int listRow = table.Row(device).shownAt;
    const bool wasRefilling = std::exchange(refilling, true);
    deviceList.InsertItem(listRow, table.Row(device).cells[COL_NO], &table.Record(device));
    WriteListRow(listRow, true);
    refilling = wasRefilling;
    if (!refilling)
        ShowChecks();
}

void CVantrelDlg::WriteListRow(int listRow, bool inserted)
{
    const int device = table.DeviceAt(listRow);
    const DeviceRow& row = table.Row(device);
    for (int column = COL_MAC; column < COLUMN_COUNT; ++column)
        if (column != COL_RESULT || !row.cells[COL_RESULT].empty())
            deviceList.SetItemText(listRow, column, row.cells[static_cast<std::size_t>(column)]);
    if (inserted && row.checked) {
        const bool wasRefilling = std::exchange(refilling, true);
        deviceList.SetItemState(listRow, STATE_CHECKED, LVIS_STATEIMAGEMASK);
        refilling = wasRefilling;
    }
    // A new list row has no tips yet; an updated one keeps its own until told otherwise.
    if (inserted && !row.flag.empty())
        ShowFlag(device);
    if (inserted && !row.resultTip.empty())
        deviceList.Window()->ListSetItemTip(IDC_DEVICE_LIST, listRow, COL_RESULT, row.resultTip);
}

void CVantrelDlg::RefillList()
{
    refilling = true;
    deviceList.DeleteAllItems();
    deviceList.BeginUpdate(ShownRowCount());
    for (int r = 0; r < ShownRowCount(); ++r) {
        const int device = table.DeviceAt(r);
        deviceList.InsertItem(r, table.Row(device).cells[COL_NO], &table.Record(device));
        WriteListRow(r, true);
    }
    deviceList.EndUpdate();
    refilling = false;
    ShowChecks();
    FitResultColumn();
}

void CVantrelDlg::OnSortColumn(int column)
{
    table.SetSort(NextSort(table.Sort(), column));
    RefillList();
}

void CVantrelDlg::OnFilterChanged()
{
    if (table.SetFilter(window->GetDlgItemText(IDC_FILTER)))
        RefillList();
}

bool CVantrelDlg::OnKeyDown(unsigned key, unsigned modifiers, int focusId)
{
    if (key == VK_F5 && modifiers == 0) {
        if (statusShown && statusShown->scanEnabled)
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

void CVantrelDlg::ShowFlag(int device)
{
    const DeviceRow& row = table.Row(device);
    if (row.shownAt >= 0)
        deviceList.Window()->ListSetItemTip(IDC_DEVICE_LIST, row.shownAt, COL_ADDRESS, row.flag);
}

void CVantrelDlg::ShowChecks()
{
    const int rows = ShownRowCount();
    deviceList.header.allChecked = rows != 0 && table.CheckedShown() == rows ? 1 : 0;
    deviceList.header.SetItemImage(deviceList.header.allChecked ? 2 : 1);
    checkedCount = table.CheckedShown();
    ShowStatus();
}

void CVantrelDlg::ShowBoundText()
{
    // It also replaces a "Device list full" the counts leave.
    if (fullNotice == FullNotice::Shown)
        fullNotice = FullNotice::Replaced;
    ShowStatus();
}

void CVantrelDlg::ShowStatus()
{
    if (destroyed || !window)
        return;
    WindowFacts facts;
    facts.bound = bound;
    facts.sending = sendingShown;
    facts.sent = changes.SentCount();
    facts.toSend = changes.Total();
    facts.shown = ShownRowCount();
    facts.total = DeviceCount();
    facts.checked = table.CheckedShown();
    facts.full = fullNotice;
    facts.maxDevices = maxDevices;
    facts.boundText = boundText;
    facts.note = settingsNote;
    WindowStatus now = StatusOf(facts);
    // Only what changed is written: this runs for every device heard.
    const WindowStatus* was = statusShown ? &*statusShown : nullptr;
    if (!was || was->status != now.status)
        window->SetDlgItemText(IDC_STATUS, now.status);
    if (!was || was->scanEnabled != now.scanEnabled)
        window->EnableDlgItem(IDC_SCAN, now.scanEnabled);
    if (!was || was->networkIsStop != now.networkIsStop)
        window->SetDlgItemText(IDC_NETWORK, LoadString(now.networkIsStop ? IDS_STOP : IDS_T_NETWORK));
    if (!was || was->networkEnabled != now.networkEnabled)
        window->EnableDlgItem(IDC_NETWORK, now.networkEnabled);
    statusShown = std::move(now);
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
