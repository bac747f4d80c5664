// The Network command of the main window: the typed login goes into the checked rows'
// records and the Network dialog runs modally; once it sends, the Result column shows the
// change, and when the change has settled a probe brings the devices' new settings.

#include "CVantrelDlg.h"

#include "ApplyChecks.h"
#include "CDialogSetNetwork.h"
#include "ChangeLog.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "LocalText.h"
#include "Secrets.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

namespace {

constexpr std::size_t LOGIN_CHARACTERS = 31;   // the login boxes are read this far and no further
constexpr unsigned REPLY_CHECK_MS = 500;       // how often overdue replies are looked for

}   // namespace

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
    dialog.devices = &table;
    dialog.engine = engine.get();
    dialog.changes = &changes;
    for (std::size_t i = 0; i < interfaces.size() && !dialog.ownAddress; ++i)
        if (std::u16string_view(interfaces.at(i)->ipText) == std::u16string_view(selectedIp))
            dialog.ownAddress = OwnAddressOf(interfaces.at(i)->ipText, interfaces.at(i)->label);
    dialog.planSent = [this](const ChangePlan& plan, const std::vector<int>& rows,
                             const std::vector<int>& resultsChanged) { NoteChangeQueued(plan, rows, resultsChanged); };
    dialog.DoModal(this);
    settingsDialog = nullptr;
    AfterChangeQueued();
}

void CVantrelDlg::SendChangePlan(const ChangePlan& plan, const std::vector<int>& devices)
{
    // The last change's results stay until this one is on its way.
    NoteChangeQueued(plan, devices, MarkSending(&table, devices));
    QueueChangePlan(system, engine.get(), &changes, plan, devices);
    AfterChangeQueued();
}

void CVantrelDlg::NoteChangeQueued(const ChangePlan& plan, const std::vector<int>& devices,
                                   const std::vector<int>& resultsChanged)
{
    if (listView.ShowResults(resultsChanged))
        ShowChecks();
    changeInterface = selectedIp;
    changeLogRefusalShown = false;
    for (std::size_t k = 0; k < plan.size() && k < devices.size(); ++k) {
        ChangeRequest& kept = sentRequests[devices[k]] = plan[k];
        WipeLogin(kept.device);   // the log records no login
        WipeLogin(kept.settings);
    }
}

void CVantrelDlg::AfterChangeQueued()
{
    if (!destroyed && changes.Sending()) {
        probeWhenSettled = true;
        ShowSendingState(true);
    }
    ForgetLoginWhenSent();
}

void CVantrelDlg::ForgetLoginWhenSent()
{
    // The engine keeps what it still has to send; once it has sent it, the login the rows'
    // records got for the change is of no more use and is not left lying in memory.
    if (changes.Sending())
        return;
    for (int device = 0; device < DeviceCount(); ++device)
        WipeLogin(table.Record(device));
    secretHeld.reset();
}

void CVantrelDlg::OnChangeSent(intptr_t outcome)
{
    const bool left = outcome == 1;
    const ChangeTracker::SentRequest sent = changes.Sent(left, ChangeTracker::Clock::now());
    const int device = sent.row;
    if (device < 0)
        return;   // a request of a change that was stopped or whose rows are gone
    if (!left) {
        SetResult(device, NotSentText(), NotSentReason(outcome));
        RecordOutcome(device, NotSentText(outcome));
    } else if (sent.reply) {
        ShowReply(device, *sent.reply);   // it overtook this notice
    } else {
        window->SetTimer(TIMER_REPLIES, REPLY_CHECK_MS);
    }
    if (changes.Sending())
        ShowStatus();
    else
        ShowSendingState(false);
    ForgetLoginWhenSent();
    ProbeWhenSettled();
}

