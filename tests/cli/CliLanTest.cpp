// vantrel-cli end to end in the test LAN against the simulator: each runs a copy of the
// program in a folder of its own, beside a settings file of the test's, with standard
// input empty, and reads its output, its exit status and what the simulator received.

#include "CliProcess.h"
#include "TestLan.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kA = "02:56:44:00:10:01";
const std::string kB = "02:56:44:00:10:02";
const std::string kC = "02:56:44:00:10:03";
const std::string kMute = "02:56:44:00:10:04";

// Three devices of different kinds, and one that never answers a change request.
std::vector<std::string> Devices()
{
    return {"--device", "mac=" + kA + ",ip=10.9.0.50,mask=255.255.255.0,gw=10.9.0.254,dns1=10.9.0.53,dns2=10.9.0.54,"
                        "master=10.9.0.10,mode=static,https=1,http_port=8080,https_port=8443,kind=4,model=7,type=258,"
                        "version=1.2.3,licensed=1",
            "--device", "mac=" + kB + ",ip=10.9.0.51,mode=dhcp,kind=0,model=1",
            "--device", "mac=" + kC + ",ip=10.9.0.52,kind=2,model=5",
            "--device", "mac=" + kMute + ",ip=10.9.0.53,replies=off"};
}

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
        std::filesystem::copy_file(VANTREL_CLI_PATH, dir_.Path() / std::filesystem::path(VANTREL_CLI_PATH).filename());
        // The shipped login, and a reply timeout short enough for a test.
        dir_.Write("vantrel.conf", "default_credentials = wrelk\nreply_timeout_seconds = 1\n");
        program_ = (dir_.Path() / std::filesystem::path(VANTREL_CLI_PATH).filename()).string();
    }

    bool StartDevices()
    {
        sim_ = std::make_unique<SimulatorProcess>(Devices());
        return sim_->Ready();
    }

    ProgramRun Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), program_);
        TempDir runDir;
        return RunProgram(args, runDir.Path(), std::chrono::seconds(60));
    }

    std::string Write(const std::string& name, const std::string& text) { return dir_.Write(name, text); }

    std::size_t ChangeRequestsReceived() const
    {
        const auto logged = sim_->Datagrams();
        return static_cast<std::size_t>(
            std::count_if(logged.begin(), logged.end(), [](const LoggedDatagram& d) { return d.type == 2; }));
    }

    // The device's line of a CSV scan.
    std::string ScannedLine(const std::string& mac)
    {
        const ProgramRun scan = Cli({"scan", "--wait", "1", "--format", "csv"});
        EXPECT_EQ(scan.status, 0) << scan.err;
        for (const std::string& line : Lines(scan.out))
            if (line.starts_with(mac + ","))
                return line;
        return "";
    }

    TempDir dir_;
    std::string program_;
    std::unique_ptr<SimulatorProcess> sim_;
};

TEST_F(CliLan, HelpVersionAndBadUsageTouchNoNetwork)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: vantrel-cli")) << help.out;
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
    EXPECT_EQ(lines[0], "label,address,netmask,gateway,mac");
    // The label ends in a space, so it is quoted.
    const std::string lan =
        "\"" + TestLan().pcIf + " ( " + TestLan().pcIp + " ) \"," + TestLan().pcIp + "," + TestLan().pcMask;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(lan); }))
        << run.out;
    // The link without a default route is not usable, as in the window.
    EXPECT_EQ(run.out.find(TestLan().auxIp), std::string::npos) << run.out;
}

struct ScanCase {
    const char* name;
    const char* format;
    std::string deviceA;   // device A as this form shows it
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class CliLanScan : public CliLan, public testing::WithParamInterface<ScanCase> {};

TEST_P(CliLanScan, EveryDeviceOnceWithEveryField)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"scan", "--wait", "1.5", "--format", GetParam().format});
    ASSERT_EQ(run.status, 0) << run.err;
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
        ScanCase{"json", "json",
                 "{\"mac\": \"" + kA + "\", \"address\": \"10.9.0.50\", \"mode\": \"static\", \"netmask\": "
                 "\"255.255.255.0\", \"gateway\": \"10.9.0.254\", \"dns1\": \"10.9.0.53\", \"dns2\": \"10.9.0.54\", "
                 "\"master\": \"10.9.0.10\", \"https\": true, \"http_port\": 8080, \"https_port\": 8443, "
                 "\"product_kind\": 4, \"product\": \"4 Door\", \"model\": 7, \"model_name\": \"Elevator\", "
                 "\"type\": 258, \"version\": \"1.2.3\", \"licensed\": true}"},
        ScanCase{"csv", "csv",
                 kA + ",10.9.0.50,static,255.255.255.0,10.9.0.254,10.9.0.53,10.9.0.54,10.9.0.10,true,8080,8443,4,"
                      "4 Door,7,Elevator,258,1.2.3,true\r\n"}));

