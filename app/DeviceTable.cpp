// The device table: one row per MAC text, updated in place, the Result column filled by
// change replies, emptied all at once; a double-click opens the device's web page.

#include "CVantrelDlg.h"

#include "DeviceTexts.h"
#include "FieldText.h"
#include "Ipv4Text.h"
#include "LocalText.h"
#include "Strings.h"
#include "WebPageLink.h"

namespace {

enum Column : int { COL_NO, COL_MAC, COL_PRODUCT, COL_MODEL, COL_TYPE, COL_LICENSED, COL_ADDRESS, COL_VERSION, COL_RESULT };

// Two NUL-terminated fields hold the same text, byte for byte.
template <std::size_t N>
bool SameText(const char (&a)[N], const char (&b)[N])
{
    return localtext::ReadField(a, N) == localtext::ReadField(b, N);
}

}  // namespace

void CVantrelDlg::CreateColumns()
{
    deviceList.InsertColumn(COL_NO, LoadString(141), 60);
    deviceList.InsertColumn(COL_MAC, u"MAC ", 140);
    deviceList.InsertColumn(COL_PRODUCT, LoadString(133), 80);
    deviceList.InsertColumn(COL_MODEL, LoadString(118), 120);
    deviceList.InsertColumn(COL_TYPE, LoadString(142), 80);
    deviceList.InsertColumn(COL_LICENSED, LoadString(146), 80);
    deviceList.InsertColumn(COL_ADDRESS, LoadString(102), 120);
    deviceList.InsertColumn(COL_VERSION, LoadString(117), 80);
    deviceList.InsertColumn(COL_RESULT, LoadString(145), 100);
}

int CVantrelDlg::RecordsEqual(const DeviceRecord& a, const DeviceRecord& b)
{
    // The shown fields, and probeTarget, which decides where change requests go.
    return SameText(a.ipAddress, b.ipAddress) && SameText(a.mac, b.mac) && SameText(a.version, b.version)
        && a.productKind == b.productKind && a.model == b.model && a.typeNumber == b.typeNumber
        && a.licensed == b.licensed && a.probeTarget == b.probeTarget;
}

void CVantrelDlg::AddOrUpdateRow(const EngineEvent& event)
{
    const DeviceRecord& heard = event.record;
    const std::string_view mac = localtext::ReadField(heard.mac, sizeof heard.mac);
    const auto found = rowByMac.find(std::string(mac));

    DeviceRecord* record = nullptr;
    int row = -1;
    if (found != rowByMac.end()) {
        row = found->second;
        record = deviceList.GetItemData(row);
        if (RecordsEqual(*record, heard) && record->shown == 1)
            return;   // the common case: every device answers every probe
        *record = heard;
    } else {
        const int n = deviceList.GetItemCount();
        if (static_cast<std::size_t>(n) >= maxDevices) {
            // A flood of made-up devices must not take the PC's memory with it.
            if (!tableFullShown && !sendingShown)
                window->SetDlgItemText(IDC_STATUS, u"Device list full (" + DecimalText(static_cast<int64_t>(maxDevices)) + u")");
            tableFullShown = true;
            return;
        }
        record = new DeviceRecord(heard);   // owned by the row until DeleteAllRows
        rowChecked.push_back(false);        // before the insertion reports the new row
        rowByMac.emplace(mac, n);
        row = deviceList.InsertItem(n, u" " + DecimalText(n + 1), record);
    }
    record->shown = 1;

    deviceList.SetItemText(row, COL_MAC, FieldText(record->mac));
    deviceList.SetItemText(row, COL_ADDRESS, FieldText(record->ipAddress));
    deviceList.SetItemText(row, COL_TYPE, TypeText(record->typeNumber));
    deviceList.SetItemText(row, COL_MODEL, ModelText(record->model));
    deviceList.SetItemText(row, COL_VERSION, FieldText(record->version));
    deviceList.SetItemText(row, COL_PRODUCT, ProductText(record->productKind));
    deviceList.SetItemText(row, COL_LICENSED, LicensedText(record->licensed));
}

void CVantrelDlg::ApplySetResult(const EngineEvent& event)
{
    const auto found = rowByMac.find(std::string(localtext::ReadField(event.record.mac, sizeof event.record.mac)));
    if (found == rowByMac.end())
        return;
    const int row = found->second;
    // Only the reply a request of ours awaits counts: a stray or forged one reports nothing.
    if (!deviceList.GetCheck(row) || !changes.TakeReply(row))
        return;
    DeviceRecord* record = deviceList.GetItemData(row);
    if (event.record.changeResult == 0) {
        deviceList.SetItemText(row, COL_RESULT, u"Network setup successful");
        record->shown = 0;   // the next announcement rewrites the row
    } else {
        deviceList.SetItemText(row, COL_RESULT, u"Failed to set network");
    }
}

void CVantrelDlg::DeleteAllRows()
{
    {
        std::lock_guard lock(queueLock);
        for (int i = 0; i < deviceList.GetItemCount(); ++i)
            delete deviceList.GetItemData(i);
    }
    deviceList.DeleteAllItems();
    rowByMac.clear();
    rowChecked.clear();
    checkedRows = 0;   // checkedCount and the Network button wait for the next state change
    tableFullShown = false;
    // Requests for rows that are gone are not sent, and their replies mean nothing now.
    if (changes.Sending() && engine)
        engine->CancelChangeRequests();
    changes.Clear();
    if (sendingShown && !destroyed)
        ShowSendingState(false);

    CCheckHeadCtrl& header = deviceList.header;
    header.directionFlag = 0;
    header.allChecked = 0;
    header.lastColumn = -1;
    header.SetItemImage(1);   // the empty box, so the header never shows a stale tick
    deviceList.RedrawWindow();
}

void CVantrelDlg::OnClear()
{
    DeleteAllRows();
}

void CVantrelDlg::OnListDoubleClick(int listId, int row)
{
    if (listId != IDC_DEVICE_LIST)
        return;
    std::lock_guard lock(queueLock);
    const DeviceRecord* record = row >= 0 && row < deviceList.GetItemCount() ? deviceList.GetItemData(row) : nullptr;
    if (!record)
        return;
    if (const auto link = WebPageLink(*record, false))
        system.OpenUrl(*link);
}
