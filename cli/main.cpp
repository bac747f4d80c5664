// vantrel-cli: the discovery engine from the command line, for scripts. Results go to
// standard output, diagnostics to standard error; exit status 0 when every device
// answered success, 1 when any failed or did not answer, 2 on bad usage or input.

#include "ApplyPlan.h"
#include "ChangeRequests.h"
#include "ChangeRun.h"
#include "CliOptions.h"
#include "ConsoleSystem.h"
#include "EngineSession.h"
#include "Login.h"
#include "RecordFormat.h"
#include "ScanCommand.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "UdpSocket.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_ALL_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr auto BIND_TIMEOUT = std::chrono::seconds(5);

int Fail(int status, const std::string& message)
{
    std::cerr << "vantrel-cli: " << message << '\n';
    return status;
}

std::string SettingsFile() { return ChooseSettingsFile(console::ProgramFolder()); }

// Within its range, so that no deadline made from it overflows; a note on stderr when the
// file's value is not.
std::chrono::seconds ReplyTimeout()
{
    std::string note;
    const std::chrono::seconds timeout(ReadNumberSetting(SettingsFile(), REPLY_TIMEOUT_SETTING, note));
    if (!note.empty())
        std::cerr << "vantrel-cli: " << note << '\n';
    return timeout;
}

int Interfaces(const CliOptions& options)
{
    InterfaceList list;
    if (!list.Enumerate())
        return Fail(EXIT_FAILED, "the system's adapter list cannot be read");
    WriteSheet(std::cout, InterfaceSheet(list), options.format);
    return EXIT_ALL_DONE;
}

// Starts the engine on the chosen interface; the exit status when it cannot.
int StartSession(const CliOptions& options, InterfaceList& list, EngineSession& session)
{
    if (!list.Enumerate())
        return Fail(EXIT_FAILED, "the system's adapter list cannot be read");
    const InterfaceRecord* chosen = ChooseInterface(list, options.interfaceName);
    if (!chosen) {
        return options.interfaceName.empty() ? Fail(EXIT_FAILED, "no usable interface")
                                             : Fail(EXIT_USAGE, "no usable interface " + options.interfaceName);
    }
    std::string error;
    if (!session.Start(*chosen, BIND_TIMEOUT, error))
        return Fail(EXIT_FAILED, error);
    return EXIT_ALL_DONE;
}

int Scan(const CliOptions& options)
{
    InterfaceList list;
    EngineSession session;
    if (const int status = StartSession(options, list, session))
        return status;
    WriteSheet(std::cout, DeviceSheet(ScanDevices(session, options.wait)), options.format);
    return EXIT_ALL_DONE;
}

// set and apply: the plan checked, the devices found and every request checked before
// the first is sent.
int Change(const CliOptions& options, const std::vector<PlanLine>& lines)
{
    Login login;
    std::string error;
    if (!ResolveLogin(options, SettingsFile(), login, error))
        return Fail(EXIT_USAGE, error);

    InterfaceList list;
    EngineSession session;
    if (const int status = StartSession(options, list, session))
        return status;
    std::vector<std::string> macs;
    for (const PlanLine& line : lines)
        macs.push_back(line.mac);
    const std::vector<DeviceRecord> found = ScanDevices(session, options.wait, macs);

    const ChangeBuild build = BuildChanges(lines, options.settings, options.sequentialStart, found, login);
    for (const std::string& mac : build.missing)
        std::cerr << "vantrel-cli: " << mac << ": did not answer the scan\n";
    for (const std::string& refusal : build.refusals)
        std::cerr << "vantrel-cli: " << refusal << '\n';
    if (!build.refusals.empty())
        return Fail(EXIT_USAGE, "nothing was sent");
    if (!build.missing.empty())
        return Fail(EXIT_FAILED, "nothing was sent");

    const std::vector<ChangeOutcome> outcomes = RunChanges(session, build.requests, ReplyTimeout());
    WriteSheet(std::cout, OutcomeSheet(outcomes), options.format);
    for (const ChangeOutcome& outcome : outcomes)
        if (!outcome.succeeded)
            return EXIT_FAILED;
    return EXIT_ALL_DONE;
}

int Set(const CliOptions& options)
{
    PlanLine line;
    line.mac = options.mac;
    return Change(options, {line});
}

int Apply(const CliOptions& options)
{
    std::ifstream file(options.planFile, std::ios::binary);
    if (!file)
        return Fail(EXIT_USAGE, "cannot read the plan " + options.planFile);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    if (!ParsePlan(text.str(), lines, errors)) {
        for (const std::string& e : errors)
            std::cerr << "vantrel-cli: " << options.planFile << ": " << e << '\n';
        return Fail(EXIT_USAGE, "nothing was sent");
    }
    return Change(options, lines);
}

}  // namespace

int main(int argc, char** argv)
{
    console::PrepareOutput();
    const std::vector<std::string> args(argv + 1, argv + argc);
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(args, options, error)) {
        std::cerr << "vantrel-cli: " << error << "\n\n" << CliUsage();
        return EXIT_USAGE;
    }
    switch (options.command) {
    case CliCommand::Help: std::cout << CliUsage(); return EXIT_ALL_DONE;
    case CliCommand::Version: std::cout << "vantrel-cli " VANTREL_VERSION "\n"; return EXIT_ALL_DONE;
    default: break;
    }

    if (!udp::StartUp())
        return Fail(EXIT_FAILED, "the socket layer cannot be started");
    int status = EXIT_FAILED;
    switch (options.command) {
    case CliCommand::Interfaces: status = Interfaces(options); break;
    case CliCommand::Scan: status = Scan(options); break;
    case CliCommand::Set: status = Set(options); break;
    case CliCommand::Apply: status = Apply(options); break;
    default: break;
    }
    std::cout.flush();
    udp::CleanUp();
    return status;
}
