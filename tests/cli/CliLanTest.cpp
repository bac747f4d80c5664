// vantrel-cli end to end in the test LAN against the simulator: each runs a copy of the
// program in a folder of its own, beside a settings file of the test's, with standard
// input empty, and reads its output, its exit status and what the simulator received.

#include "CliFlood.h"
#include "CliProcess.h"
#include "HeldPort.h"
#include "PrivateHomes.h"
#include "Protocol.h"
#include "TestLan.h"
#include "TempDir.h"
#include "UdpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The tests find a device in the program's output by its MAC, so no two of these may be equal.
const std::string kA = "02:56:44:00:10:01";
const std::string kB = "02:56:44:00:10:02";
const std::string kC = "02:56:44:00:10:03";
const std::string kMute = "02:56:44:00:10:04";

// Three devices of different kinds, and one that never answers a change request.
std::vector<std::string> Devices()
{
    return {"--device",
            "mac=" + kA
                + ",ip=10.9.0.50,mask=255.255.255.0,gw=10.9.0.254,dns1=10.9.0.53,dns2=10.9.0.54,"
                  "master=10.9.0.10,mode=static,https=1,http_port=8080,https_port=8443,kind=4,model=7,type=258,"
                  "version=1.2.3,licensed=1",
            "--device",
            "mac=" + kB + ",ip=10.9.0.51,mode=dhcp,kind=0,model=1",
            "--device",
            "mac=" + kC + ",ip=10.9.0.52,kind=2,model=5",
            "--device",
            "mac=" + kMute + ",ip=10.9.0.53,replies=off"};
}

// Rows of the CSV form end in CR LF and those of the other forms in LF alone; dropping the CR lets
// one expected text serve on either. A final line end adds no empty line, and an empty text gives
// an empty list.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

class CliLan : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TEST_LAN();
        ASSERT_TRUE(dir_.Made());
        homes_ = std::make_unique<PrivateHomes>(dir_.Path());
        std::filesystem::copy_file(VANTREL_CLI_PATH, dir_.Path() / std::filesystem::path(VANTREL_CLI_PATH).filename());
        // The shipped login, and a reply timeout short enough for a test.
        dir_.Write("vantrel.conf", "default_credentials = wrelk\nreply_timeout_seconds = 1\n");
        program_ = (dir_.Path() / std::filesystem::path(VANTREL_CLI_PATH).filename()).string();
    }

    bool StartDevices(const std::vector<std::string>& args = Devices())
    {
        sim_ = std::make_unique<SimulatorProcess>(args);
        return sim_->Ready();
    }

    ProgramRun Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), program_);
        TempDir runDir;
        ProgramRun run = RunProgram(args, runDir.Path(), std::chrono::seconds(60));
        std::erase(run.err, '\r');   // standard error is text, with CR LF on Windows
        return run;
    }

    std::string Write(const std::string& name, const std::string& text) { return dir_.Write(name, text); }

    // Counts datagrams, not devices: a request sent twice to one device counts as two. Scan probes
    // are logged as type 1 and stay out of the count.
    std::size_t ChangeRequestsReceived() const
    {
        const auto logged = sim_->Datagrams();
        return static_cast<std::size_t>(
            std::count_if(logged.begin(), logged.end(), [](const LoggedDatagram& d) { return d.type == 2; }));
    }

    // The device's line of a CSV scan.
    std::string ScannedLine(const std::string& mac)
    {
        // A new scan asks the device for its settings after a change, so the check does not rest
        // on what the changing run claimed. A failed scan is noted with EXPECT because ASSERT
        // cannot be used in a function that returns a value. A device not listed gives an empty
        // text, which fails the callers' comparisons.
        const ProgramRun scan = Cli({"scan", "--wait", "1", "--format", "csv"});
        EXPECT_EQ(scan.status, 0) << scan.err;
        for (const std::string& line : Lines(scan.out))
            if (line.starts_with(mac + ","))
                return line;
        return "";
    }

    TempDir dir_;
    std::unique_ptr<PrivateHomes> homes_;
    std::string program_;
    std::unique_ptr<SimulatorProcess> sim_;
};

TEST_F(CliLan, HelpVersionAndBadUsageTouchNoNetwork)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: vantrel-cli")) << help.out;
    EXPECT_NE(help.out.find("Messages are in English"), std::string::npos) << "a scripting interface's promise";
    const ProgramRun version = Cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vantrel-cli " VANTREL_VERSION "\n");
    const ProgramRun bad = Cli({"scan", "--format", "xml"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("--format"), std::string::npos) << bad.err;
    EXPECT_TRUE(sim_->Datagrams().empty());
}

TEST_F(CliLan, InterfacesAsTheWindowsBoxListsThem)
{
    const ProgramRun run = Cli({"interfaces", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "name,label,address,netmask,gateway,mac");
    // The box's label without its trailing blank, then the fields apart.
    const std::string lan =
        "," + TestLan().pcIf + " ( " + TestLan().pcIp + " )," + TestLan().pcIp + "," + TestLan().pcMask + ",";
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& l) { return l.find(lan) != std::string::npos; });
    ASSERT_NE(row, lines.end()) << run.out;
