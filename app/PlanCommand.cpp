// A plan file opened in the window (the row menu, Ctrl+O, `vantrel --plan FILE`): read and
// checked as `vantrel-cli apply` reads and checks it (a plan of MACs only numbered from a
// start address the user may give, as --sequential), shown before anything is sent (the
// plan's devices checked, each row's planned change in its Result), every finding in one
// box with one question, and sent through the window's one way of sending a change.

#include "CVantrelDlg.h"

#include "ApplyPlan.h"
#include "BoundedFile.h"
#include "CPlanStartDlg.h"
#include "FieldText.h"
#include "LocalText.h"
#include "MacText.h"
#include "NeutralText.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    utf8::ToUtf16(text, out);
    return out;
}

// What the request changes, for the row's Result while the plan is previewed.
std::u16string PlannedText(const ChangeRequest& request)
{
    const std::vector<SettingChange> changes = ChangedSettings(request);
    if (changes.empty())
        return std::u16string(LoadString(IDS_PLAN_NO_CHANGE_CELL));
    std::u16string text;
    for (const SettingChange& change : changes)
        text += (text.empty() ? u"" : u"; ") + Utf16(change.name) + u" " + WindowText(change.before) + u" \u2192 "
              + WindowText(change.after);
    return FormatString(IDS_PLAN_PLANNED_CELL, {text});
}

}   // namespace

void CVantrelDlg::OnApplyPlanFile()
{
    const std::string file =
        window->GetOpenFileName(LoadString(IDS_PLAN_CAPTION), LoadString(IDS_EXPORT_FILTER), u"*.csv;*.txt");
    if (!file.empty())
        OpenPlan(file);
}

void CVantrelDlg::OpenPlanWhenSettled()
{
    if (!planOnStart.empty() && planSettle.Start(DeviceCount()))
        window->SetTimer(TIMER_PLAN, ScanSettle::TICK_MS);
}

void CVantrelDlg::OnPlanTick()
{
    if (!planSettle.Tick(DeviceCount()))
        return;
    window->KillTimer(TIMER_PLAN);
    const std::string file = std::move(planOnStart);
    planOnStart.clear();
    OpenPlan(file);
}

void CVantrelDlg::OpenPlan(const std::string& file)
{
    const std::u16string shownName = WindowText(Utf16(file));
    if (sendingShown) {
        MessageBox(LoadString(IDS_PLAN_WHILE_SENDING));
        return;
    }
    std::string text;
    switch (ReadFileBounded(file, MAX_PLAN_BYTES, text)) {
    case FileRead::Read: break;
    case FileRead::Unreadable: MessageBox(FormatString(IDS_PLAN_UNREADABLE, {shownName})); return;
    case FileRead::TooLarge: MessageBox(FormatString(IDS_PLAN_TOO_LARGE, {shownName})); return;
    }
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    if (!ParsePlan(text, lines, errors)) {
        std::vector<std::u16string> faults;
        for (const std::string& error : errors)
            faults.push_back(WindowText(Utf16(error)));
        MessageBox(FormatString(IDS_PLAN_FAULTS, {shownName, ListedLines(faults)}));
        return;
    }

    // The plan's devices by MAC as the table holds them; those it does not are named and
    // left out.
    std::unordered_map<std::string, int> byMac;
    for (int device = 0; device < DeviceCount(); ++device) {
        const DeviceRecord& record = table.Record(device);
        byMac.try_emplace(MacKey(localtext::ReadField(record.mac, sizeof record.mac)), device);
    }
    std::vector<PlanLine> listed;
    std::vector<int> devices;
    std::vector<std::u16string> notes;
    for (PlanLine& line : lines) {
        const auto found = byMac.find(MacKey(line.mac));
        if (found == byMac.end()) {
            notes.push_back(FormatString(IDS_PLAN_NOT_LISTED, {WindowText(Utf16(line.mac))}));
            continue;
        }
        devices.push_back(found->second);
        listed.push_back(std::move(line));
    }
    if (devices.empty()) {
        MessageBox(FormatString(IDS_PLAN_NO_DEVICE, {ListedLines(notes)}));
        return;
    }
    // MACs only: the user may number them from a start address, or keep their own.
    std::optional<std::string> start;
    if (std::none_of(listed.begin(), listed.end(), [](const PlanLine& line) { return AnyGiven(line.given); })) {
        CPlanStartDlg asked(system);
        if (asked.DoModal(this) != IDOK)
            return;
        std::string typed = localtext::ToLocal8(asked.start);
        typed.erase(0, typed.find_first_not_of(' '));
        typed.erase(typed.find_last_not_of(' ') + 1);
        if (!typed.empty())
            start = typed;
    }
    PreviewPlan(listed, devices, std::move(notes), start);
}

