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
    table.SetMaxDevices(session.settings.maxDevices);
    const RowChange change = table.Hear(event.record);
    if (change.kind == RowChange::Kind::Refused && status.full != FullNotice::Shown) {
        // Said whenever the cap turns a device away again, also while a change is sent.
        status.full = FullNotice::Shown;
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
    // The change run decides whether a request of ours awaits it; a row the user has
    // unticked since shows no reply.
    const int device = table.Find(localtext::ReadField(event.record.mac, sizeof event.record.mac));
    if (device < 0 || !table.Row(device).checked)
        return;
    session.OnNotice(SCAN_MSG_SET_RESULT, 0, &event.record);
    ProbeWhenSettled();
}

void CVantrelDlg::SetResult(int device, std::u16string_view text, std::u16string_view tip)
{
    if (device < 0 || device >= DeviceCount())
        return;
    table.SetResult(device, text, tip);
    if (resultBatch)
        resultBatch->push_back(device);
    else if (listView.ShowResult(device))
        ShowChecks();   // the filter let the row through or held it back
}

void CVantrelDlg::ShowResultsOnce(const std::function<void()>& step)
{
    // Outcomes that come in one go (Stop, the replies overdue at one look) are shown at
    // once: a filter on the Result may move rows, and each move shows every row again.
    std::vector<int> changed;
    resultBatch = &changed;
    step();
    resultBatch = nullptr;
    if (!changed.empty() && listView.ShowResults(changed))
        ShowChecks();
}

void CVantrelDlg::DeleteAllRows()
{
    // A change in flight ends with its rows: each of its outcomes is recorded first.
    session.InterruptChange();
    {
        std::lock_guard lock(queueLock);
        table.Clear();
    }
    listView.Clear();
    checkedCount = 0;
    status.full = FullNotice::None;
    session.DropLoginHold();   // the records that carried the login are gone
    if (status.sending && !destroyed)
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
