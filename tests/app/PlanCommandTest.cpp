// A plan file opened in the window: Ctrl+O and the row menu, what the preview shows while
// the one question is open, No and Yes, the plan's devices missing from the table, the
// plans no request may come of, and --plan once the first scan has settled. The window
// runs on the recording layer and a fake engine.

#include "MainWindowKit.h"

#include "LocalText.h"
#include "StringIds.h"
#include "Strings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int LIST = IDC_DEVICE_LIST;
constexpr const char* kMacs[] = {"02:00:5E:10:00:01", "02:00:5E:10:00:02", "02:00:5E:10:00:03"};
constexpr const char* kAddresses[] = {"192.168.0.21", "192.168.0.22", "192.168.0.23"};
constexpr const char* kUnknown = "02:00:5e:10:00:77";

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

class PlanCommand : public testing::Test {
protected:
    PlanCommand()
    {
        w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);   // 192.168.0.10
        window.Pump();
        for (int i = 0; i < 3; ++i) {
            DeviceRecord device = Device(kMacs[i], kAddresses[i]);
            localtext::WriteField(device.gateway, sizeof device.gateway, "192.168.0.1");
            w.Announce(device);
        }
        window.TypeText(IDC_USER_ID, u"installer");
        window.TypeText(IDC_PASSWORD, u"s3cret%");
    }

    // Opens `plan` with Ctrl+O, as the open-file box returns it.
    void OpenWithCtrlO(std::string_view plan)
    {
        window.openFileName = dir.Write("plan.csv", plan);
        EXPECT_TRUE(window.PressKey('O', MK_CONTROL_KEY, 0));
    }
    std::u16string Result(int device) const { return dialog.Table().Row(device).cells[COL_RESULT]; }
    bool Checked(int device) const { return dialog.Table().Row(device).checked; }
    // The device's record as the table holds it, with the plan's values and the login over
    // it: the request's settings.
    DeviceRecord Planned(int device, const char* ip, const char* gateway) const
    {
        DeviceRecord settings = dialog.Table().Record(device);
        localtext::WriteField(settings.gateway, sizeof settings.gateway, gateway);
        localtext::WriteField(settings.ipAddress, sizeof settings.ipAddress, ip);
        localtext::WriteField(settings.userId, sizeof settings.userId, "installer");
        localtext::WriteField(settings.password, sizeof settings.password, "s3cret%");
        return settings;
    }

    TempDir dir;
    MainWindowUnderTest w;
    CVantrelDlg& dialog = *w.dialog;
    FakeWindow& window = *w.window;
};

// Devices 0 and 1 of the table and one the table does not hold, in a spreadsheet's form:
// a byte-order mark, semicolons, CR LF.
const std::string kPlan = "\xEF\xBB\xBFmac;IP;Gateway\r\n"
                          "02:00:5e:10:00:02;192.168.0.122;192.168.0.254\r\n"
                          "02-00-5E-10-00-01;192.168.1.121;\r\n"
                          "02:00:5e:10:00:77;192.168.0.130;\r\n";

TEST_F(PlanCommand, PreviewAndOneQuestionWhoseNoSendsNothing)
{
    window.UserCheckRow(LIST, 2, true);   // the plan decides what is checked
    std::vector<std::u16string> resultsAsked, tipsAsked;
    std::vector<bool> checksAsked;
    window.whileAsking = [&] {
        for (int device = 0; device < 3; ++device) {
            resultsAsked.push_back(Result(device));
            tipsAsked.push_back(dialog.Table().Row(device).resultTip);
            checksAsked.push_back(Checked(device));
        }
    };
    OpenWithCtrlO(kPlan);

    EXPECT_EQ(window.openBoxes, 1);
    ASSERT_EQ(window.questions.size(), 1u);
    const std::u16string& question = window.questions[0].text;
    EXPECT_TRUE(Contains(question, FormatString(IDS_PLAN_NOT_LISTED, {u"02:00:5e:10:00:77"}))) << "named, left out";
    // The gateway device 0 keeps lies outside its new subnet: a finding in the same round.
    EXPECT_TRUE(Contains(question, u"02:00:5E:10:00:01: the Gateway 192.168.0.1 is outside"));
    EXPECT_TRUE(question.ends_with(FormatString(IDS_PLAN_SEND_MANY, {u"2"})));
    EXPECT_TRUE(w.system.boxes.empty());

    ASSERT_EQ(resultsAsked.size(), 3u);
    EXPECT_EQ(resultsAsked[0], FormatString(IDS_PLAN_PLANNED_CELL, {u"ip 192.168.0.21 \u2192 192.168.1.121"}));
    EXPECT_EQ(resultsAsked[1], FormatString(IDS_PLAN_PLANNED_CELL, {u"ip 192.168.0.22 \u2192 192.168.0.122; "
                                                                    u"gateway 192.168.0.1 \u2192 192.168.0.254"}));
    EXPECT_EQ(resultsAsked[2], u"");
    EXPECT_EQ(tipsAsked, resultsAsked) << "the tip holds the planned change whole";
    EXPECT_EQ(checksAsked, (std::vector<bool>{true, true, false}));

    // No: nothing is sent, and no row says it was planned.
    EXPECT_TRUE(w.log.setNetwork.empty());
    for (int device = 0; device < 3; ++device) {
        EXPECT_EQ(Result(device), u"") << device;
        EXPECT_EQ(dialog.Table().Row(device).resultTip, u"") << device;
    }
    EXPECT_EQ(window.GetDlgItemText(IDC_NETWORK), LoadString(IDS_T_NETWORK));
}

