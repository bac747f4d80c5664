// The device table: one row per MAC text, updated in place, the Result column filled by
// change replies, emptied all at once; a double-click opens the device's web page.

#include "CVantrelDlg.h"

#include "ColumnTable.h"
#include "DeviceModel.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "LocalText.h"
#include "NeutralText.h"
#include "RowFilter.h"
#include "StringIds.h"
#include "Strings.h"
#include "WebPageLink.h"

void CVantrelDlg::CreateColumns()
{
    const RowCells headings = ColumnHeadings();
    for (int column = 0; column < COLUMN_COUNT; ++column)
        deviceList.InsertColumn(column, headings[static_cast<std::size_t>(column)], ColumnOf(column).width);
}

int CVantrelDlg::RecordsEqual(const DeviceRecord& a, const DeviceRecord& b)
{
    return SameShownRecord(a, b);
}

void CVantrelDlg::FillCells(TableRow& row) const
{
    FillRecordCells(*row.record, row.cells);
}

void CVantrelDlg::AddOrUpdateRow(const EngineEvent& event)
{
    const DeviceRecord& heard = event.record;
    const std::string_view mac = localtext::ReadField(heard.mac, sizeof heard.mac);
    const auto found = rowByMac.find(std::string(mac));

    int device = -1;
    if (found != rowByMac.end()) {
        device = found->second;
        DeviceRecord& record = *tableRows[static_cast<std::size_t>(device)].record;
        if (RecordsEqual(record, heard) && record.shown == 1)
            return;   // the common case: every device answers every probe
        record = heard;
    } else {
        if (tableRows.size() >= maxDevices) {
            // A flood of made-up devices must not take the PC's memory with it.
            if (!tableFullShown && !sendingShown)
                window->SetDlgItemText(IDC_STATUS, FormatString(IDS_LIST_FULL, {DecimalText(static_cast<int64_t>(maxDevices))}));
            tableFullShown = true;
            return;
        }
        device = static_cast<int>(tableRows.size());
        TableRow added;
        added.record = std::make_unique<DeviceRecord>(heard);
        added.cells[COL_NO] = u" " + DecimalText(device + 1);
        tableRows.push_back(std::move(added));
        rowByMac.emplace(mac, device);
    }
    TableRow& row = tableRows[static_cast<std::size_t>(device)];
    row.record->shown = 1;
    FillCells(row);
    SetAddress(device, AddressNumber(row.cells[COL_ADDRESS]));

    if (row.listRow >= 0) {
        // An updated row keeps its place: rows moving under the cursor are worse than an
        // order that is a moment old.
        WriteListRow(row.listRow);
    } else if (RowMatches(row.cells, filterKey)) {
        ShowRow(device);
    }
    if (found == rowByMac.end())
        ShowStatus();
}

void CVantrelDlg::ApplySetResult(const EngineEvent& event)
{
    const auto found = rowByMac.find(std::string(localtext::ReadField(event.record.mac, sizeof event.record.mac)));
    if (found == rowByMac.end())
        return;
    const int device = found->second;
    TableRow& row = tableRows[static_cast<std::size_t>(device)];
    const bool checked = row.listRow >= 0 ? deviceList.GetCheck(row.listRow) : row.checked;
    // Only the reply a request of ours that is out awaits counts: a stray or forged one,
    // or one from before the request left, reports nothing.
    if (!checked || !changes.TakeReply(device, engine ? engine->ChangeRequestsLeft(*row.record) : 0))
        return;
    SetResult(device, ChangeResultText(event.record.changeResult));
    RecordOutcome(device, ChangeResultText(event.record.changeResult));
    if (event.record.changeResult == 0)
        row.record->shown = 0;   // the next announcement rewrites the row
    ProbeWhenSettled();
}

void CVantrelDlg::SetResult(int device, std::u16string_view text, std::u16string_view tip)
{
    if (device < 0 || device >= DeviceCount())
        return;
    TableRow& row = tableRows[static_cast<std::size_t>(device)];
    row.cells[COL_RESULT] = text;
    const bool tipChanged = row.resultTip != tip;
    row.resultTip = tip;
    if (row.listRow >= 0) {
        deviceList.SetItemText(row.listRow, COL_RESULT, text);
        if (tipChanged)
            deviceList.Window()->ListSetItemTip(IDC_DEVICE_LIST, row.listRow, COL_RESULT, tip);
    }
}

void CVantrelDlg::DeleteAllRows()
{
    deviceList.DeleteAllItems();
    {
        std::lock_guard lock(queueLock);
        tableRows.clear();
    }
    shownRows.clear();
    rowByMac.clear();
    addressHolders.Clear();
    checkedRows = 0;
    checkedCount = 0;
    tableFullShown = false;
    // Requests for rows that are gone are not sent, and their replies mean nothing now.
    if (changes.Sending() && engine)
        engine->CancelChangeRequests();
    changes.Clear();
    sentRequests.clear();
    secretHeld.reset();   // the records that carried the login are gone
    if (sendingShown && !destroyed)
        ShowSendingState(false);

    CCheckHeadCtrl& header = deviceList.header;
    header.directionFlag = 0;
    header.allChecked = 0;
    header.lastColumn = -1;
    header.SetItemImage(1);   // the empty box, so the header never shows a stale tick
    deviceList.RedrawWindow();
    if (!destroyed) {
        window->EnableDlgItem(IDC_NETWORK, sendingShown);
        ShowStatus();
    }
}

void CVantrelDlg::OnClear()
{
    DeleteAllRows();
}

void CVantrelDlg::OnListDoubleClick(int listId, int row)
{
    if (listId == IDC_DEVICE_LIST)
        OpenWebPage(row, false);
}

void CVantrelDlg::OpenWebPage(int listRow, bool https)
{
    std::lock_guard lock(queueLock);
    const int device = DeviceOfRow(listRow);
    if (device < 0)
        return;
    if (const auto link = WebPageLink(*tableRows[static_cast<std::size_t>(device)].record, https))
        system.OpenUrl(*link);
}
