// The Network command of the main window: when the checked rows are ones the last change
// did not get through to, the user may send them that change again; otherwise the typed
// login goes into the checked rows' records and the Network dialog runs modally. Once a
// change is sent, the Result column shows it, and when it has settled a probe brings the
// devices' new settings.

#include "CVantrelDlg.h"

#include "ApplyChecks.h"
#include "CDialogSetNetwork.h"
#include "ChangeLog.h"
#include "ChangeRun.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "LocalText.h"
#include "Protocol.h"
#include "Secrets.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::size_t LOGIN_CHARACTERS = 31;   // the login boxes are read this far and no further
constexpr unsigned REPLY_CHECK_MS = 500;       // how often overdue replies are looked for

}   // namespace

void CVantrelDlg::OnNetwork()
{
    if (status.sending) {   // the button reads "Stop"
        OnStopSending();
        return;
    }
    // Checked rows the last change did not get through to (say, filtered to "Not sent"
    // after Stop) may want that change again rather than new settings.
    if (const std::vector<int> again = session.CheckedRowsToRetry(); !again.empty() && engine) {
        const BoxAnswer answer = window->MessageBoxYesNoCancel(
            FormatString(IDS_RETRY_QUESTION, {DecimalText(static_cast<int64_t>(again.size()))}), APPLICATION_NAME);
        if (answer == BoxAnswer::Yes)
            RetryChange(again);
        if (answer != BoxAnswer::No)
            return;
    }
    if (!CopyCredentialsToChecked())
        return;

    CDialogSetNetwork dialog(system);
    settingsDialog = &dialog;
    dialog.devices = &table;
    if (const InterfaceRecord* chosen = choice.Chosen())
        dialog.ownAddress = OwnAddressOf(chosen->ipText, chosen->label);
    // The dialog's plan goes to the session's change run: with no engine, nothing is sent
    // and the rows keep "Sending...".
    dialog.planSent = [this](const ChangePlan& plan, const std::vector<int>& rows,
                             const std::vector<int>& resultsChanged) {
        if (listView.ShowResults(resultsChanged))
            ShowChecks();
        session.SendPlan(plan, rows);
    };
    dialog.DoModal(this);
    settingsDialog = nullptr;
    AfterChangeQueued();
}

void CVantrelDlg::SendChangePlan(const ChangePlan& plan, const std::vector<int>& devices)
{
    // The last change's results stay until this one is on its way.
    if (listView.ShowResults(MarkSending(&table, devices)))
        ShowChecks();
    {
        CWaitCursor busy(system);
        session.SendPlan(plan, devices);
    }
    AfterChangeQueued();
}

void CVantrelDlg::AfterChangeQueued()
{
    if (!destroyed && session.Change().Sending())
        ShowSendingState(true);
    if (!destroyed)
        AfterChangeStep();   // requests the engine could not queue have settled already
    session.ForgetLoginWhenSent();
}

void CVantrelDlg::OnChangeSent(intptr_t outcome)
{
    session.OnNotice(SCAN_MSG_SENT, outcome);
    AfterChangeStep();
}

void CVantrelDlg::ShowOutcome(const RunOutcome& outcome)
{
    if (destroyed || !window)
        return;   // the change log has it; there is no table to show it in
    switch (outcome.kind) {
    case RunOutcome::Kind::Queued:
    case RunOutcome::Kind::Sent: break;   // the row reads "Sending..." already
    case RunOutcome::Kind::Replied:
    case RunOutcome::Kind::LateReply:
        SetResult(outcome.row, outcome.result, outcome.reason);
        if (outcome.succeeded && outcome.row >= 0 && outcome.row < DeviceCount())
            table.Record(outcome.row).shown = 0;   // the next announcement rewrites the row
        break;
    case RunOutcome::Kind::NotSent:
    case RunOutcome::Kind::NoReply: SetResult(outcome.row, outcome.result, outcome.reason); break;
    }
    const std::string& logFile = session.Change().LogFile();
    if (!outcome.firstRefusal || logFile.empty() || NotAChangeLog(logFile).empty())
        return;
    // Something other than a file stands at the log's name (a FIFO, say): it was refused
    // without waiting, and the user hears so once for the change.
    std::u16string file;
    utf8::ToUtf16(logFile, file);
    MessageBox(FormatString(IDS_CHANGE_LOG_NOT_A_FILE, {file}));
}

