// The device table: one row per MAC text, updated in place, the Result column filled by
// change replies, emptied all at once; a double-click opens the device's web page.

#include "CVantrelDlg.h"

#include "CCheckListCtrl.h"
#include "DeviceTexts.h"
#include "LocalText.h"
#include "Strings.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {

enum Column : int { COL_NO, COL_MAC, COL_PRODUCT, COL_MODEL, COL_TYPE, COL_LICENSED, COL_ADDRESS, COL_VERSION, COL_RESULT };

// Two NUL-terminated fields hold the same text, byte for byte.
template <std::size_t N>
bool SameText(const char (&a)[N], const char (&b)[N])
{
    return localtext::ReadField(a, N) == localtext::ReadField(b, N);
}

// The address as a host of a link, only when it is a plain dotted IPv4 address: the text
// comes from the network, and anything else could point the browser elsewhere.
bool IsDottedAddress(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = dotted.match(text);
    if (!match.hasMatch())
        return false;
    for (int part = 1; part <= 4; ++part)
        if (match.capturedView(part).toInt() > 255)
            return false;
    return true;
}

}  // namespace

void CVantrelDlg::CreateColumns()
{
    deviceList->InsertColumn(COL_NO, LoadString(141), 60);
    deviceList->InsertColumn(COL_MAC, QStringLiteral("MAC "), 140);
    deviceList->InsertColumn(COL_PRODUCT, LoadString(133), 80);
    deviceList->InsertColumn(COL_MODEL, LoadString(118), 120);
    deviceList->InsertColumn(COL_TYPE, LoadString(142), 80);
    deviceList->InsertColumn(COL_LICENSED, LoadString(146), 80);
    deviceList->InsertColumn(COL_ADDRESS, LoadString(102), 120);
    deviceList->InsertColumn(COL_VERSION, LoadString(117), 80);
    deviceList->InsertColumn(COL_RESULT, LoadString(145), 100);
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
    int row = -1;
    for (int i = 0; i < deviceList->GetItemCount(); ++i) {
        const DeviceRecord* record = deviceList->GetItemData(i);
        if (record && SameText(record->mac, heard.mac)) {
            row = i;
            break;
        }
    }

    DeviceRecord* record = nullptr;
    if (row >= 0) {
        record = deviceList->GetItemData(row);
        if (RecordsEqual(*record, heard) && record->shown == 1)
            return;   // the common case: every device answers every probe
        *record = heard;
    } else {
        const int n = deviceList->GetItemCount();
        record = new DeviceRecord(heard);   // owned by the row until DeleteAllRows
        row = deviceList->InsertItem(n, QStringLiteral(" %1").arg(n + 1), record);
    }
    record->shown = 1;

    deviceList->SetItemText(row, COL_MAC, RecordText(record->mac));
    deviceList->SetItemText(row, COL_ADDRESS, RecordText(record->ipAddress));
    deviceList->SetItemText(row, COL_TYPE, TypeText(record->typeNumber));
    deviceList->SetItemText(row, COL_MODEL, ModelText(record->model));
    deviceList->SetItemText(row, COL_VERSION, RecordText(record->version));
    deviceList->SetItemText(row, COL_PRODUCT, ProductText(record->productKind));
    deviceList->SetItemText(row, COL_LICENSED, LicensedText(record->licensed));
}

void CVantrelDlg::ApplySetResult(const EngineEvent& event)
{
    for (int i = 0; i < deviceList->GetItemCount(); ++i) {
        if (!deviceList->GetCheck(i))
            continue;
        DeviceRecord* record = deviceList->GetItemData(i);
        if (!record || !SameText(record->mac, event.record.mac))
            continue;
        if (event.record.changeResult == 0) {
            deviceList->SetItemText(i, COL_RESULT, QStringLiteral("Network setup successful"));
            record->shown = 0;   // the next announcement rewrites the row
        } else {
            deviceList->SetItemText(i, COL_RESULT, QStringLiteral("Failed to set network"));
        }
    }
}

void CVantrelDlg::DeleteAllRows()
{
    {
        std::lock_guard lock(queueLock);
        for (int i = 0; i < deviceList->GetItemCount(); ++i)
            delete deviceList->GetItemData(i);
    }
    deviceList->DeleteAllItems();

    if (CCheckHeadCtrl* header = deviceList->header) {
        header->directionFlag = 0;
        header->allChecked = 0;
        header->lastColumn = -1;
        header->SetItemImage(1);   // the empty box, so the header never shows a stale tick
    }
    deviceList->viewport()->repaint();
}

void CVantrelDlg::OnClear()
{
    DeleteAllRows();
}

void CVantrelDlg::OnListDoubleClick(int row)
{
    std::lock_guard lock(queueLock);
    const DeviceRecord* record = row >= 0 && row < deviceList->GetItemCount() ? deviceList->GetItemData(row) : nullptr;
    if (!record)
        return;
    const QString address = RecordText(record->ipAddress);
    if (!IsDottedAddress(address))
        return;
    QUrl link;
    link.setScheme(QStringLiteral("http"));
    link.setHost(address);
    if (record->httpPort != 0)
        link.setPort(record->httpPort);
    if (openUrl)
        openUrl(link);
    else
        QDesktopServices::openUrl(link);
}