TEST_F(PlanCommand, YesSendsEachDeviceItsOwnPlannedSettingsInPlanOrder)
{
    const struct {
        int device;
        DeviceRecord settings;
    } expected[] = {{1, Planned(1, "192.168.0.122", "192.168.0.254")}, {0, Planned(0, "192.168.1.121", "192.168.0.1")}};
    window.answerYes = true;
    OpenWithCtrlO(kPlan);

    ASSERT_EQ(w.log.setNetwork.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SetNetworkCall& call = w.log.setNetwork[k];
        EXPECT_EQ(localtext::ReadField(call.device.mac, sizeof call.device.mac), kMacs[expected[k].device]);
        EXPECT_EQ(std::memcmp(&call.settings, &expected[k].settings, sizeof call.settings), 0)
            << "ip " << localtext::ReadField(call.settings.ipAddress, 20) << ", gateway "
            << localtext::ReadField(call.settings.gateway, 20);
    }
    // As the Network command sends: Sending..., progress, Stop.
    EXPECT_EQ(Result(0), LoadString(IDS_SENDING_CELL));
    EXPECT_EQ(Result(1), LoadString(IDS_SENDING_CELL));
    EXPECT_EQ(Result(2), u"");
    EXPECT_EQ(window.GetDlgItemText(IDC_NETWORK), LoadString(IDS_STOP));
}

// A device that announced port 0 keeps it: the plan sets only the gateway, so the port is
// not the plan's to judge, as the command line's apply does not judge it.
TEST_F(PlanCommand, ADevicesOwnPortZeroKeptIsNotRefused)
{
    DeviceRecord device = Device("02:00:5E:10:00:09", "192.168.0.129");
    device.httpsPort = 0;
    w.Announce(device);
    window.answerYes = true;
    OpenWithCtrlO("mac,gateway\n02:00:5E:10:00:09,192.168.0.254\n");
    ASSERT_EQ(w.log.setNetwork.size(), 1u) << "refused: " << (w.system.boxes.empty() ? "" : "a box");
    EXPECT_EQ(w.log.setNetwork[0].settings.httpsPort, 0);
}

TEST_F(PlanCommand, TheRowMenuOpensItToo)
{
    window.popupChoice = CVantrelDlg::IDM_APPLY_PLAN;
    window.openFileName = dir.Write("plan.csv", kPlan);
    window.RightClickRow(LIST, 0);
    EXPECT_EQ(window.openBoxes, 1);
    EXPECT_EQ(window.questions.size(), 1u);

    window.openFileName.clear();   // cancelled: nothing read, nothing asked
    window.RightClickRow(LIST, 0);
    EXPECT_EQ(window.openBoxes, 2);
    EXPECT_EQ(window.questions.size(), 1u);
    EXPECT_TRUE(w.system.boxes.empty());
}

// A plan of MACs only asks for a start address, as --sequential START: the devices are
// numbered from it in the plan's order; Cancel ends it without a question.
TEST_F(PlanCommand, MacsOnlyAreNumberedFromTheStartAddressGiven)
{
    const std::string plan = "mac\n02:00:5E:10:00:03\n02:00:5E:10:00:01\n";
    w.system.OnModal(IDD_PLAN_START, [](FakeWindow& asked) { asked.Close(); });
    OpenWithCtrlO(plan);
    EXPECT_TRUE(window.questions.empty());
    EXPECT_TRUE(w.system.boxes.empty());

    w.system.OnModal(IDD_PLAN_START, [](FakeWindow& asked) {
        asked.TypeText(IDC_PLAN_START, u" 192.168.0.200 ");
        asked.PressEnter();
    });
    std::vector<std::u16string> resultsAsked;
    window.whileAsking = [&] { resultsAsked = {Result(0), Result(1), Result(2)}; };
    window.answerYes = true;
    OpenWithCtrlO(plan);
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(resultsAsked, (std::vector<std::u16string>{
                                FormatString(IDS_PLAN_PLANNED_CELL, {u"ip 192.168.0.21 \u2192 192.168.0.201"}), u"",
                                FormatString(IDS_PLAN_PLANNED_CELL, {u"ip 192.168.0.23 \u2192 192.168.0.200"})}));
    ASSERT_EQ(w.log.setNetwork.size(), 2u);
    EXPECT_EQ(localtext::ReadField(w.log.setNetwork[0].settings.ipAddress, 20), "192.168.0.200");
    EXPECT_EQ(localtext::ReadField(w.log.setNetwork[1].settings.ipAddress, 20), "192.168.0.201");
}