TEST_F(CliLan, SetOneChangesWhatIsGivenAndKeepsTheRest)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const ProgramRun run = Cli({"set", "--mac", kA, "--static", "10.9.0.60", "--netmask", "255.255.0.0",
                                "--https", "off", "--format", "json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "[\n  {\"mac\": \"" + kA + "\", \"address\": \"10.9.0.60\", \"result\": "
                       "\"Network setup successful\", \"succeeded\": true}\n]\n");
    EXPECT_EQ(ChangeRequestsReceived(), 1u);
    EXPECT_EQ(ScannedLine(kA), kA + ",10.9.0.60,static,255.255.0.0,10.9.0.254,10.9.0.53,10.9.0.54,10.9.0.10,false,"
                                    "8080,8443,4,4 Door,7,Elevator,258,1.2.3,true");
}

// A reply timeout past its range: the default, said on stderr; the change goes on.
TEST_F(CliLan, SettingOutOfRangeIsNotedAndTheDefaultUsed)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    Write("vantrel.conf", "default_credentials = wrelk\nreply_timeout_seconds = 999999999999\n");
    const ProgramRun run = Cli({"set", "--mac", kA, "--gateway", "10.9.0.1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("vantrel-cli: reply_timeout_seconds is not a whole number from 1 to 3600: 10 is used"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ChangeRequestsReceived(), 1u);
}

// What devices call themselves reaches neither the terminal as controls nor a spreadsheet
// as a formula.
TEST_F(CliLan, DeviceTextsAreShownNotRun)
{
    sim_ = std::make_unique<SimulatorProcess>(std::vector<std::string>{
        "--device", "mac=" + kA + ",ip=10.9.0.50,version=\x1B]0;X\x07\x1B[2J", "--device",
        "mac=" + kB + ",ip=10.9.0.51,version=@SUM(A1)"});
    ASSERT_TRUE(sim_->Ready()) << sim_->Error();
    const ProgramRun table = Cli({"scan", "--wait", "1"});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.find_first_of("\x1B\x07"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\\x1b]0;X\\x07\\x1b[2J"), std::string::npos) << table.out;
    EXPECT_TRUE(ScannedLine(kB).ends_with(",'@SUM(A1),true")) << ScannedLine(kB);
    EXPECT_NE(ScannedLine(kA).find(",\xEF\xBF\xBD]0;X\xEF\xBF\xBD\xEF\xBF\xBD[2J,"), std::string::npos) << ScannedLine(kA);
}

TEST_F(CliLan, ApplySequentialPlanNumbersInFileOrder)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string plan = Write("plan.csv", "mac\n" + kC + "\n" + kA + "\n" + kB + "\n");
    const ProgramRun run = Cli({"apply", plan, "--sequential", "10.9.0.200", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded",
                                                         kC + ",10.9.0.200,Network setup successful,true",
                                                         kA + ",10.9.0.201,Network setup successful,true",
                                                         kB + ",10.9.0.202,Network setup successful,true"}));
    EXPECT_TRUE(ScannedLine(kA).starts_with(kA + ",10.9.0.201,static,"));
    // Numbered addresses are static ones: the DHCP device became static too.
    EXPECT_TRUE(ScannedLine(kB).starts_with(kB + ",10.9.0.202,static,"));
}

TEST_F(CliLan, WrongLoginFailsAndChangesNothing)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string password = Write("password.txt", "not-the-password\n");
    const ProgramRun run = Cli({"set", "--mac", kC, "--static", "10.9.0.70", "--user", "wrelk", "--password-file", password});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find(kC + "  10.9.0.70  Failed to set network"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("not-the-password"), std::string::npos);
    EXPECT_EQ(run.err.find("not-the-password"), std::string::npos);
    EXPECT_TRUE(ScannedLine(kC).starts_with(kC + ",10.9.0.52,"));
}

TEST_F(CliLan, DeviceThatDoesNotAnswerIsNoReplyOthersStillSucceed)
{
    ASSERT_TRUE(StartDevices()) << sim_->Error();
    const std::string plan = Write("plan.csv", "mac,gateway\n" + kMute + ",10.9.0.1\n" + kC + ",10.9.0.1\n");
    const ProgramRun run = Cli({"apply", plan, "--format", "csv"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"mac,address,result,succeeded",
                                                         kMute + ",10.9.0.53,No reply,false",
                                                         kC + ",10.9.0.52,Network setup successful,true"}));
}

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
    std::vector<std::string> args = {"apply", Write("plan.csv", GetParam().plan)};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProgramRun run = Cli(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_NE(run.err.find(GetParam().diagnostic), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(ChangeRequestsReceived(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliLanRefused,
    testing::Values(
        RefusedCase{"sequential_past_254", "mac\n" + kA + "\n" + kB + "\n" + kC + "\n", {"--sequential", "10.9.0.252"},
                    2, "Please Check IP Address, Max IP Number Is 254"},
        RefusedCase{"one_line_of_many", "mac,ip\n" + kA + ",10.9.0.20\n" + kB + ",10.9.0.254\n", {}, 2,
                    kB + ": Please Check IP Address, Max IP Number Is 254"},
        RefusedCase{"port", "mac,http_port\n" + kA + ",65536\n", {}, 2, "Http Port must be a number from 0 to 65535."},
        RefusedCase{"field_width", "mac,dns1\n" + kA + ",10.9.0.153.10.9.0.153\n", {}, 2, "The DNS 1 text is too long"},
        RefusedCase{"unknown_device", "mac\n" + kA + "\n02:56:44:00:10:99\n", {"--wait", "1"}, 1,
                    "02:56:44:00:10:99: did not answer the scan"},
        RefusedCase{"plan_text", "mac,mode\n" + kA + ",auto\n", {}, 2, "mode is static or dhcp"}));

}  // namespace