#ifndef _WIN32
    EXPECT_TRUE(row->starts_with(TestLan().pcIf + ",")) << *row;   // the system's name; under Wine an adapter id
#endif
    EXPECT_TRUE(row->ends_with("," + TestLan().pcMac)) << *row;
    // The link without a default route comes after it, as in the window: an isolated
    // device switch on a second cable.
    const auto aux = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("," + TestLan().auxIf + " ( " + TestLan().auxIp + " ),") != std::string::npos;
    });
    ASSERT_NE(aux, lines.end()) << run.out;
    EXPECT_LT(row, aux);

    const ProgramRun json = Cli({"interfaces", "--format=json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"label\": \"" + TestLan().pcIf + " ( " + TestLan().pcIp + " )\", \"address\": \""
                            + TestLan().pcIp + "\", \"netmask\": \"" + TestLan().pcMask + "\""),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("{\"name\": \""), std::string::npos) << json.out;
}

struct ScanCase {
    const char* name;
    const char* format;
    std::string deviceA;   // device A as this form shows it
};
// GoogleTest prints a case through this; without it a failure would show the struct's raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// TestWithParam would bring in a second testing::Test beside the one in CliLan, so only the
// parameter half is added.
class CliLanScan : public CliLan, public testing::WithParamInterface<ScanCase> {};

TEST_P(CliLanScan, EveryDeviceOnceWithEveryField)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"scan", "--wait", "1.5", "--format", GetParam().format});
    ASSERT_EQ(run.status, 0) << run.err;
    // Two probes go out, so a device can be heard more than once; a count of exactly one shows
    // that its answers were merged. The mute device is expected too, as it ignores change requests
    // but not scans.
    for (const std::string& mac : {kA, kB, kC, kMute})
        EXPECT_EQ(Count(run.out, mac), 1u) << mac << "\n" << run.out;
    EXPECT_NE(run.out.find(GetParam().deviceA), std::string::npos) << run.out;

    // Both of the window's probe targets were probed.
    std::vector<std::string> targets;
    for (const LoggedDatagram& d : sim_->Datagrams())
        if (d.type == 1)
            targets.push_back(d.to);
    EXPECT_NE(std::find(targets.begin(), targets.end(), "255.255.255.255"), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), TestLan().pcBroadcast), targets.end());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CliLanScan,
    testing::Values(
        ScanCase{"table", "table", kA + "  10.9.0.50  static  255.255.255.0  10.9.0.254"},
        ScanCase{
            "json", "json",
            "{\"mac\": \"" + kA
                + "\", \"address\": \"10.9.0.50\", \"mode\": \"static\", \"netmask\": "
                  "\"255.255.255.0\", \"gateway\": \"10.9.0.254\", \"dns1\": \"10.9.0.53\", \"dns2\": \"10.9.0.54\", "
                  "\"master\": \"10.9.0.10\", \"https\": true, \"http_port\": 8080, \"https_port\": 8443, "
                  "\"product_kind\": 4, \"product\": \"4 Door\", \"model\": 7, \"model_name\": \"Elevator\", "
                  "\"type\": 258, \"version\": \"1.2.3\", \"licensed\": true, \"flags\": \"\"}"},
        ScanCase{"csv", "csv",
                 kA
                     + ",10.9.0.50,static,255.255.255.0,10.9.0.254,10.9.0.53,10.9.0.54,10.9.0.10,on,8080,8443,4,"
                       "4 Door,7,Elevator,258,1.2.3,true,\r\n"}));

TEST_F(CliLan, SetOneChangesWhatIsGivenAndKeepsTheRest)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"set", "--mac", kA, "--static", "10.9.0.60", "--netmask", "255.255.0.0", "--https",
                                "off", "--wait", "1", "--format", "json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "[\n  {\"mac\": \"" + kA
                           + "\", \"address\": \"10.9.0.60\", \"result\": "
                             "\"Network setup successful\", \"succeeded\": true, \"status\": \"ok\"}\n]\n");
    EXPECT_EQ(ChangeRequestsReceived(), 1u);
    EXPECT_EQ(ScannedLine(kA), kA
                                   + ",10.9.0.60,static,255.255.0.0,10.9.0.254,10.9.0.53,10.9.0.54,10.9.0.10,off,"
                                     "8080,8443,4,4 Door,7,Elevator,258,1.2.3,true,");
}