void CVantrelDlg::AfterChangeStep()
{
    const ChangeRun& change = session.Change();
    if (change.Watching())
        window->SetTimer(TIMER_REPLIES, REPLY_CHECK_MS);
    else
        window->KillTimer(TIMER_REPLIES);
    if (change.Sending())
        ShowStatus();
    else if (status.sending)
        ShowSendingState(false);
    session.ForgetLoginWhenSent();
    ProbeWhenSettled();
}

void CVantrelDlg::OnStopSending()
{
    ShowResultsOnce([this] { session.StopChange(); });
    ShowSendingState(false);
    AfterChangeStep();
}

void CVantrelDlg::OnTimer(unsigned timerId)
{
    if (timerId == TIMER_DRAIN) {
        DrainPass();
        return;
    }
    if (timerId == TIMER_PLAN) {
        plan.OnTick();
        return;
    }
    if (timerId == TIMER_REPROBE) {
        window->KillTimer(TIMER_REPROBE);
        // The same probe to the same target: the status line still names it.
        if (engine && lostAnswers.TakeRepeat(AnswersNotTaken()))
            engine->RepeatProbe();
        return;
    }
    if (timerId != TIMER_REPLIES)
        return;
    ShowResultsOnce([this] { session.Change().Tick(); });
    AfterChangeStep();
}

void CVantrelDlg::ProbeWhenSettled()
{
    // Every request has had its reply or its timeout: the devices that took their new
    // settings announce them to one probe, and their rows (found by MAC) show them.
    if (session.Change().TakeProbeDue() && status.bound)
        OnScan();
}

void CVantrelDlg::ShowSendingState(bool sending)
{
    status.sending = sending;
    // The bind text comes back by itself once the progress goes; a full-list notice said
    // beside the progress stays until a probe's bind text replaces it.
    ShowStatus();
}

bool CVantrelDlg::ReadTypedLogin(Login& login)
{
    std::u16string typedUser = window->GetDlgItemText(IDC_USER_ID);
    std::u16string typedPassword = window->GetDlgItemText(IDC_PASSWORD);
    login.user = LeadingUnits8(typedUser, LOGIN_CHARACTERS);
    login.password = LeadingUnits8(typedPassword, LOGIN_CHARACTERS);
    WipeSecret(typedUser);
    WipeSecret(typedPassword);

    // A login cut short is a wrong login on every device it is sent to, so one that does
    // not fit its field is refused rather than cut.
    const bool userFits = login.user.size() <= LOGIN_TEXT_BYTES;
    const bool passwordFits = login.password.size() <= LOGIN_TEXT_BYTES;
    if (userFits && passwordFits)
        return true;
    WipeLogin(login);
    MessageBox(FormatString(IDS_LOGIN_TOO_LONG,
                            {LoadString(userFits ? IDS_PASSWORD : IDS_USER_ID), DecimalText(LOGIN_TEXT_BYTES)}));
    return false;
}

int CVantrelDlg::CopyCredentialsToChecked()
{
    session.HoldLogin();   // until the login is wiped again, the process writes no dump
    Login login;
    if (!ReadTypedLogin(login))
        return 0;
    const bool sawChecked = session.GiveLoginToChecked(login);
    WipeLogin(login);
    return sawChecked ? 1 : 0;
}

void CVantrelDlg::OnRetryChange() { RetryChange(session.RowsToRetry()); }

void CVantrelDlg::RetryChange(const std::vector<int>& chosen)
{
    // Only those the last change has still not reached: a late reply may have come while
    // the menu or the question was open.
    const std::vector<int> unfinished = session.RowsToRetry();
    std::vector<int> rows;
    std::set_intersection(chosen.begin(), chosen.end(), unfinished.begin(), unfinished.end(), std::back_inserter(rows));
    if (status.sending || rows.empty() || !engine)
        return;
    session.HoldLogin();
    Login login;
    if (!ReadTypedLogin(login))
        return;
    ChangePlan plan = session.Change().PlanAgain(rows, login);
    WipeLogin(login);
    // The rows it goes to are the checked ones now: their replies are the change's.
    std::vector<int> changed;
    for (int device : rows)
        if (table.SetChecked(device, true))
            changed.push_back(device);
    listView.ShowChecks(changed);
    ShowChecks();
    for (int device : rows)
        SetResult(device, LoadString(IDS_SENDING_CELL));
    session.SendPlan(plan, rows);
    WipeLogins(plan);   // the engine has its own copies now
    if (session.Change().Sending())
        ShowSendingState(true);
    AfterChangeStep();
}
