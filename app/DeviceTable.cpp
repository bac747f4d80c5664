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
    // The widths are pixels at 96 dpi, as wide on a denser screen.
    const RowCells headings = ColumnHeadings();
    const int dpi = window->GetDpi();
    for (int column = 0; column < COLUMN_COUNT; ++column)
        deviceList.InsertColumn(column, headings[static_cast<std::size_t>(column)],
                                ScaleForDpi(ColumnOf(column).width, dpi));
}

void CVantrelDlg::AddOrUpdateRow(const EngineEvent& event)
{
    table.SetMaxDevices(maxDevices);
    const RowChange change = table.Hear(event.record);
    if (change.kind == RowChange::Kind::Refused && fullNotice != FullNotice::Shown) {
        // Said whenever the cap turns a device away again, also while a change is sent.
        fullNotice = FullNotice::Shown;
        ShowStatus();
    }
    listView.ShowRows(change);
    if (change.placed)
        ShowChecks();   // a new unchecked row unticks the header box
    else if (change.kind == RowChange::Kind::Added)
        ShowStatus();
}

void CVantrelDlg::ApplySetResult(const EngineEvent& event)
{
    const int device = table.Find(localtext::ReadField(event.record.mac, sizeof event.record.mac));
    if (device < 0)
        return;
    // Only the reply a request of ours that is out awaits counts: a stray or forged one,
    // or one from before the request left, reports nothing. One that overtakes the notice
    // of its request's send waits for it (OnChangeSent).
    const uint64_t left = engine ? engine->ChangeRequestsLeft(table.Record(device)) : 0;
    if (!table.Row(device).checked || !changes.TakeReply(device, left, event.record.changeResult))
        return;
    ShowReply(device, event.record.changeResult);
    ProbeWhenSettled();
}

void CVantrelDlg::ShowReply(int device, int32_t changeResult)
{
    SetResult(device, ChangeResultText(changeResult));
    RecordOutcome(device, ChangeResultText(changeResult));
    if (changeResult == 0)
        table.Record(device).shown = 0;   // the next announcement rewrites the row
}

void CVantrelDlg::SetResult(int device, std::u16string_view text, std::u16string_view tip)
{
    if (device >= 0 && device < DeviceCount()) {
        table.SetResult(device, text, tip);
        listView.ShowRow(device);
    }
}

void CVantrelDlg::DeleteAllRows()
{
    {
        std::lock_guard lock(queueLock);
        table.Clear();
    }
    listView.Clear();
    checkedCount = 0;
    fullNotice = FullNotice::None;
    // Requests for rows that are gone are not sent, and their replies mean nothing now.
    if (changes.Sending() && engine)
        engine->CancelChangeRequests();
    changes.Clear();
    sentRequests.clear();
    secretHeld.reset();   // the records that carried the login are gone
    if (sendingShown && !destroyed)
        ShowSendingState(false);
    ShowStatus();
}

void CVantrelDlg::OnClear() { DeleteAllRows(); }

void CVantrelDlg::OnListDoubleClick(int listId, int row)
{
    if (listId == IDC_DEVICE_LIST)
        OpenWebPage(row, false);
}

void CVantrelDlg::OpenWebPage(int listRow, bool https)
{
    std::optional<std::u16string> link;
    {
        std::lock_guard lock(queueLock);
        const int device = DeviceOfRow(listRow);
        if (device < 0)
            return;
        link = WebPageLink(*table.Row(device).record, https);
    }
    if (!link)
        return;
    // The opener may answer after the window has gone: then nothing is left to tell.
    system.OpenUrl(*link, [this, alive = std::weak_ptr<const bool>(windowAlive), url = *link] {
        if (!alive.expired() && !destroyed)
            OnLinkNotOpened(url);
    });
}

void CVantrelDlg::OnLinkNotOpened(const std::u16string& link)
{
    // On the clipboard, the user can still paste it into a browser started by hand.
    system.SetClipboardText(link);
    MessageBox(FormatString(IDS_LINK_NOT_OPENED, {link}));
}
