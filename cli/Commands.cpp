#include "Commands.h"

#include "ApplyPlan.h"
#include "BoundedRead.h"
#include "ChangeLog.h"
#include "ChangePlan.h"
#include "ChangeRun.h"
#include "ChangeSummary.h"
#include "CliOptions.h"
#include "ConsoleSystem.h"
#include "CsvWriter.h"
#include "DottedAddress.h"
#include "EngineSession.h"
#include "LocalText.h"
#include "Login.h"
#include "NeutralText.h"
#include "PlanFormat.h"
#include "RecordFormat.h"
#include "ScanCommand.h"
#include "Secrets.h"
#include "ProgramSettings.h"
#include "SettingsFile.h"
#include "Utf8.h"

#include <map>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr auto BIND_TIMEOUT = std::chrono::seconds(5);
constexpr std::size_t MAX_PLAN_BYTES = 4 * 1024 * 1024;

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

// The settings of this run, each within its range; a note on stderr for each entry that
// was not.
ProgramSettings Settings()
{
    ProgramSettings settings = ReadProgramSettings(SettingsFile());
    for (const std::string& note : settings.notes)
        std::cerr << "vantrel-cli: " << note << '\n';
    return settings;
}

int Interfaces(const CliOptions& options)
{
    InterfaceList list;
    if (!list.Enumerate())
        return Fail(EXIT_SETUP, "the system's adapter list cannot be read");
    WriteResult(InterfaceSheet(list), options);
    return EXIT_ALL_DONE;
}

// Starts the engine on the chosen interface; the exit status when it cannot.
int StartSession(const CliOptions& options, InterfaceList& list, EngineSession& session)
{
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
    const ProgramSettings settings = Settings();
    InterfaceList list;
    EngineSession session;
    if (const int status = StartSession(options, list, session))
        return status;
    const std::vector<DeviceRecord> devices = ScanDevices(session, options.wait, {}, settings.maxDevices);
    WriteResult(DeviceSheet(devices), options);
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

// Every request's outcome into the user's change log, and where that is on stderr.
void RecordChanges(const ChangePlan& plan, const std::vector<ChangeOutcome>& outcomes, const InterfaceRecord& from)
{
    const std::string file = ChangeLogFile();
    bool recorded = !file.empty();
    const auto now = std::chrono::system_clock::now();
    for (std::size_t k = 0; k < plan.size() && k < outcomes.size(); ++k)
        recorded = AppendChangeLog(file, {now, from.ipText, plan[k], outcomes[k].result}) && recorded;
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

// set and apply with `login`: the plan built (into `build`), the devices found and every
// request checked before the first is sent; the scan waits its whole time, so that the
// check sees the whole site.
int PlanAndSend(const CliOptions& options, const std::vector<PlanLine>& lines, const Login& login, ChangeBuild& build)
{
    const ProgramSettings settings = Settings();
    InterfaceList list;
    EngineSession session;
    if (const int status = StartSession(options, list, session))
        return status;
    std::vector<std::string> macs;
    for (const PlanLine& line : lines)
        macs.push_back(line.mac);
    const std::vector<DeviceRecord> found =
        ScanDevices(session, options.wait, macs, settings.maxDevices, ScanEnd::AtTheDeadline);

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

    const std::vector<ChangeOutcome> outcomes = RunChanges(session, build.requests, settings.replyTimeout);
    WipeLogins(build.requests);   // the engine has every request; the change log needs no login
    WriteResult(OutcomeSheet(outcomes), options);
    RecordChanges(build.requests, outcomes, from);
    for (const ChangeOutcome& outcome : outcomes)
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