// A reply timeout past its range: the default, said on stderr; the change goes on.
TEST_F(CliLan, SettingOutOfRangeIsNotedAndTheDefaultUsed)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    Write("vantrel.conf", "default_credentials = wrelk\nreply_timeout_seconds = 999999999999\n");
    const ProgramRun run = Cli({"set", "--mac", kA, "--gateway", "10.9.0.1", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("vantrel-cli: reply_timeout_seconds is not a whole number from 1 to 3600: 10 is used"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ChangeRequestsReceived(), 1u);
}

// The settings' notes reach the console as the window's status line shows them: a device
// cap out of its range lists by the default cap, and says so.
TEST_F(CliLan, ScanSaysWhichSettingIsOutOfRange)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    Write("vantrel.conf", "default_credentials = wrelk\nmax_devices = 0\n");
    const ProgramRun run = Cli({"scan", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("vantrel-cli: max_devices is not a whole number from 1 to 100000: 20000 is used\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find(kA), std::string::npos) << "listed all the same: " << run.out;
}

// The user's own settings file comes before the one beside the program, on both systems
// (the test's own XDG_CONFIG_HOME, or %APPDATA% under Wine).
TEST_F(CliLan, UsersOwnSettingsFileComesFirst)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
#ifdef _WIN32
    const std::filesystem::path folder = dir_.Path() / "appdata" / "Vantrel";
#else
    const std::filesystem::path folder = dir_.Path() / "config" / "vantrel";
#endif
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "vantrel.conf", std::ios::binary)
        << "default_credentials = wrelk\nreply_timeout_seconds = 999999999999\n";
    const ProgramRun run = Cli({"set", "--mac", kA, "--gateway", "10.9.0.1", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("vantrel-cli: reply_timeout_seconds is not a whole number"), std::string::npos) << run.err;

    std::filesystem::remove(folder / "vantrel.conf");   // the file beside the program again: nothing to note
    const ProgramRun beside = Cli({"set", "--mac", kA, "--gateway", "10.9.0.2", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.err.find("reply_timeout_seconds"), std::string::npos) << beside.err;
}

// What devices call themselves reaches neither the terminal as controls nor a spreadsheet
// as a formula.
TEST_F(CliLan, DeviceTextsAreShownNotRun)
{
    sim_ = std::make_unique<SimulatorProcess>(
        std::vector<std::string>{"--device", "mac=" + kA + ",ip=10.9.0.50,version=\x1B]0;X\x07\x1B[2J", "--device",
                                 "mac=" + kB + ",ip=10.9.0.51,version=@SUM(A1)"});
    ASSERT_TRUE(sim_->Ready()) << sim_->Error();
    const ProgramRun table = Cli({"scan", "--wait", "1"});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.find_first_of("\x1B\x07"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\\x1b]0;X\\x07\\x1b[2J"), std::string::npos) << table.out;
    EXPECT_TRUE(ScannedLine(kB).ends_with(",'@SUM(A1),true,")) << ScannedLine(kB);
    EXPECT_NE(ScannedLine(kA).find(",\xEF\xBF\xBD]0;X\xEF\xBF\xBD\xEF\xBF\xBD[2J,"), std::string::npos)
        << ScannedLine(kA);
}

TEST_F(CliLan, ApplySequentialPlanNumbersInFileOrder)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string plan = Write("plan.csv", "mac\n" + kC + "\n" + kA + "\n" + kB + "\n");
    const ProgramRun run = Cli({"apply", plan, "--sequential", "10.9.0.200", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded,status",
                                                        kC + ",10.9.0.200,Network setup successful,true,ok",
                                                        kA + ",10.9.0.201,Network setup successful,true,ok",
                                                        kB + ",10.9.0.202,Network setup successful,true,ok"}));
    EXPECT_TRUE(ScannedLine(kA).starts_with(kA + ",10.9.0.201,static,"));
    // Numbered addresses are static ones: the DHCP device became static too.
    EXPECT_TRUE(ScannedLine(kB).starts_with(kB + ",10.9.0.202,static,"));
}

TEST_F(CliLan, EveryOutcomeIsRecordedForTheSiteOwner)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"set", "--mac", kC, "--static", "10.9.0.71", "--wait", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string said = "vantrel-cli: recorded in ";
    const std::size_t at = run.err.find(said);
    ASSERT_NE(at, std::string::npos) << run.err;
    std::string where = run.err.substr(at + said.size());
    where = where.substr(0, where.find_first_of("\r\n"));
#ifndef _WIN32
    // In the state folder of the test's own (under Wine: the prefix's LocalAppData).
    EXPECT_EQ(where, (dir_.Path() / "state" / "vantrel" / "changes.csv").string());
#endif
    std::ifstream in(std::filesystem::u8path(where), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 2u);
    // With the byte-order mark first, as the window's log: the same file for both.
    EXPECT_TRUE(lines.front().starts_with("\xEF\xBB\xBFtime,interface,mac,address_before,")) << lines.front();
    EXPECT_NE(lines.back().find("," + TestLan().pcIp + "," + kC + ",10.9.0.52,static,10.9.0.71,"), std::string::npos)
        << lines.back();
    EXPECT_NE(lines.back().find(",Network setup successful"), std::string::npos) << lines.back();
    EXPECT_EQ(lines.back().find("wrelk"), std::string::npos);   // the login stays out
}

#ifndef _WIN32
// A FIFO at the change log's name, with no reader: the program ends (within the run's
// bound) and says why nothing was recorded.
TEST_F(CliLan, FifoAtTheChangeLogIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::filesystem::path log = dir_.Path() / "state" / "vantrel" / "changes.csv";
    std::filesystem::create_directories(log.parent_path());
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    const ProgramRun run = Cli({"set", "--mac", kC, "--static", "10.9.0.72", "--wait", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("the change log " + log.string() + " is a FIFO, not a regular file, and was not written"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(std::filesystem::is_fifo(log));
}
#endif

TEST_F(CliLan, WrongLoginFailsAndChangesNothing)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string password = Write("password.txt", "not-the-password\n");
    const ProgramRun run = Cli(
        {"set", "--mac", kC, "--static", "10.9.0.70", "--user", "wrelk", "--password-file", password, "--wait", "1"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find(kC + "  10.9.0.70  Failed to set network"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  false      failed"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("not-the-password"), std::string::npos);
    EXPECT_EQ(run.err.find("not-the-password"), std::string::npos);
    EXPECT_TRUE(ScannedLine(kC).starts_with(kC + ",10.9.0.52,"));
}

TEST_F(CliLan, DeviceThatDoesNotAnswerIsNoReplyOthersStillSucceed)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string plan = Write("plan.csv", "mac,gateway\n" + kMute + ",10.9.0.1\n" + kC + ",10.9.0.1\n");
    const ProgramRun run = Cli({"apply", plan, "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded,status",
                                                        kMute + ",10.9.0.53,No reply,false,no_reply",
                                                        kC + ",10.9.0.52,Network setup successful,true,ok"}));
}

#ifndef _WIN32
// Ctrl-C in the middle of a change: what waits its turn is not sent, what is out no longer
// waited for, the results so far are printed, and the change log has one line for every
// device of the plan.
TEST_F(CliLan, InterruptedApplyLeavesOneLinePerPlannedDevice)
{
    std::vector<std::string> devices;
    std::string plan = "mac,gateway\n";
    std::vector<std::string> macs;
    for (int i = 0; i < 12; ++i) {   // the last request leaves more than 3 s after the first
        macs.push_back("02:56:44:00:20:" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
        devices.insert(devices.end(), {"--device", "mac=" + macs.back() + ",ip=10.9.0." + std::to_string(60 + i)});
        plan += macs.back() + ",10.9.0.254\n";
    }
    ASSERT_TRUE(StartDevices(devices)) << sim_->Error();
    TempDir runDir;
    ProgramRun run = RunProgramInterrupted(
        {program_, "apply", Write("plan.csv", plan), "--wait", "1", "--format", "csv"}, runDir.Path(),
        std::chrono::seconds(60), [this] { return ChangeRequestsReceived() >= 1; });
    EXPECT_EQ(run.status, 130) << run.err;
    const std::vector<std::string> printed = Lines(run.out);
    ASSERT_EQ(printed.size(), macs.size() + 1) << run.out;
    EXPECT_NE(run.out.find(",Not sent: interrupted,false,not_sent"), std::string::npos) << run.out;

    std::ifstream in(dir_.Path() / "state" / "vantrel" / "changes.csv", std::ios::binary);
    std::vector<std::string> logged;
    for (std::string line; std::getline(in, line);)
        logged.push_back(line);
    ASSERT_EQ(logged.size(), macs.size() + 1);   // the heading, then one line per device
    for (const std::string& mac : macs)
        EXPECT_EQ(
            std::count_if(logged.begin(), logged.end(),
                          [&](const std::string& line) { return line.find("," + mac + ",") != std::string::npos; }),
            1)
            << mac;
    EXPECT_LT(ChangeRequestsReceived(), macs.size());
}
#endif

struct RefusedCase {
    const char* name;
    std::string plan;
    std::vector<std::string> args;
    int status;
    std::string diagnostic;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CliLanRefused : public CliLan, public testing::WithParamInterface<RefusedCase> {};

TEST_P(CliLanRefused, NothingIsSent)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    std::vector<std::string> args = {"apply", Write("plan.csv", GetParam().plan), "--wait", "1"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProgramRun run = Cli(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_NE(run.err.find(GetParam().diagnostic), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(ChangeRequestsReceived(), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CliLanRefused,
    testing::Values(
        RefusedCase{"sequential_past_254", "mac\n" + kA + "\n" + kB + "\n" + kC + "\n", {"--sequential", "10.9.0.252"},
                    2, "Please Check IP Address, Max IP Number Is 254"},
        RefusedCase{"one_line_of_many", "mac,ip\n" + kA + ",10.9.0.20\n" + kB + ",10.9.0.254\n", {}, 2,
                    kB + ": Please Check IP Address, Max IP Number Is 254"},
        RefusedCase{"port", "mac,http_port\n" + kA + ",65536\n", {}, 2, "Http Port must be a number from 0 to 65535."},
        RefusedCase{"field_width", "mac,dns1\n" + kA + ",10.9.0.153.10.9.0.153\n", {}, 2, "The DNS 1 text is too long"},
        RefusedCase{"unknown_device", "mac\n" + kA + "\n02:56:44:00:10:99\n", {}, 1,
                    "02:56:44:00:10:99: did not answer the scan"},
        RefusedCase{"plan_text", "mac,mode\n" + kA + ",auto\n", {}, 2, "mode is static or dhcp"},
        // A MAC the plan cannot mean is refused, as --mac refuses it, not looked for.
        RefusedCase{"mac_not_hex", "mac\n" + kA + "\nzz\n", {}, 2, "line 3: MAC zz is not six pairs"},
        RefusedCase{"mac_without_separators", "mac\n025644000001\n", {}, 2, "MAC 025644000001 is not six pairs"},
        // A workbook saved as it is: said what it is, and how to save it.
        RefusedCase{"xlsx", std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 15), {}, 2,
                    "the plan is a zip file (an .xlsx or .ods workbook), not CSV: save it from the spreadsheet as CSV "
                    "(UTF-8)"},
        RefusedCase{"utf16", std::string("\xFF\xFEm\0a\0c\0\r\0\n\0", 12), {}, 2,
                    "the plan is UTF-16 text, not UTF-8: save it"},
        // The checks every change passes before anything is sent.
        RefusedCase{"two_devices_one_address", "mac,ip\n" + kA + ",10.9.0.60\n" + kC + ",10.9.0.60\n", {}, 2,
                    "2 devices would all get 10.9.0.60. (" + kA + ", " + kC + ")"},
        RefusedCase{"netmask_with_gaps", "mac,netmask\n" + kA + ",255.0.255.0\n", {}, 2,
                    kA + ": the Netmask 255.0.255.0 is not a netmask"},
        RefusedCase{"http_port_zero", "mac,http_port\n" + kA + ",0\n", {}, 2,
                    kA + ": the Http Port must be a number from 1 to 65535, not 0."},
        RefusedCase{"network_address", "mac,ip\n" + kA + ",10.9.0.0\n", {}, 2,
                    kA + ": the IP Address 10.9.0.0 is the network address of its subnet 10.9.0.0/24"},
        RefusedCase{"gateway_outside_without_force", "mac,ip\n" + kA + ",10.8.0.60\n", {}, 2,
                    "the Gateway 10.9.0.254 is outside the subnet 10.8.0.0/24 of the new address 10.8.0.60. "
                    "(--force sends anyway)"},
        RefusedCase{"address_held_without_force", "mac,ip\n" + kA + ",10.9.0.52\n", {}, 2,
                    "the new address 10.9.0.52 is held by the listed device " + kC},
        // A's new address is B's, which moves on; B's is C's, which stays.
        RefusedCase{"sequential_across_an_occupied_address", "mac\n" + kA + "\n" + kB + "\n",
                    {"--sequential", "10.9.0.51"}, 2, kB + ": the new address 10.9.0.52 is held by the listed device " + kC}));
// clang-format on

// Field `offset`, `width` bytes wide, of a change request, as text.
std::string RequestText(const LoggedDatagram& d, std::size_t offset, std::size_t width)
{
    const auto begin = d.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return std::string(begin, std::find(begin, begin + static_cast<std::ptrdiff_t>(width), 0));
}
unsigned RequestPort(const LoggedDatagram& d, std::size_t offset)
{
    return d.bytes[offset] | (d.bytes[offset + 1] << 8);
}

std::vector<std::string> Cells(const std::string& csvLine)
{
    std::vector<std::string> cells(1);
    for (char c : csvLine) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Every refusal of a plan in one round, each on its line, whether the setting is refused as
// it is read (a port past 16 bits) or by the checks of the whole plan (a network
// address, a gateway that is no address, a netmask with gaps).
TEST_F(CliLan, PlanWithFourFaultsListsFour)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string plan = Write("plan.csv", "mac,ip,netmask,gateway,http_port\n" + kA + ",10.9.0.0,,,\n" + kB
                                                   + ",,,,65536\n" + kC + ",,,10.9.0,\n" + kMute + ",,255.0.255.0,,\n");
    const ProgramRun run = Cli({"apply", plan, "--wait", "1"});
    EXPECT_EQ(run.status, 2) << run.err;
    const std::vector<std::string> expected = {
        "vantrel-cli: " + kB + ": Http Port must be a number from 0 to 65535.",
        "vantrel-cli: " + kA
            + ": the IP Address 10.9.0.0 is the network address of its subnet 10.9.0.0/24, not "
              "a device's.",
        "vantrel-cli: " + kC + ": the Gateway \u201c10.9.0\u201d is not a dotted IPv4 address such as 192.168.0.10.",
        "vantrel-cli: " + kMute
            + ": the Netmask 255.0.255.0 is not a netmask: its ones must come first and without "
              "gaps, as in 255.255.255.0.",
        "vantrel-cli: nothing was sent"};
    EXPECT_EQ(Lines(run.err), expected) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(ChangeRequestsReceived(), 0u);
}

// No device is given the PC's own address on the interface the change goes out on, by
// set or by apply, with or without --force: exit 2, the interface named, nothing sent.
TEST_F(CliLan, ThePcsOwnAddressIsRefused)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string said =
        "the new address " + TestLan().pcIp + " is this PC's own address on " + TestLan().pcIf + ".";
    const ProgramRun set = Cli({"set", "--mac", kC, "--static", TestLan().pcIp, "--force", "--wait", "1"});
    EXPECT_EQ(set.status, 2) << set.err;
    EXPECT_NE(set.err.find("vantrel-cli: " + kC + ": " + said), std::string::npos) << set.err;

    const std::string plan = Write("plan.csv", "mac\n" + kA + "\n" + kC + "\n");
    const ProgramRun apply = Cli({"apply", plan, "--sequential", TestLan().pcIp, "--force", "--wait", "1"});
    EXPECT_EQ(apply.status, 2) << apply.err;
    EXPECT_NE(apply.err.find("vantrel-cli: " + kA + ": " + said), std::string::npos) << apply.err;
    EXPECT_TRUE(set.out.empty() && apply.out.empty()) << set.out << apply.out;
    EXPECT_EQ(ChangeRequestsReceived(), 0u);
}

// A plan as a spreadsheet in a European locale saves it: semicolons, CR LF, and the rows of
// empty cells left below the data.
TEST_F(CliLan, SemicolonPlanWithTrailingEmptyRows)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    std::string text = "MAC;Gateway;DNS 2\r\n" + kC + ";10.9.0.253;\"10.9.0.99\"\r\n";
    for (int row = 0; row < 8; ++row)
        text += ";;\r\n";
    const ProgramRun run = Cli({"apply", Write("plan.csv", text), "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded,status",
                                                        kC + ",10.9.0.52,Network setup successful,true,ok"}));
    const std::vector<std::string> c = Cells(ScannedLine(kC));
    ASSERT_GE(c.size(), 8u);
    EXPECT_NE(std::find(c.begin(), c.end(), "10.9.0.253"), c.end()) << ScannedLine(kC);
    EXPECT_NE(std::find(c.begin(), c.end(), "10.9.0.99"), c.end()) << ScannedLine(kC);
}

// Numbering addresses changes nothing else: each request carries its own device's
// gateway, DNS, master address, HTTPS switch and ports, as its device announced them.
TEST_F(CliLan, SequentialRequestsCarryEachDevicesOwnSettings)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::vector<std::string> a = Cells(ScannedLine(kA)), c = Cells(ScannedLine(kC));
    ASSERT_GE(a.size(), 11u);
    ASSERT_GE(c.size(), 11u);
    ASSERT_NE(a[9], c[9]) << "the devices must differ for this test to mean anything";
    const std::string plan = Write("plan.csv", "mac\n" + kA + "\n" + kC + "\n");
    const ProgramRun run = Cli({"apply", plan, "--sequential", "10.9.0.200", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    std::vector<LoggedDatagram> requests;
    for (const LoggedDatagram& d : sim_->Datagrams())
        if (d.type == 2)
            requests.push_back(d);
    ASSERT_EQ(requests.size(), 2u);
    const std::vector<std::string>* own[] = {&a, &c};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const LoggedDatagram& r = requests[k];
        const std::vector<std::string>& d = *own[k];
        EXPECT_EQ(RequestText(r, 32, 20), d[0]);
        EXPECT_EQ(RequestText(r, 93, 20), "10.9.0.20" + std::to_string(k));
        EXPECT_EQ(RequestText(r, 113, 20), d[3]);   // netmask
        EXPECT_EQ(RequestText(r, 133, 20), d[4]);   // gateway
        EXPECT_EQ(RequestText(r, 153, 20), d[5]);   // dns1
        EXPECT_EQ(RequestText(r, 173, 20), d[6]);   // dns2
        EXPECT_EQ(RequestText(r, 198, 20), d[7]);   // master
        EXPECT_EQ(r.bytes[193], d[8] == "on" ? 1 : 0);
        EXPECT_EQ(std::to_string(RequestPort(r, 194)), d[9]);
        EXPECT_EQ(std::to_string(RequestPort(r, 196)), d[10]);
    }
}

TEST_F(CliLan, ForceSendsWhatAUserMayOverrule)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run =
        Cli({"set", "--mac", kA, "--static", "10.9.0.52", "--force", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ChangeRequestsReceived(), 1u);
    EXPECT_TRUE(ScannedLine(kA).starts_with(kA + ",10.9.0.52,")) << ScannedLine(kA);
}

TEST_F(CliLan, DryRunPrintsThePlanAndSendsNothing)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string plan = Write("plan.csv", "mac,netmask,ip\n" + kA + ",255.255.0.0,\n" + kC + ",,10.9.0.70\n");
    const ProgramRun run = Cli({"apply", plan, "--dry-run", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{"mac,address_now,address_new,changes,warnings",
                                        kA + ",10.9.0.50,10.9.0.50,netmask 255.255.255.0 -> 255.255.0.0,",
                                        kC + ",10.9.0.52,10.9.0.70,ip 10.9.0.52 -> 10.9.0.70,"}));
    // The window's words for the change, one line per setting, on standard error.
    EXPECT_NE(run.err.find("vantrel-cli: IP Address: 10.9.0.70 for 1 of 2 (1 now 10.9.0.52)\n"
                           "vantrel-cli: Netmask: 255.255.0.0 for 1 of 2 (1 now 255.255.255.0)\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ChangeRequestsReceived(), 0u);
}

// The marks the window shows at addresses, measured against the chosen interface's
// subnet (10.9.0.0/24 here): in the table and as the last column, flags, of the CSV.
TEST_F(CliLan, ScanMarksAddressesAsTheWindowDoes)
{
    sim_ = std::make_unique<SimulatorProcess>(std::vector<std::string>{
        "--device", "mac=" + kA + ",ip=10.9.0.50", "--device", "mac=" + kB + ",ip=10.9.0.50", "--device",
        "mac=" + kC + ",ip=192.168.7.7", "--device", "mac=" + kMute + ",ip=10.9.0.53"});
    ASSERT_TRUE(sim_->Ready()) << sim_->Error();
    EXPECT_TRUE(ScannedLine(kA).ends_with(",Same address as " + kB)) << ScannedLine(kA);
    EXPECT_TRUE(ScannedLine(kB).ends_with(",Same address as " + kA)) << ScannedLine(kB);
    EXPECT_TRUE(ScannedLine(kC).ends_with(",Outside this PC's subnet 10.9.0.0/24")) << ScannedLine(kC);
    EXPECT_TRUE(ScannedLine(kMute).ends_with(",")) << ScannedLine(kMute);

    const ProgramRun table = Cli({"scan", "--wait", "1"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_TRUE(Lines(table.out).front().ends_with("  FLAGS")) << table.out;
    EXPECT_NE(table.out.find("  Outside this PC's subnet 10.9.0.0/24\n"), std::string::npos) << table.out;
}

// A scan's CSV, edited, is the plan for the next change: every column it has that a plan
// knows is read, the rest skipped.
TEST_F(CliLan, ScanCsvIsAPlan)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string header = Lines(Cli({"scan", "--wait", "1", "--format", "csv"}).out).front();
    std::vector<std::string> a = Cells(ScannedLine(kA));
    const std::string c = ScannedLine(kC);
    a[4] = "10.9.0.1";   // a new gateway
    std::string edited;
    for (const std::string& cell : a)
        edited += (edited.empty() ? "" : ",") + cell;
    const ProgramRun run =
        Cli({"apply", Write("site.csv", header + "\n" + edited + "\n" + c + "\n"), "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ChangeRequestsReceived(), 2u);
    EXPECT_EQ(Cells(ScannedLine(kA))[4], "10.9.0.1");
    EXPECT_EQ(ScannedLine(kC), c);
}

// After a change, the as-built list: the device as it announces itself now, with the
// change's result from the log; standard output without a mark, and read back as a plan
// it asks for nothing new.
TEST_F(CliLan, AsBuiltListAfterAChangeIsAPlanOfTheSiteNow)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    ASSERT_EQ(Cli({"set", "--mac", kC, "--static", "10.9.0.71", "--wait", "1"}).status, 0);
    const ProgramRun asBuilt = Cli({"scan", "--as-built", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(asBuilt.status, 0) << asBuilt.err;
    const std::vector<std::string> lines = Lines(asBuilt.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("mac,product,model,type,version,licensed,mode,address,netmask,gateway,"))
        << lines.front();
    std::vector<std::string> changed;
    for (const std::string& line : lines)
        if (line.starts_with(kC + ","))
            changed = Cells(line);
    ASSERT_EQ(changed.size(), 19u);
    EXPECT_EQ(changed[7], "10.9.0.71");
    EXPECT_EQ(changed[16], "Network setup successful");
    EXPECT_EQ(changed[17].size(), std::string("2027-01-03T22:00:00Z").size()) << changed[17];

    const ProgramRun dryRun = Cli({"apply", Write("as-built.csv", asBuilt.out), "--dry-run", "--wait", "1"});
    EXPECT_EQ(dryRun.status, 0) << dryRun.err;
    EXPECT_EQ(dryRun.out.find("->"), std::string::npos) << dryRun.out;
    EXPECT_EQ(ChangeRequestsReceived(), 1u);
}

// --bom puts the byte-order mark a spreadsheet needs at the very start, once, and
// changes nothing else; such a file, edited, is still a plan.
TEST_F(CliLan, BomMarksTheCsvOnceAndItIsStillAPlan)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string bom = "\xEF\xBB\xBF";
    const ProgramRun plain = Cli({"scan", "--wait", "1", "--format", "csv"});
    const ProgramRun marked = Cli({"scan", "--wait", "1", "--format", "csv", "--bom"});
    ASSERT_EQ(marked.status, 0) << marked.err;
    ASSERT_TRUE(marked.out.starts_with(bom)) << marked.out.substr(0, 8);
    EXPECT_FALSE(plain.out.starts_with(bom));
    EXPECT_EQ(marked.out.find(bom, bom.size()), std::string::npos);
    EXPECT_EQ(Lines(marked.out.substr(bom.size())).front(), Lines(plain.out).front());

    std::string site = bom + Lines(marked.out.substr(bom.size())).front() + "\n";
    for (const std::string& line : Lines(marked.out))
        if (line.starts_with(kA))
            site += line + "\n";
    const ProgramRun run = Cli({"apply", Write("site.csv", site), "--dry-run", "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address_now,address_new,changes,warnings",
                                                        kA + ",10.9.0.50,10.9.0.50,,"}));
    EXPECT_EQ(ChangeRequestsReceived(), 0u);
}

// A PC on an office network with a second cable to the devices' own switch, which has no
// gateway: the cable is offered and works.
TEST_F(CliLan, IsolatedSwitchOnTheLinkWithoutGateway)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"scan", "--interface", TestLan().auxIf, "--wait", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(kA + ",10.9.0.50,"), std::string::npos) << run.out;
    bool probedThere = false;
    for (const LoggedDatagram& d : sim_->Datagrams())
        probedThere |= d.type == 1 && d.FromIp() == TestLan().auxIp;
    EXPECT_TRUE(probedThere);
}

TEST_F(CliLan, SetFindsAMacWrittenWithDashesInLowerCase)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"set", "--mac", "02-56-44-00-10-03", "--gateway=10.9.0.1", "-w", "1", "-f", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded,status",
                                                        kC + ",10.9.0.52,Network setup successful,true,ok"}));
}

TEST_F(CliLan, PlanPathOutsideTheCodePage)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    // Hangul, which the ANSI code page of these tests under Wine (1252) has not: only a
    // program that takes its arguments and opens its files in UTF-16 reaches it there.
    const std::filesystem::path folder = dir_.Path() / std::filesystem::path(u8"\uD604\uC7A5");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::filesystem::path plan = folder / std::filesystem::path(u8"\uACC4\uD68D.csv");
    std::ofstream(plan, std::ios::binary) << "mac,gateway\n" << kC << ",10.9.0.1\n";
    const std::u8string name = plan.u8string();
    const ProgramRun run = Cli({"apply", std::string(name.begin(), name.end()), "-w", "1", "-f", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded,status",
                                                        kC + ",10.9.0.52,Network setup successful,true,ok"}));
}

