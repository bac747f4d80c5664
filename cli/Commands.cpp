#include "Commands.h"

#include "ApplyPlan.h"
#include "BoundedRead.h"
#include "ChangeLog.h"
#include "ChangeLogReader.h"
#include "ChangePlan.h"
#include "ChangeRun.h"
#include "ChangeSummary.h"
#include "DeviceTexts.h"
#include "CliOptions.h"
#include "ConsoleSystem.h"
#include "CsvWriter.h"
#include "DottedAddress.h"
#include "EngineSession.h"
#include "LocalText.h"
#include "Protocol.h"
#include "Login.h"
#include "NeutralText.h"
#include "Progress.h"
#include "PlanFormat.h"
#include "RecordFormat.h"
#include "ScanCommand.h"
#include "Secrets.h"
#include "Session.h"
#include "SettingsFile.h"
#include "Utf8.h"

#include <iostream>
#include <map>
#include <numeric>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr auto BIND_TIMEOUT = std::chrono::seconds(5);
constexpr auto OVERDUE_LOOK = std::chrono::milliseconds(100);   // how often overdue replies are looked for

int Fail(int status, const std::string& message)
{
    std::cerr << "vantrel-cli: " << message << '\n';
    return status;
}

// A command's result on standard output, after the byte-order mark when --bom asks for it.
void WriteResult(const Sheet& sheet, const CliOptions& options)
{
    if (options.bom)
        std::cout << UTF8_BOM;
    WriteSheet(std::cout, sheet, options.format);
}

std::string SettingsFile() { return ChooseSettingsFile(console::ProgramFolder()); }

int Interfaces(const CliOptions& options)
{
    InterfaceList list;
    if (!list.Enumerate())
        return Fail(EXIT_SETUP, "the system's adapter list cannot be read");
    WriteResult(InterfaceSheet(list), options);
    return EXIT_ALL_DONE;
}

// Starts the engine on the chosen interface, the session's settings read (into `notes`:
// what was wrong with them); the exit status when it cannot.
int StartSession(const CliOptions& options, InterfaceList& list, EngineSession& session)
{
    session.Shared().settings.changeLogFile = ChangeLogFile();
    for (const std::string& note : session.Shared().ReadSettings(SettingsFile()))
        std::cerr << "vantrel-cli: " << note << '\n';
    if (!list.Enumerate())
        return Fail(EXIT_SETUP, "the system's adapter list cannot be read");
    const InterfaceRecord* chosen = ChooseInterface(list, options.interfaceName);
    if (!chosen) {
        return options.interfaceName.empty() ? Fail(EXIT_SETUP, "no usable interface")
                                             : Fail(EXIT_SETUP, "no usable interface " + options.interfaceName
                                                                    + " (see 'vantrel-cli interfaces' for the names)");
    }
    std::string error;
    if (!session.Start(*chosen, BIND_TIMEOUT, error))
        return Fail(EXIT_SETUP, error);
    return EXIT_ALL_DONE;
}

int Scan(const CliOptions& options)
{
    InterfaceList list;
    EngineSession session;
    if (const int status = StartSession(options, list, session))
        return status;
    const std::vector<DeviceRecord> devices =
        ScanDevices(session, options.wait, {}, session.Shared().settings.maxDevices);
    const InterfaceRecord& from = *ChooseInterface(list, options.interfaceName);
    if (options.asBuilt) {
        // The session's model holds the devices scanned, marked as the window marks them.
        Session& shared = session.Shared();
        shared.Devices().SetSubnet(SubnetOf(from.ipText, from.maskText));
        WriteResult(AsBuiltSheet(shared.Devices(), shared.LoggedChanges()), options);
    } else {
        WriteResult(DeviceSheet(devices, SubnetOf(from.ipText, from.maskText)), options);
    }
    if (devices.empty())
        std::cerr << "vantrel-cli: no device answered: check the interface (--interface) and that the firewall "
                     "lets UDP port 8911 in\n";
    return EXIT_ALL_DONE;
}

// The addresses of the devices the scan found that the change leaves alone.
std::vector<KeptAddress> KeptAddresses(const std::vector<DeviceRecord>& found, const ChangePlan& plan)
{
    std::unordered_set<std::string> changed;
    changed.reserve(plan.size());
    for (const ChangeRequest& request : plan)
        changed.insert(MacOf(request.device));
    std::vector<KeptAddress> kept;
    for (const DeviceRecord& device : found) {
        const std::string mac = MacOf(device);
        if (changed.contains(mac))
            continue;
        if (const auto address = DottedNumber(localtext::ReadField(device.ipAddress, sizeof device.ipAddress))) {
            KeptAddress& k = kept.emplace_back(KeptAddress{*address, {}});
            localtext::FromLocal8(mac, k.mac);
        }
    }
    return kept;
}

