// The Network command of the main window: the typed login goes into the checked rows'
// records, the Result column is emptied, and the Network dialog runs modally.

#include "CVantrelDlg.h"

#include "ApplyChecks.h"
#include "CDialogSetNetwork.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "LocalText.h"

namespace {

constexpr std::size_t LOGIN_CHARACTERS = 31;   // the login boxes are read this far and no further
constexpr unsigned REPLY_CHECK_MS = 500;       // how often overdue replies are looked for

}  // namespace

void CVantrelDlg::OnNetwork()
{
    if (sendingShown) {   // the button reads "Stop"
        OnStopSending();
        return;
    }
    if (!CopyCredentialsToChecked())
        return;

    CDialogSetNetwork dialog(system);
    settingsDialog = &dialog;
    dialog.checkList = &deviceList;
    dialog.engine = engine.get();
    dialog.changes = &changes;
    dialog.rowKey = [this](int listRow) { return DeviceOfRow(listRow); };
    dialog.rangeClashes = [this](uint32_t first, int count) { return RangeClashes(first, count); };
    dialog.DoModal(this);
    settingsDialog = nullptr;
    if (!destroyed && changes.Sending())
        ShowSendingState(true);
}

void CVantrelDlg::OnChangeSent(bool left)
{
    const int device = changes.Sent(left, ChangeTracker::Clock::now());
    if (device < 0)
        return;   // a request of a change that was stopped or whose rows are gone
    if (!left)
        SetResult(device, u"");   // ERR_SEND has said why
    else
        window->SetTimer(TIMER_REPLIES, REPLY_CHECK_MS);
    if (changes.Sending())
        ShowSendingProgress();
    else
        ShowSendingState(false);
}

void CVantrelDlg::OnStopSending()
{
    const int removed = engine ? engine->CancelChangeRequests() : 0;
    for (int device : changes.Cancel(static_cast<std::size_t>(removed)))
        SetResult(device, u"");
    ShowSendingState(false);
}

void CVantrelDlg::OnTimer(unsigned timerId)
{
    if (timerId == TIMER_DRAIN) {
        DrainPass();
        return;
    }
    if (timerId != TIMER_REPLIES)
        return;
    for (int device : changes.Overdue(ChangeTracker::Clock::now(), replyTimeout))
        SetResult(device, NO_REPLY_TEXT);
    if (!changes.Watching())
        window->KillTimer(TIMER_REPLIES);
}

void CVantrelDlg::ShowSendingState(bool sending)
{
    sendingShown = sending;
    window->EnableDlgItem(IDC_SCAN, !sending && bound);
    window->SetDlgItemText(IDC_NETWORK, sending ? u"Stop" : u"Network");
    window->EnableDlgItem(IDC_NETWORK, sending || checkedCount != 0);
    if (sending)
        ShowSendingProgress();
    else
        ShowBoundText();
}

void CVantrelDlg::ShowSendingProgress()
{
    if (sendingShown)
        window->SetDlgItemText(IDC_STATUS, u"Sending " + DecimalText(static_cast<int64_t>(changes.SentCount())) + u" / "
                                               + DecimalText(static_cast<int64_t>(changes.Total())));
}

int CVantrelDlg::CopyCredentialsToChecked()
{
    const std::string userId = LeadingUnits8(window->GetDlgItemText(IDC_USER_ID), LOGIN_CHARACTERS);
    const std::string password = LeadingUnits8(window->GetDlgItemText(IDC_PASSWORD), LOGIN_CHARACTERS);

    // A login cut short is a wrong login on every device it is sent to, so one that does
    // not fit its field is refused rather than cut.
    const bool userFits = userId.size() <= LOGIN_TEXT_BYTES;
    const bool passwordFits = password.size() <= LOGIN_TEXT_BYTES;

    bool sawChecked = false;
    for (int i = 0; userFits && passwordFits && i < deviceList.GetItemCount(); ++i) {
        if (!deviceList.GetCheck(i))
            continue;
        DeviceRecord* record = deviceList.GetItemData(i);
        if (!record)
            continue;
        localtext::WriteField(record->userId, sizeof record->userId, userId);
        localtext::WriteField(record->password, sizeof record->password, password);
        sawChecked = true;
    }

    ClearResultColumn();

    if (!userFits || !passwordFits) {
        MessageBox(u"The " + std::u16string(userFits ? u"Password" : u"User ID")
                   + u" is too long for the devices: it may take at most " + DecimalText(LOGIN_TEXT_BYTES)
                   + u" bytes, and each character outside plain ASCII takes two to four.");
    }
    return sawChecked ? 1 : 0;
}

void CVantrelDlg::ClearResultColumn()
{
    for (int device = 0; device < DeviceCount(); ++device)
        SetResult(device, u"");
    deviceList.RedrawWindow();   // at once, not at the next paint cycle
}
