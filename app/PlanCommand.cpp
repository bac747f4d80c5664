// A plan file opened in the window (the row menu, Ctrl+O, `vantrel --plan FILE`): read and
// checked as `vantrel-cli apply` reads and checks it (a plan of MACs only numbered from a
// start address the user may give, as --sequential), shown before anything is sent (the
// plan's devices checked, each row's planned change in its Result), every finding in one
// box with one question, and sent through the window's one way of sending a change.

#include "PlanCommand.h"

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

void PlanCommand::ChooseAndOpen()
{
    const std::string file =
        dialog_.window->GetOpenFileName(LoadString(IDS_PLAN_CAPTION), LoadString(IDS_EXPORT_FILTER), u"*.csv;*.txt");
    if (!file.empty())
        Open(file);
}

void PlanCommand::OpenWhenSettled()
{
    if (!onStart.empty() && settle_.Start(dialog_.DeviceCount()))
        dialog_.window->SetTimer(CVantrelDlg::TIMER_PLAN, ScanSettle::TICK_MS);
}

void PlanCommand::OnTick()
{
    if (!settle_.Tick(dialog_.DeviceCount()))
        return;
    dialog_.window->KillTimer(CVantrelDlg::TIMER_PLAN);
    const std::string file = std::move(onStart);
    onStart.clear();
    Open(file);
}

void PlanCommand::Open(const std::string& file)
{
    const std::u16string shownName = WindowText(Utf16(file));
    if (dialog_.status.sending) {
        dialog_.MessageBox(LoadString(IDS_PLAN_WHILE_SENDING));
        return;
    }
    std::string text;
    switch (ReadFileBounded(file, MAX_PLAN_BYTES, text)) {
    case FileRead::Read: break;
    case FileRead::Unreadable: dialog_.MessageBox(FormatString(IDS_PLAN_UNREADABLE, {shownName})); return;
    case FileRead::TooLarge: dialog_.MessageBox(FormatString(IDS_PLAN_TOO_LARGE, {shownName})); return;
    }
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    if (!ParsePlan(text, lines, errors)) {
        std::vector<std::u16string> faults;
        for (const std::string& error : errors)
            faults.push_back(WindowText(Utf16(error)));
        dialog_.MessageBox(FormatString(IDS_PLAN_FAULTS, {shownName, ListedLines(faults)}));
        return;
    }

    // The plan's devices by MAC as the table holds them; those it does not are named and
    // left out.
    std::unordered_map<std::string, int> byMac;
    for (int device = 0; device < dialog_.DeviceCount(); ++device) {
        const DeviceRecord& record = dialog_.table.Record(device);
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
        dialog_.MessageBox(FormatString(IDS_PLAN_NO_DEVICE, {ListedLines(notes)}));
        return;
    }
    // MACs only: the user may number them from a start address, or keep their own.
    std::optional<std::string> start;
    if (std::none_of(listed.begin(), listed.end(), [](const PlanLine& line) { return AnyGiven(line.given); })) {
        CPlanStartDlg asked(dialog_.system);
        if (asked.DoModal(&dialog_) != IDOK)
            return;
        std::string typed = localtext::ToLocal8(asked.start);
        typed.erase(0, typed.find_first_not_of(' '));
        typed.erase(typed.find_last_not_of(' ') + 1);
        if (!typed.empty())
            start = typed;
    }
    Preview(listed, devices, std::move(notes), start);
}

void PlanCommand::Preview(const std::vector<PlanLine>& lines, const std::vector<int>& devices,
                          std::vector<std::u16string> notes, const std::optional<std::string>& start)
{
    // Exactly the plan's devices checked, and shown: what is checked is what is sent.
    bool hidden = false;
    for (int device : devices)
        hidden = hidden || dialog_.table.Row(device).shownAt < 0;
    if (hidden) {
        dialog_.window->SetDlgItemText(IDC_FILTER, u"");
        dialog_.OnFilterChanged();
    }
    dialog_.listView.ShowChecks(dialog_.table.SetShownChecked(false));
    std::vector<int> checked;
    for (int device : devices)
        if (dialog_.table.SetChecked(device, true))
            checked.push_back(device);
    dialog_.listView.ShowChecks(checked);
    dialog_.ShowChecks();

    // The typed login, as the Network command takes it into the checked rows' records.
    if (!dialog_.CopyCredentialsToChecked())
        return;
    Login login;
    const DeviceRecord& first = dialog_.table.Record(devices.front());
    login.user = std::string(localtext::ReadField(first.userId, sizeof first.userId));
    login.password = std::string(localtext::ReadField(first.password, sizeof first.password));
    std::vector<DeviceRecord> found;
    found.reserve(devices.size());
    for (int device : devices)
        found.push_back(dialog_.table.Record(device));
    ChangeBuild build = BuildChanges(lines, {}, start, found, login);
    WipeLogin(login);
    for (DeviceRecord& record : found)
        WipeLogin(record);

    std::optional<OwnAddress> own;
    for (std::size_t i = 0; i < dialog_.interfaces.size() && !own; ++i)
        if (std::u16string_view(dialog_.interfaces.at(i)->ipText) == std::u16string_view(dialog_.selectedIp))
            own = OwnAddressOf(dialog_.interfaces.at(i)->ipText, dialog_.interfaces.at(i)->label);
    const std::vector<PlanFinding> findings =
        CheckPlan(build.requests, dialog_.table.KeptAddresses(), {own, build.refusedFields, build.keptFields});

    for (std::size_t k = 0; k < build.requests.size(); ++k) {
        const std::u16string planned = PlannedText(build.requests[k]);
        dialog_.SetResult(devices[k], planned, planned);   // the tip holds it whole where the column is narrow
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
        dialog_.MessageBox(FormatString(IDS_PLAN_NOTHING_SENT, {ListedLines(notes)}));
    } else {
        std::u16string question = notes.empty() ? std::u16string() : ListedLines(notes) + u"\n\n";
        question += count == 1 ? std::u16string(LoadString(IDS_PLAN_SEND_ONE))
                               : FormatString(IDS_PLAN_SEND_MANY, {DecimalText(static_cast<int64_t>(count))});
        send = dialog_.window->MessageBoxYesNo(question, APPLICATION_NAME);
    }
    // While the box was open the table may have been emptied (another interface): a row
    // that no longer holds its device is sent nothing.
    for (std::size_t k = 0; send && k < devices.size(); ++k)
        send = devices[k] < dialog_.DeviceCount()
            && MacOf(dialog_.table.Record(devices[k])) == MacOf(build.requests[k].device);
    if (send) {
        dialog_.SendChangePlan(build.requests, devices);
    } else {
        // Nothing goes out: no row says it was planned.
        for (int device : devices)
            if (device < dialog_.DeviceCount())
                dialog_.SetResult(device, u"");
        dialog_.session.ForgetLoginWhenSent();
    }
    WipeLogins(build.requests);   // the engine has its own copies now
}