void CVantrelDlg::OnStopSending()
{
    const int removed = engine ? engine->CancelChangeRequests() : 0;
    const std::vector<int> stopped = changes.Cancel(static_cast<std::size_t>(removed));
    SetResults(stopped, NotSentText(), LoadString(IDS_STOPPED_BEFORE_TURN));
    for (int device : stopped)
        RecordOutcome(device, LoadString(IDS_NOT_SENT_STOPPED));
    ShowSendingState(false);
    ForgetLoginWhenSent();
    ProbeWhenSettled();
}

void CVantrelDlg::OnTimer(unsigned timerId)
{
    if (timerId == TIMER_DRAIN) {
        DrainPass();
        return;
    }
    if (timerId == TIMER_PLAN) {
        OnPlanTick();
        return;
    }
    if (timerId != TIMER_REPLIES)
        return;
    const std::vector<int> overdue = changes.Overdue(ChangeTracker::Clock::now(), replyTimeout);
    SetResults(overdue, NoReplyText());
    for (int device : overdue)
        RecordOutcome(device, NoReplyText());
    if (!changes.Watching())
        window->KillTimer(TIMER_REPLIES);
    ProbeWhenSettled();
}

void CVantrelDlg::RecordOutcome(int device, std::u16string_view result)
{
    const auto sent = sentRequests.find(device);
    if (sent == sentRequests.end())
        return;
    if (AppendChangeLog(changeLogFile,
                        {std::chrono::system_clock::now(), changeInterface, sent->second, std::u16string(result)})
        || changeLogRefusalShown || changeLogFile.empty() || NotAChangeLog(changeLogFile).empty())
        return;
    // Something other than a file stands at the log's name (a FIFO, say): it was refused
    // without waiting, and the user hears so once for the change.
    changeLogRefusalShown = true;
    std::u16string file;
    utf8::ToUtf16(changeLogFile, file);
    MessageBox(FormatString(IDS_CHANGE_LOG_NOT_A_FILE, {file}));
}

void CVantrelDlg::ProbeWhenSettled()
{
    // Every request has had its reply or its timeout: the devices that took their new
    // settings announce them to one probe, and their rows (found by MAC) show them.
    if (!probeWhenSettled || changes.Sending() || changes.Watching())
        return;
    probeWhenSettled = false;
    if (bound)
        OnScan();
}

void CVantrelDlg::ShowSendingState(bool sending)
{
    sendingShown = sending;
    // The bind text comes back by itself once the progress goes; a full-list notice said
    // beside the progress stays until a probe's bind text replaces it.
    ShowStatus();
}

int CVantrelDlg::CopyCredentialsToChecked()
{
    if (!secretHeld)
        secretHeld.emplace();   // until the login is wiped again, the process writes no dump
    std::u16string typedUser = window->GetDlgItemText(IDC_USER_ID);
    std::u16string typedPassword = window->GetDlgItemText(IDC_PASSWORD);
    std::string userId = LeadingUnits8(typedUser, LOGIN_CHARACTERS);
    std::string password = LeadingUnits8(typedPassword, LOGIN_CHARACTERS);
    WipeSecret(typedUser);
    WipeSecret(typedPassword);

    // A login cut short is a wrong login on every device it is sent to, so one that does
    // not fit its field is refused rather than cut.
    const bool userFits = userId.size() <= LOGIN_TEXT_BYTES;
    const bool passwordFits = password.size() <= LOGIN_TEXT_BYTES;

    bool sawChecked = false;
    for (int r = 0; userFits && passwordFits && r < ShownRowCount(); ++r) {
        const int device = DeviceOfRow(r);
        if (!table.Row(device).checked)
            continue;
        DeviceRecord& record = table.Record(device);
        localtext::WriteField(record.userId, sizeof record.userId, userId);
        localtext::WriteField(record.password, sizeof record.password, password);
        sawChecked = true;
    }
    WipeSecret(userId);
    WipeSecret(password);

    if (!userFits || !passwordFits) {
        MessageBox(FormatString(IDS_LOGIN_TOO_LONG,
                                {LoadString(userFits ? IDS_PASSWORD : IDS_USER_ID), DecimalText(LOGIN_TEXT_BYTES)}));
    }
    return sawChecked ? 1 : 0;
}
