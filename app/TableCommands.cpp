// The user's commands on the device table (sort, filter, the keys) and what the window
// says of it besides the list: the header box, the counts and the status line.

#include "CVantrelDlg.h"

#include "StringIds.h"
#include "Strings.h"

#include <utility>

void CVantrelDlg::OnSortColumn(int column)
{
    table.SetSort(NextSort(table.Sort(), column));
    listView.Refill();
    ShowChecks();
}

void CVantrelDlg::OnFilterChanged()
{
    if (table.SetFilter(window->GetDlgItemText(IDC_FILTER))) {
        listView.Refill();
        ShowChecks();
    }
}

bool CVantrelDlg::OnKeyDown(unsigned key, unsigned modifiers, int focusId)
{
    if (key == VK_F5 && modifiers == 0) {
        if (status.ScanEnabled())
            OnScan();
        return true;
    }
    if (key == 'F' && modifiers == MK_CONTROL_KEY) {
        window->SetFocusToItem(IDC_FILTER);
        return true;
    }
    if (key == 'O' && modifiers == MK_CONTROL_KEY) {
        plan.ChooseAndOpen();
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

void CVantrelDlg::ShowChecks()
{
    listView.ShowHeaderBox();
    checkedCount = table.CheckedShown();
    ShowStatus();
}

void CVantrelDlg::ShowBoundText()
{
    // It also replaces a "Device list full" the counts leave.
    status.BindTextDue();
    ShowStatus();
}

void CVantrelDlg::ShowStatus()
{
    if (destroyed || !window)
        return;
    if (status.Deferred())
        return;
    WindowFacts facts = status.Facts();
    facts.sent = session.Change().SentCount();
    facts.toSend = session.Change().Total();
    facts.shown = ShownRowCount();
    facts.total = DeviceCount();
    facts.checked = table.CheckedShown();
    facts.maxDevices = session.settings.maxDevices;
    facts.droppedAnswers = pump.Dropped() + AnswersNotTaken();
    WindowStatus now = StatusOf(facts);
    // Only what changed is written: this runs for every device heard.
    const WindowStatus* was = status.Written();
    if (!was || was->status != now.status)
        window->SetDlgItemText(IDC_STATUS, now.status);
    if (!was || was->scanEnabled != now.scanEnabled)
        window->EnableDlgItem(IDC_SCAN, now.scanEnabled);
    if (!was || was->networkIsStop != now.networkIsStop)
        window->SetDlgItemText(IDC_NETWORK, LoadString(now.networkIsStop ? IDS_STOP : IDS_T_NETWORK));
    if (!was || was->networkEnabled != now.networkEnabled)
        window->EnableDlgItem(IDC_NETWORK, now.networkEnabled);
    status.Wrote(std::move(now));
}