// By static address, the MACs of the plan's devices that would get it, in plan order.
std::map<uint32_t, std::string> DevicesByAddress(const ChangePlan& plan)
{
    std::map<uint32_t, std::string> macs;
    for (const ChangeRequest& request : plan) {
        if (request.settings.addressMode != 1)
            continue;
        if (const auto address = DottedNumber(localtext::ReadField(request.settings.ipAddress, 20))) {
            std::string& those = macs[*address];
            those += (those.empty() ? "" : ", ") + FieldUtf8(request.device.mac);
        }
    }
    return macs;
}

// Where the change log is, on stderr, or why it was not written.
void TellRecord(bool recorded)
{
    const std::string file = ChangeLogFile();
    if (recorded)
        std::cerr << "vantrel-cli: recorded in " << file << '\n';
    else if (const std::string kind = file.empty() ? std::string() : NotAChangeLog(file); !kind.empty())
        std::cerr << "vantrel-cli: the change log " << file << " is " << kind
                  << ", not a regular file, and was not written; the change was made all the same\n";
    else
        std::cerr << "vantrel-cli: the change log "
                  << (file.empty() ? std::string("has no folder") : file + " cannot be written")
                  << "; the change was made all the same\n";
}

OutcomeStatus StatusOf(const RunOutcome& outcome)
{
    switch (outcome.kind) {
    case RunOutcome::Kind::NotSent: return OutcomeStatus::NotSent;
    case RunOutcome::Kind::NoReply: return OutcomeStatus::NoReply;
    default: return outcome.succeeded ? OutcomeStatus::Ok : OutcomeStatus::Failed;
    }
}

struct SentChange {
    std::vector<ChangeOutcome> outcomes;   // by request
    bool recorded = true;                  // every outcome went into the change log
    bool interrupted = false;              // Ctrl-C or SIGTERM cut it short
};

// The session's change run over `plan`, the engine's notices carried in until every
// request has settled, or an interruption ends the run: what is queued is then not sent,
// and what is awaited no longer waited for. Each outcome is recorded as it comes.
SentChange SendChange(EngineSession& engineSession, const ChangePlan& plan)
{
    Session& session = engineSession.Shared();
    ChangeRun& run = session.Change();

    SentChange sent;
    for (const ChangeRequest& request : plan)
        sent.outcomes.push_back({FieldUtf8(request.device.mac), FieldUtf8(request.settings.ipAddress),
                                 std::u16string(NoReplyText()), false, OutcomeStatus::NoReply});
    Progress progress;
    run.SetListener([&](const RunOutcome& outcome) {
        if (outcome.kind == RunOutcome::Kind::Sent || outcome.kind == RunOutcome::Kind::NotSent)
            progress.Sent(run.SentCount(), run.Total());
        if (outcome.kind == RunOutcome::Kind::Queued || outcome.kind == RunOutcome::Kind::Sent)
            return;
        ChangeOutcome& row = sent.outcomes[static_cast<std::size_t>(outcome.row)];
        row.result = outcome.whole;
        row.succeeded = outcome.succeeded;
        row.status = StatusOf(outcome);
        sent.recorded = sent.recorded && outcome.recorded;
    });

    console::CatchInterrupt();
    std::vector<int> rows(plan.size());
    std::iota(rows.begin(), rows.end(), 0);
    session.SendPlan(plan, rows);
    // Should the sender stop before a request leaves, nothing would make it overdue.
    const auto giveUp = std::chrono::steady_clock::now() + run.ReplyTimeout() + std::chrono::seconds(5)
                      + plan.size() * std::chrono::milliseconds(400);
    std::vector<ConsoleEvent> events;
    while (!run.Settled()) {
        if (console::Interrupted() || std::chrono::steady_clock::now() >= giveUp) {
            sent.interrupted = console::Interrupted();
            session.InterruptChange();
            break;
        }
        events.clear();
        engineSession.Take(events, std::chrono::steady_clock::now() + OVERDUE_LOOK);
        for (const ConsoleEvent& event : events)
            session.OnNotice(event.code, event.data, &event.record);
        run.Tick();
    }
    progress.Finish();
    run.SetListener({});
    return sent;
}