void CVantrelDlg::PreviewPlan(const std::vector<PlanLine>& lines, const std::vector<int>& devices,
                              std::vector<std::u16string> notes, const std::optional<std::string>& start)
{
    // Exactly the plan's devices checked, and shown: what is checked is what is sent.
    bool hidden = false;
    for (int device : devices)
        hidden = hidden || table.Row(device).shownAt < 0;
    if (hidden) {
        window->SetDlgItemText(IDC_FILTER, u"");
        OnFilterChanged();
    }
    listView.ShowChecks(table.SetShownChecked(false));
    std::vector<int> checked;
    for (int device : devices)
        if (table.SetChecked(device, true))
            checked.push_back(device);
    listView.ShowChecks(checked);
    ShowChecks();

    // The typed login, as the Network command takes it into the checked rows' records.
    if (!CopyCredentialsToChecked())
        return;
    Login login;
    const DeviceRecord& first = table.Record(devices.front());
    login.user = std::string(localtext::ReadField(first.userId, sizeof first.userId));
    login.password = std::string(localtext::ReadField(first.password, sizeof first.password));
    std::vector<DeviceRecord> found;
    found.reserve(devices.size());
    for (int device : devices)
        found.push_back(table.Record(device));
    ChangeBuild build = BuildChanges(lines, {}, start, found, login);
    WipeLogin(login);
    for (DeviceRecord& record : found)
        WipeLogin(record);

    std::optional<OwnAddress> own;
    for (std::size_t i = 0; i < interfaces.size() && !own; ++i)
        if (std::u16string_view(interfaces.at(i)->ipText) == std::u16string_view(selectedIp))
            own = OwnAddressOf(interfaces.at(i)->ipText, interfaces.at(i)->label);
    const std::vector<PlanFinding> findings =
        CheckPlan(build.requests, table.KeptAddresses(), {own, build.refusedFields});

    for (std::size_t k = 0; k < build.requests.size(); ++k) {
        const std::u16string planned = PlannedText(build.requests[k]);
        SetResult(devices[k], planned, planned);   // the tip holds it whole where the column is narrow
    }

    // Every refusal and warning in one round, then the one question.
    bool refused = !build.refusals.empty();
    for (const std::string& refusal : build.refusals)
        notes.push_back(WindowText(Utf16(refusal)));
    for (const PlanFinding& finding : findings) {
        refused = refused || IsRefusal(finding.fault);
        notes.push_back(finding.message);
    }
    const std::size_t count = build.requests.size();
    bool send = false;
    if (refused) {
        MessageBox(FormatString(IDS_PLAN_NOTHING_SENT, {ListedLines(notes)}));
    } else {
        std::u16string question = notes.empty() ? std::u16string() : ListedLines(notes) + u"\n\n";
        question += count == 1 ? std::u16string(LoadString(IDS_PLAN_SEND_ONE))
                               : FormatString(IDS_PLAN_SEND_MANY, {DecimalText(static_cast<int64_t>(count))});
        send = window->MessageBoxYesNo(question, APPLICATION_NAME);
    }
    // While the box was open the table may have been emptied (another interface): a row
    // that no longer holds its device is sent nothing.
    for (std::size_t k = 0; send && k < devices.size(); ++k)
        send = devices[k] < DeviceCount() && MacOf(table.Record(devices[k])) == MacOf(build.requests[k].device);
    if (send) {
        SendChangePlan(build.requests, devices);
    } else {
        // Nothing goes out: no row says it was planned.
        for (int device : devices)
            if (device < DeviceCount())
                SetResult(device, u"");
        session.ForgetLoginWhenSent();
    }
    WipeLogins(build.requests);   // the engine has its own copies now
}