// What no request may come of: one box, no question, nothing sent, no row marked.
TEST_F(PlanCommand, PlansThatCannotGoSendNothing)
{
    const struct {
        const char* name;
        std::string plan;             // empty: no such file
        std::u16string boxContains;   // a part of the one box
    } cases[] = {
        {"no such file", "", u"missing.csv"},
        {"a workbook", std::string("PK\x03\x04rest", 8), u"zip file"},
        {"no mac column", "ip\n192.168.0.5\n", u"the header names no mac column"},
        {"the PC's own address", "mac,ip\n02:00:5E:10:00:01,192.168.0.10\n", u"192.168.0.10"},
        {"a netmask with gaps", "mac,netmask\n02:00:5E:10:00:01,255.0.255.0\n02:00:5E:10:00:02,255.255.255.0\n",
         u"02:00:5E:10:00:01: "},
        {"no device of the plan listed", "mac\n02:00:5e:10:00:77\n", u"02:00:5e:10:00:77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.system.boxes.clear();
        window.openFileName = c.plan.empty() ? (dir.Path() / "missing.csv").string() : dir.Write("plan.csv", c.plan);
        window.PressKey('O', MK_CONTROL_KEY, 0);
        ASSERT_EQ(w.system.boxes.size(), 1u);
        EXPECT_TRUE(Contains(w.system.boxes[0].text, c.boxContains)) << testing::PrintToString(w.system.boxes[0].text);
        EXPECT_TRUE(window.questions.empty());
        EXPECT_TRUE(w.log.setNetwork.empty());
        for (int device = 0; device < 3; ++device)
            EXPECT_EQ(Result(device), u"") << device;
    }
}

// --plan: the file is opened once a tick of the settle timer finds devices listed and none
// added since the tick before; not while none has answered yet.
TEST(PlanOnStart, OpensOnceTheFirstScanHasSettled)
{
    TempDir dir;
    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
    w.dialog->plan.onStart = dir.Write("plan.csv", "mac,ip\n02:00:5E:10:00:01,192.168.0.121\n");
    window.TypeText(IDC_USER_ID, u"installer");
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);
    window.Pump();
    ASSERT_TRUE(window.timers.contains(CVantrelDlg::TIMER_PLAN));
    window.FireTimer(CVantrelDlg::TIMER_PLAN);   // no device yet: wait on
    EXPECT_TRUE(window.questions.empty());

    w.Announce(Device(kMacs[0], kAddresses[0]));
    window.FireTimer(CVantrelDlg::TIMER_PLAN);   // a device came since the last tick: wait on
    EXPECT_TRUE(window.questions.empty());
    window.FireTimer(CVantrelDlg::TIMER_PLAN);   // none came: settled
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_TRUE(window.questions[0].text.ends_with(LoadString(IDS_PLAN_SEND_ONE)));
    EXPECT_FALSE(window.timers.contains(CVantrelDlg::TIMER_PLAN));

    // Only the first bind opens it: another interface's does not open it again.
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);
    window.Pump();
    EXPECT_FALSE(window.timers.contains(CVantrelDlg::TIMER_PLAN));
}

// A site where nothing answers: the plan is opened all the same after ten ticks, and says
// that none of its devices is listed, rather than waiting for ever.
TEST(PlanOnStart, OpensAfterTenTicksWhenNothingAnswers)
{
    TempDir dir;
    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
    w.dialog->plan.onStart = dir.Write("plan.csv", "mac,ip\n02:00:5E:10:00:01,192.168.0.121\n");
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);
    window.Pump();
    for (int tick = 1; tick < 10; ++tick)
        window.FireTimer(CVantrelDlg::TIMER_PLAN);
    EXPECT_TRUE(w.system.boxes.empty());
    window.FireTimer(CVantrelDlg::TIMER_PLAN);
    ASSERT_EQ(w.system.boxes.size(), 1u);
    EXPECT_EQ(w.system.boxes[0].text,
              FormatString(IDS_PLAN_NO_DEVICE, {FormatString(IDS_PLAN_NOT_LISTED, {u"02:00:5E:10:00:01"})}));
    EXPECT_FALSE(window.timers.contains(CVantrelDlg::TIMER_PLAN));
}

}   // namespace