// set and apply with `login`: the plan built (into `build`), the devices found and every
// request checked before the first is sent; the scan waits its whole time, so that the
// check sees the whole site.
int PlanAndSend(const CliOptions& options, const std::vector<PlanLine>& lines, const Login& login, ChangeBuild& build)
{
    InterfaceList list;
    EngineSession session;
    if (const int status = StartSession(options, list, session))
        return status;
    std::vector<std::string> macs;
    for (const PlanLine& line : lines)
        macs.push_back(line.mac);
    const std::vector<DeviceRecord> found =
        ScanDevices(session, options.wait, macs, session.Shared().settings.maxDevices, ScanEnd::AtTheDeadline);

    build = BuildChanges(lines, options.settings, options.sequentialStart, found, login);
    for (const std::string& mac : build.missing)
        std::cerr << "vantrel-cli: " << mac << ": did not answer the scan\n";
    if (!build.missing.empty())
        return Fail(EXIT_FAILED, "nothing was sent");
    for (const std::string& refusal : build.refusals)
        std::cerr << "vantrel-cli: " << refusal << '\n';

    // Every refusal and warning in one round: the checks see the refused requests too.
    const InterfaceRecord& from = *ChooseInterface(list, options.interfaceName);
    const std::vector<PlanFinding> findings =
        CheckPlan(build.requests, KeptAddresses(found, build.requests),
                  {OwnAddressOf(from.ipText, from.label), build.refusedFields, build.keptFields});
    const PlanVerdict verdict = Judge(findings);
    if (options.dryRun && build.refusals.empty()) {
        WriteResult(PlanSheet(build.requests, findings), options);
        // The window's words for what will change, beside the table.
        for (const std::u16string& sentence : ChangeSummary(build.requests))
            std::cerr << "vantrel-cli: " << TerminalText(utf8::FromUtf16(sentence)) << '\n';
        return verdict.refused.empty() ? EXIT_ALL_DONE : EXIT_USAGE;
    }
    const std::map<uint32_t, std::string> getting = DevicesByAddress(build.requests);
    for (const PlanFinding* finding : verdict.refused) {
        std::cerr << "vantrel-cli: " << utf8::FromUtf16(finding->message);
        if (finding->fault == PlanFault::SameAddress) {
            if (const auto those = getting.find(finding->address); those != getting.end())
                std::cerr << " (" << those->second << ")";
        }
        std::cerr << '\n';
    }
    if (!options.force)
        for (const PlanFinding* finding : verdict.overrulable)
            std::cerr << "vantrel-cli: " << utf8::FromUtf16(finding->message) << " (--force sends anyway)\n";
    if (!build.refusals.empty() || !verdict.refused.empty() || (!options.force && !verdict.overrulable.empty()))
        return Fail(EXIT_USAGE, "nothing was sent");

    const SentChange sent = SendChange(session, build.requests);
    WipeLogins(build.requests);   // the engine has every request; the change log needs no login
    WriteResult(OutcomeSheet(sent.outcomes), options);
    TellRecord(sent.recorded);
    if (sent.interrupted)
        return Fail(EXIT_INTERRUPTED, "interrupted: the results so far are above");
    for (const ChangeOutcome& outcome : sent.outcomes)
        if (!outcome.succeeded)
            return EXIT_FAILED;
    return EXIT_ALL_DONE;
}

// set and apply; every copy of the login is wiped at the end.
int Change(const CliOptions& options, const std::vector<PlanLine>& lines)
{
    const SecretHeld secret;   // no core dump while the login is in memory
    Login login;
    std::string error;
    const bool resolved = ResolveLogin(options, SettingsFile(), login, error);
    ChangeBuild build;
    const int status = resolved ? PlanAndSend(options, lines, login, build) : Fail(EXIT_USAGE, error);
    WipeLogin(login);
    WipeLogins(build.requests);
    WipeSecretTraces();   // what the work below this frame left of them
    return status;
}

int Set(const CliOptions& options)
{
    PlanLine line;
    line.mac = options.mac;
    return Change(options, {line});
}

int Apply(const CliOptions& options)
{
    std::string text;
    switch (ReadBounded(options.planFile, MAX_PLAN_BYTES, text)) {
    case BoundedRead::Read: break;
    case BoundedRead::Unreadable: return Fail(EXIT_USAGE, "cannot read the plan " + options.planFile);
    case BoundedRead::TooLarge: return Fail(EXIT_USAGE, "the plan " + options.planFile + " is larger than 4 MiB");
    }
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    if (!ParsePlan(text, lines, errors)) {
        for (const std::string& e : errors)
            std::cerr << "vantrel-cli: " << options.planFile << ": " << e << '\n';
        return Fail(EXIT_USAGE, "nothing was sent");
    }
    return Change(options, lines);
}

}   // namespace

int RunCommand(const CliOptions& options)
{
    switch (options.command) {
    case CliCommand::Interfaces: return Interfaces(options);
    case CliCommand::Scan: return Scan(options);
    case CliCommand::Set: return Set(options);
    case CliCommand::Apply: return Apply(options);
    default: return EXIT_FAILED;
    }
}