// Runs that end before anything is sent: bad usage (2) and a set-up that fails (3).
struct EndCase {
    const char* name;
    std::vector<std::string> args;
    bool holdPort;   // the listener's port held by another socket
    int status;
    std::string diagnostic;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class CliLanEnd : public CliLan, public testing::WithParamInterface<EndCase> {};

TEST_P(CliLanEnd, NothingIsSent)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    ASSERT_TRUE(udp::StartUp());
    std::unique_ptr<HeldPort> held;
    if (GetParam().holdPort) {
        held = std::make_unique<HeldPort>(TestLan().pcIp, LISTEN_PORT);
        ASSERT_TRUE(held->ok());
    }
    const ProgramRun run = Cli(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().diagnostic), std::string::npos) << run.err;
    EXPECT_EQ(Count(run.err, "\n"), GetParam().status == 2 ? 2u : 1u) << run.err;
    EXPECT_TRUE(sim_->Datagrams().empty());
    held.reset();
    udp::CleanUp();
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliLanEnd,
    testing::Values(
        EndCase{"malformed_mac", {"set", "--mac", "hello", "--dhcp"}, false, 2, "--mac wants six pairs"},
        EndCase{"usage_is_one_line_and_a_pointer",
                {"scan", "--format", "xml"},
                false,
                2,
                "vantrel-cli: --format wants table, json or csv: xml\nsee 'vantrel-cli --help'\n"},
        EndCase{"no_such_interface", {"scan", "-i", "nosuch0"}, false, 3, "no usable interface nosuch0"},
        EndCase{"port_taken",
                {"scan", "-w", "1"},
                true,
                3,
                "vantrel-cli: ERR_BIND: Port 8911 is in use on this PC \u2014 is Vantrel already running?"},
        EndCase{"port_taken_for_a_change", {"set", "--mac", kA, "--dhcp"}, true, 3, "is Vantrel already running?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliLan, EmptyScanHintsAtInterfaceAndFirewall)
{
    ASSERT_TRUE(StartDevices({"--count", "0"})) << sim_->Error();
    const ProgramRun run = Cli({"scan", "-w", "0.5", "-f", "json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "[]\n");
    EXPECT_EQ(run.err, "vantrel-cli: no device answered: check the interface (--interface) and that the firewall "
                       "lets UDP port 8911 in\n");
    EXPECT_FALSE(sim_->Datagrams().empty()) << "it probed";
}

// A flood of new MACs that goes on for as long as the program runs: the scan still ends
// after its wait, its output is complete, and it lists at most max_devices of them.
TEST_F(CliLan, ScanUnderAFloodEndsWithCompleteOutputWithinTheCap)
{
    dir_.Write("vantrel.conf", "default_credentials = wrelk\nmax_devices = 500\n");
    ASSERT_TRUE(udp::StartUp());
    CliFlood flood(TestLan().pcIp);
    ASSERT_TRUE(flood.Started());
    const ProgramRun run = Cli({"scan", "--wait", "1", "--format", "json"});
    EXPECT_GT(flood.Stop(), 0u);
    udp::CleanUp();
    ASSERT_EQ(run.status, 0) << "it did not end (-1) or failed: " << run.err;
    EXPECT_TRUE(run.out.starts_with("[\n  {\"mac\": ")) << run.out.substr(0, 200);
    EXPECT_TRUE(run.out.ends_with("}\n]\n")) << run.out.substr(run.out.size() > 200 ? run.out.size() - 200 : 0);
    const std::size_t listed = Count(run.out, "{\"mac\": ");
    EXPECT_LE(listed, 500u);
    EXPECT_EQ(Count(run.out, "\"licensed\": "), listed) << "every device whole";
    // Said once, and only when the list is full.
    const std::size_t full = Count(run.err, "vantrel-cli: Device list full (500)\n");
    EXPECT_LE(full, 1u) << run.err;
    if (full == 1) {
        EXPECT_EQ(listed, 500u);
    }
}

}   // namespace
