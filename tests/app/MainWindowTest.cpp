// The main window's life: start-up state, the bound notification and Scan, the error
// boxes, the interface change, the layout, the window menu and the teardown order. Fake
// engines, made-up adapters and the recording window layer; nothing touches a network.

#include "MainWindowKit.h"

#include "CCheckListCtrl.h"
#include "TableColumns.h"
#include "CVantrelDlg.h"
#include "Environment.h"
#include "Settings.h"
#include "SocketErrors.h"
#include "Strings.h"
#include "TempDir.h"
#include "UdpSocket.h"
#include "UserState.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 192.168.0.10 as the listener reports it: the first octet in the lowest-order byte.
constexpr intptr_t BOUND_192_168_0_10 = 192 | 168 << 8 | 0 << 16 | 10 << 24;

// The digits and the minus sign are ASCII, so copying each char into a char16_t already gives
// valid UTF-16: -5 becomes u"-5".
std::u16string Decimal(intptr_t number)
{
    const std::string text = std::to_string(number);
    return std::u16string(text.begin(), text.end());
}

// The system's message for an error number, with the number.
std::u16string SystemText(intptr_t error)
{
    // The message is looked up when the test runs, so the expected text matches whatever wording
    // and language the system uses. For -5 the result ends in " (-5)".
    std::u16string text;
    utf8::ToUtf16(udp::ErrorText(int(error)), text);
    return text + u" (" + Decimal(error) + u")";
}

const std::u16string kBindFailed =
    u"ERR_BIND\t\t\nVantrel cannot listen on 192.168.0.10 port 8911. Choose another interface.";

class MainWindow : public testing::Test {
protected:
    // Every window starts with this login; the environment overrides any settings file.
    void SetUp() override { ASSERT_TRUE(SetEnvironment(DEFAULT_CREDENTIALS_ENV, "installer")); }
    // Runs even after a failed ASSERT in the body, so the login does not leak into later tests of
    // the same process.
    void TearDown() override { ClearEnvironment(DEFAULT_CREDENTIALS_ENV); }

    static std::u16string Status(const MainWindowUnderTest& w) { return w.window->GetDlgItemText(IDC_STATUS); }
    static bool Enabled(const MainWindowUnderTest& w, int id) { return w.window->IsDlgItemEnabled(id); }
};

TEST_F(MainWindow, StartUpState)
{
    MainWindowUnderTest w;
    const FakeWindow& window = *w.window;

    EXPECT_FALSE(Enabled(w, IDC_SCAN));
    EXPECT_FALSE(Enabled(w, IDC_NETWORK));
    EXPECT_EQ(Status(w), u"");
    EXPECT_EQ(window.icon, IDI_MAINFRAME);
    EXPECT_EQ(window.GetDlgItemText(IDC_USER_ID), u"installer");
    EXPECT_EQ(window.GetDlgItemText(IDC_PASSWORD), u"installer");

    EXPECT_EQ(window.ComboGetCount(IDC_INTERFACE), 2);
    EXPECT_EQ(window.ComboText(IDC_INTERFACE, 0), u"eth0 ( 192.168.0.10 ) ");
    EXPECT_EQ(window.ComboGetCurSel(IDC_INTERFACE), 0);

    // One engine, configured with the first entry, aimed at this window, started.
    EXPECT_EQ(w.log.created, 1);
    EXPECT_EQ(w.log.started, 1);
    EXPECT_EQ(w.log.ip, u"192.168.0.10");
    EXPECT_EQ(w.log.mask, u"255.255.255.0");
    EXPECT_EQ(w.log.mac, u"02:56:54:00:00:01");
    ASSERT_NE(w.log.current, nullptr);
    ASSERT_NE(w.log.current->notifyWindow, nullptr);
    EXPECT_TRUE(w.log.current->notifyWindow->Exists());
    EXPECT_EQ(w.log.current->notifyMessage, WM_ENGINE_NOTIFY);
    EXPECT_EQ(w.log.current->stopWindow, w.log.current->notifyWindow);
    EXPECT_EQ(w.log.current->stopMessage, WM_ENGINE_STOPPED);
    EXPECT_EQ(w.log.probes, 0);

    const int list = IDC_DEVICE_LIST;
    const std::vector<std::u16string> headings = {u"No",       u"MAC ",    u"Product", u"Model", u"Type",
                                                  u"Licensed", u"Address", u"Version", u"Result"};
    const std::vector<int> widths = {60, 140, 80, 120, 80, 80, 120, 80};
    ASSERT_EQ(window.ListGetColumnCount(list), 9);
    for (int column = 0; column < 9; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(window.ColumnHeading(list, column), headings[column]);
        if (column < 8) {
            EXPECT_EQ(window.ListGetColumnWidth(list, column), widths[column]);
        }
    }
    EXPECT_EQ(window.ListExtendedStyle(list), LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    EXPECT_EQ(window.HeaderImageList(list), IDB_HEADER_CHECKS);
    EXPECT_EQ(w.list().header.ItemImage(), 1);
}

// Without the environment variable, and with no settings file of the user's or the
// system's, the login comes from the settings file in the program's folder.
TEST_F(MainWindow, StartUpLoginFromSettingsBesideProgram)
{
    ClearEnvironment(DEFAULT_CREDENTIALS_ENV);
    TempDir folder;
    ASSERT_TRUE(folder.Made());
    ScopedEnvironment noOtherSettings;
    noOtherSettings.Set("XDG_CONFIG_HOME", (folder.Path() / "user").string());
    noOtherSettings.Set("XDG_CONFIG_DIRS", (folder.Path() / "system").string());
    folder.Write(CONFIG_FILE_NAME, "default_credentials = site-7\n");

    FakeWindowSystem system;
    system.programFolder = folder.Path().string();
    EngineLog log;
    CVantrelDlg dialog(system);
    dialog.adapterSource = [] { return std::optional(std::vector<AdapterInfo>{}); };
    dialog.session.engineFactory = [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
    FakeWindow& window = system.Open(dialog, IDD_MAIN);

    EXPECT_EQ(window.GetDlgItemText(IDC_USER_ID), u"site-7");
    EXPECT_EQ(window.GetDlgItemText(IDC_PASSWORD), u"site-7");
    system.Destroy(window);
}

// Settings out of their ranges: the defaults, and the status line says so from the start
// and keeps saying so after the bind text.
TEST_F(MainWindow, SettingsOutOfRangeAreDefaultsNamedOnTheStatusLine)
{
    TempDir folder;
    ASSERT_TRUE(folder.Made());
    ScopedEnvironment noOtherSettings;
    noOtherSettings.Set("XDG_CONFIG_HOME", (folder.Path() / "user").string());
    noOtherSettings.Set("XDG_CONFIG_DIRS", (folder.Path() / "system").string());
    folder.Write(CONFIG_FILE_NAME, "reply_timeout_seconds = 999999999999\nmax_devices = 0\n");

    FakeWindowSystem system;
    system.programFolder = folder.Path().string();
    EngineLog log;
    CVantrelDlg dialog(system);
    dialog.adapterSource = [] { return std::optional(TwoAdapters()); };
    dialog.session.engineFactory = [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
    FakeWindow& window = system.Open(dialog, IDD_MAIN);

    EXPECT_EQ(dialog.session.settings.replyTimeout, std::chrono::seconds(10));
    EXPECT_EQ(dialog.session.settings.maxDevices, 20000u);
    const std::u16string note = u"reply_timeout_seconds is not a whole number from 1 to 3600: 10 is used; "
                                u"max_devices is not a whole number from 1 to 100000: 20000 is used";
    EXPECT_EQ(window.GetDlgItemText(IDC_STATUS), note);
    log.current->notifyWindow->Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    window.Pump();
    EXPECT_EQ(window.GetDlgItemText(IDC_STATUS),
              u"  Bind Server 192.168.0.10 - 1   \u00B7   0 devices, 0 checked   \u00B7   " + note);
    system.Destroy(window);
}

TEST_F(MainWindow, WithoutUsableInterfaceTheEngineStillStarts)
{
    MainWindowUnderTest w(std::vector<AdapterInfo>{});
    EXPECT_EQ(w.window->ComboGetCount(IDC_INTERFACE), 0);
    EXPECT_EQ(w.log.started, 1);
    EXPECT_TRUE(w.log.ip.empty() && w.log.mask.empty() && w.log.mac.empty());
}

TEST_F(MainWindow, BoundShowsAddressEnablesScanAndProbesOnce)
{
    MainWindowUnderTest w;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    w.window->Pump();
    EXPECT_EQ(Status(w), u"  Bind Server 192.168.0.10 - 1   \u00B7   0 devices, 0 checked");
    EXPECT_TRUE(Enabled(w, IDC_SCAN));
    EXPECT_EQ(w.log.probes, 1);
    EXPECT_EQ(w.log.current->targetIndex.load(), 0);
}

TEST_F(MainWindow, ScanAlternatesTargetNumber)
{
    MainWindowUnderTest w;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    w.window->Pump();
    ASSERT_TRUE(Enabled(w, IDC_SCAN));

    for (const char16_t* expected : {u"  Bind Server 192.168.0.10 - 2   \u00B7   0 devices, 0 checked",
                                     u"  Bind Server 192.168.0.10 - 1   \u00B7   0 devices, 0 checked",
                                     u"  Bind Server 192.168.0.10 - 2   \u00B7   0 devices, 0 checked"}) {
        w.window->Click(IDC_SCAN);
        EXPECT_EQ(Status(w), expected);
    }
    EXPECT_EQ(w.log.probes, 4);
}

// Answers the system dropped in a burst are asked for once more when the burst has
// passed: the same probe, to the same target, while the status line keeps its text. A
// burst that lost nothing, or a repeat that lost nothing more, asks for nothing; a Scan
// allows repeats again.
TEST_F(MainWindow, AProbeWhoseAnswersWereDroppedGoesAgainOnceTheyAreQuiet)
{
    MainWindowUnderTest w;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    w.window->Pump();
    CDiscoveryBase& engine = *w.log.current;
    const auto answers = [&](int first, uint64_t droppedSoFar) {
        engine.systemDroppedDatagrams = droppedSoFar;
        for (int n = first; n < first + 3; ++n)
            w.Announce(Device(("00:00:00:00:00:0" + std::to_string(n)).c_str()));
    };

    answers(1, 0);   // nothing dropped: nothing to ask again
    EXPECT_FALSE(w.window->timers.contains(CVantrelDlg::TIMER_REPROBE));

    answers(4, 40);   // the quiet wait is restarted by each pass of the burst
    ASSERT_TRUE(w.window->timers.contains(CVantrelDlg::TIMER_REPROBE));
    EXPECT_EQ(w.window->timers.at(CVantrelDlg::TIMER_REPROBE), AnswerRecovery::QUIET_MS);
    EXPECT_TRUE(w.log.repeatedProbes.empty());
    const std::u16string statusBefore = w.window->GetDlgItemText(IDC_STATUS);
    w.window->FireTimer(CVantrelDlg::TIMER_REPROBE);
    EXPECT_EQ(w.log.repeatedProbes, std::vector<int>{0});
    EXPECT_EQ(engine.targetIndex.load(), 0);
    EXPECT_EQ(w.log.probes, 1);
    EXPECT_FALSE(w.window->timers.contains(CVantrelDlg::TIMER_REPROBE));
    EXPECT_EQ(w.window->GetDlgItemText(IDC_STATUS), statusBefore);

    answers(1, 40);   // the repeat's answers: nothing more dropped
    EXPECT_FALSE(w.window->timers.contains(CVantrelDlg::TIMER_REPROBE));

    // A repeat that loses more allows one more, up to the bound.
    static_assert(AnswerRecovery::MOST_REPEATS == 2, "the lines below count two repeats");
    answers(1, 41);
    w.window->FireTimer(CVantrelDlg::TIMER_REPROBE);
    EXPECT_EQ(w.log.repeatedProbes, (std::vector<int>{0, 0}));
    answers(1, 42);
    EXPECT_FALSE(w.window->timers.contains(CVantrelDlg::TIMER_REPROBE));

    w.window->Click(IDC_SCAN);   // to the other target, with repeats of its own
    answers(1, 100);
    w.window->FireTimer(CVantrelDlg::TIMER_REPROBE);
    EXPECT_EQ(w.log.repeatedProbes, (std::vector<int>{0, 0, 1}));
}

struct ErrorCase {
    const char* name;
    uint32_t code;
    intptr_t data;
    std::u16string text;   // empty: no box
    std::u16string caption;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. It puts the case's name in failure messages in place of a dump of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The login set-up comes from MainWindow and GetParam from the interface class. MainWindow already
// derives from testing::Test, so TestWithParam would bring in a second copy of that base.
class ErrorBoxes : public MainWindow, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorBoxes, ShowTheCodeAndChangeNothingElse)
{
    const ErrorCase& c = GetParam();
    MainWindowUnderTest w;
    w.Announce(Device("00:00:00:00:00:01"));
    w.window->SetDlgItemText(IDC_STATUS, u"before");

    if (c.code == WM_ENGINE_STOPPED)
        w.log.current->stopWindow->Post(WM_ENGINE_STOPPED, 0, c.data);
    else
        w.channel().Post(WM_ENGINE_NOTIFY, c.code, c.data);
    // A box that must come after it: once it is there, the message under test was handled.
    w.channel().Post(WM_ENGINE_NOTIFY, ERR_BIND, 0);
    w.window->Pump();

    std::vector<BoxShown> expected;
    if (!c.text.empty())
        expected.push_back({c.text, c.caption});
    expected.push_back({kBindFailed, u"Vantrel"});
    EXPECT_EQ(w.system.boxes, expected);
    // Failures change nothing else.
    EXPECT_EQ(Status(w), u"before");
    EXPECT_EQ(w.list().GetItemCount(), 1);
    EXPECT_FALSE(Enabled(w, IDC_SCAN));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBoxes,
    testing::Values(ErrorCase{"SCAN_MSG_ERR_NONE", SCAN_MSG_ERR_NONE, 0, u"SCAN_MSG_ERR_NONE\t", u"Vantrel"},
                    ErrorCase{"ERR_SOCKET_OPT", ERR_SOCKET_OPT, 0,
                              u"ERR_SOCKET_OPT\t\nThis PC does not let Vantrel listen for broadcast answers on port 8911.",
                              u"Vantrel"},
                    ErrorCase{"ERR_BIND", ERR_BIND, 0, kBindFailed, u"Vantrel"},
                    ErrorCase{"ERR_BIND_port_taken", ERR_BIND, kAddressInUse,
                              u"ERR_BIND\t\t\nPort 8911 is in use on this PC \u2014 is Vantrel already running?", u"Vantrel"},
                    ErrorCase{"ERR_BIND_address_gone", ERR_BIND, kAddressNotAvailable,
                              u"ERR_BIND\t\t\nVantrel cannot listen on 192.168.0.10 port 8911: " + SystemText(kAddressNotAvailable)
                                  + u". Choose another interface.",
                              u"Vantrel"},
                    ErrorCase{"ERR_MEMORY", ERR_MEMORY, 0,
                              u"ERR_MEMORY\t\t\nThere is not enough memory to receive the devices' answers.", u"Vantrel"},
                    ErrorCase{"ERR_RECV", ERR_RECV, 0,
                              u"ERR_RECV\t\t\nReceiving the devices' answers failed; choose the interface again to listen anew.",
                              u"Vantrel"},
                    ErrorCase{"ERR_SEND_address_in_use", ERR_SEND, kAddressInUse,
                              u"ERR_SEND\t\t\nSending from 192.168.0.10 port 8901 failed: " + SystemText(kAddressInUse) + u".",
                              u"Error = " + Decimal(kAddressInUse)},
                    ErrorCase{"ERR_SEND_negative", ERR_SEND, -5,
                              u"ERR_SEND\t\t\nSending from 192.168.0.10 port 8901 failed: " + SystemText(-5) + u".",
                              u"Error = -5"},
                    ErrorCase{"unknown_error_code", 0xF0000009u, 0, u"", u""},
                    ErrorCase{"unknown_data_code", 5u, 0, u"", u""},
                    ErrorCase{"engine_stopped", WM_ENGINE_STOPPED, -1, u"", u""}));
// clang-format on

TEST_F(MainWindow, InterfaceChangeReplacesEngineAndEmptiesTable)
{
    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    window.Pump();
    ASSERT_TRUE(Enabled(w, IDC_SCAN));
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    window.UserCheckRow(IDC_DEVICE_LIST, 0, true);

    window.SelectCombo(IDC_INTERFACE, 1);

    EXPECT_EQ(w.list().GetItemCount(), 0);
    EXPECT_EQ(w.log.rowsAtStop, 0);   // rows went before the engine stopped
    EXPECT_EQ(w.log.stopped, 1);
    EXPECT_EQ(w.log.destroyed, 1);
    EXPECT_EQ(w.log.created, 2);
    EXPECT_EQ(w.log.started, 2);
    EXPECT_EQ(w.log.ip, u"10.20.30.40");
    EXPECT_EQ(w.log.mask, u"255.255.0.0");
    EXPECT_EQ(w.log.mac, u"02:56:54:00:00:02");
    EXPECT_EQ(std::u16string(w.dialog->selectedIp), u"10.20.30.40");
    EXPECT_FALSE(Enabled(w, IDC_SCAN));
    // The bind text stays until the new engine binds; nothing is checked any more.
    EXPECT_EQ(Status(w), u"  Bind Server 192.168.0.10 - 1   \u00B7   0 devices, 0 checked");
    EXPECT_EQ(w.dialog->checkedCount, 0);
    EXPECT_FALSE(Enabled(w, IDC_NETWORK));
}

// The system's links change while the window is open: the box follows, and the engine
// is replaced only when the chosen address went away.
TEST_F(MainWindow, InterfaceBoxFollowsTheSystem)
{
    AdapterInfo third = TwoAdapters()[0];
    third.index = 4;
    third.name = third.description = "usb0";
    third.addresses = {{"172.16.5.1", "255.255.255.0"}};
    third.firstGateway = "172.16.5.254";

    const struct {
        const char* name;
        std::function<void(std::vector<AdapterInfo>&)> change;
        std::vector<std::u16string> entries;
        int chosen;   // the box's choice afterwards
        bool engineReplaced;
    } cases[] = {
        {"nothing_changed", [](auto&) {}, {u"eth0 ( 192.168.0.10 ) ", u"eth1 ( 10.20.30.40 ) "}, 1, false},
        {"link_added",
         [&](auto& a) { a.push_back(third); },
         {u"eth0 ( 192.168.0.10 ) ", u"eth1 ( 10.20.30.40 ) ", u"usb0 ( 172.16.5.1 ) "},
         1,
         false},
        {"other_link_gone_choice_moves_up", [](auto& a) { a.erase(a.begin()); }, {u"eth1 ( 10.20.30.40 ) "}, 0, false},
        {"chosen_address_changed",
         [](auto& a) { a[1].addresses[0].address = "10.20.30.41"; },
         {u"eth0 ( 192.168.0.10 ) ", u"eth1 ( 10.20.30.41 ) "},
         0,
         true},
        {"chosen_link_gone", [](auto& a) { a.pop_back(); }, {u"eth0 ( 192.168.0.10 ) "}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowUnderTest w;
        w.window->SelectCombo(IDC_INTERFACE, 1);
        w.Announce(Device("00:00:00:00:00:01"));
        const int enginesBefore = w.log.created;

        c.change(w.adapters);
        ASSERT_TRUE(w.interfacesChanged);
        w.interfacesChanged();   // on the watch's thread, in the program
        w.window->Pump();

        std::vector<std::u16string> entries;
        for (int i = 0; i < w.window->ComboGetCount(IDC_INTERFACE); ++i)
            entries.push_back(w.window->ComboText(IDC_INTERFACE, i));
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(w.window->ComboGetCurSel(IDC_INTERFACE), c.chosen);
        EXPECT_EQ(w.log.created - enginesBefore, c.engineReplaced ? 1 : 0);
        EXPECT_EQ(w.list().GetItemCount(), c.engineReplaced ? 0 : 1);
        EXPECT_EQ(w.log.ip, c.engineReplaced ? u"192.168.0.10" : u"10.20.30.40");
    }
}

// The interface and the window's size of one run are those of the next; the window never
// gets smaller than its template, whatever was remembered.
TEST_F(MainWindow, RemembersInterfaceAndSizeBetweenRuns)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string state = (dir.Path() / "vantrel" / "window.conf").string();
    {
        MainWindowUnderTest first(TwoAdapters(), state);
        EXPECT_EQ(first.window->minimumSize, (Rect{0, 0, 900, 500}));
        first.window->SelectCombo(IDC_INTERFACE, 1);
        first.window->SetWindowSize(1200, 700);
    }
    const UserState saved = ReadUserState(state);
    EXPECT_EQ(saved.interfaceName, "eth1");
    EXPECT_EQ(saved.interfaceAddress, "10.20.30.40");

    MainWindowUnderTest second(TwoAdapters(), state);
    EXPECT_EQ(second.window->ComboGetCurSel(IDC_INTERFACE), 1);
    EXPECT_EQ(second.log.ip, u"10.20.30.40");
    EXPECT_EQ(second.window->windowSize, (Rect{0, 0, 1200, 700}));

    // The adapter is gone and the size too small: the first entry, the template's size.
    std::vector<AdapterInfo> oneAdapter = TwoAdapters();
    oneAdapter.pop_back();
    ASSERT_TRUE(WriteUserState(state, {"eth1", "10.20.30.40", 300, 200}));
    MainWindowUnderTest third(oneAdapter, state);
    EXPECT_EQ(third.log.ip, u"192.168.0.10");
    EXPECT_EQ(third.window->windowSize, (Rect{0, 0, 900, 500}));
}

// A remembered size fits the screen's work area (a bigger screen's size, or a made-up
// one, is cut to it) and is never below the template's (900 x 500 on the fake), unless
// the screen itself is smaller: then the window takes the whole work area.
TEST_F(MainWindow, RememberedSizeFitsTheScreenAndNeverShrinksBelowTheTemplate)
{
    const struct {
        const char* name;
        int width, height;   // remembered
        Rect available;
        Rect expected;
        Rect least;   // the least the user can make it
    } cases[] = {
        {"fits", 1200, 700, {0, 0, 1920, 1040}, {0, 0, 1200, 700}, {0, 0, 900, 500}},
        {"whole_screen", 1920, 1040, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, {0, 0, 900, 500}},
        {"made_up", 100000, 100000, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, {0, 0, 900, 500}},
        {"too_wide", 3000, 600, {0, 0, 1366, 728}, {0, 0, 1366, 600}, {0, 0, 900, 500}},
        {"too_tall", 1000, 2000, {0, 0, 1366, 728}, {0, 0, 1000, 728}, {0, 0, 900, 500}},
        {"screen_below_template", 1200, 700, {0, 0, 800, 400}, {0, 0, 800, 400}, {0, 0, 800, 400}},
        {"screen_narrower_than_template", 1200, 700, {0, 0, 850, 760}, {0, 0, 850, 700}, {0, 0, 850, 500}},
        {"too_small", 300, 200, {0, 0, 1920, 1040}, {0, 0, 900, 500}, {0, 0, 900, 500}},
        {"screen_unknown", 1200, 700, {}, {0, 0, 1200, 700}, {0, 0, 900, 500}},
        {"nothing_remembered", 0, 0, {0, 0, 1920, 1040}, {0, 0, 900, 500}, {0, 0, 900, 500}},
        {"nothing_remembered_small_screen", 0, 0, {0, 0, 800, 400}, {0, 0, 800, 400}, {0, 0, 800, 400}},
    };
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string state = (dir.Path() / "window.conf").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteUserState(state, {"", "", c.width, c.height}));
        FakeWindowSystem system;
        system.availableArea = c.available;
        EngineLog log;
        CVantrelDlg dialog(system);
        dialog.userStateFile = state;
        dialog.adapterSource = [] { return std::optional(TwoAdapters()); };
        dialog.session.engineFactory = [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
        FakeWindow& window = system.Open(dialog, IDD_MAIN);
        EXPECT_EQ(window.windowSize, c.expected);
        EXPECT_EQ(window.minimumSize, c.least);
        system.Destroy(window);
    }
}

// A link without a gateway (an isolated device switch) is offered after those with one,
// and the status line says so while it is the chosen one.
TEST_F(MainWindow, LinksWithoutGatewayAreOfferedAndNamed)
{
    std::vector<AdapterInfo> adapters = TwoAdapters();
    adapters.front().firstGateway = "0.0.0.0";
    MainWindowUnderTest w(adapters);
    ASSERT_EQ(w.window->ComboGetCount(IDC_INTERFACE), 2);
    EXPECT_NE(w.log.ip, u"192.168.0.10");   // the link with a gateway comes first
    w.window->SelectCombo(IDC_INTERFACE, 1);
    EXPECT_EQ(w.log.ip, u"192.168.0.10");
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    w.window->Pump();
    EXPECT_EQ(Status(w), u"  Bind Server 192.168.0.10 - 1   \u00b7   this link has no default gateway"
                         u"   \u00b7   0 devices, 0 checked");
}

TEST_F(MainWindow, ReplacedEngineLeavesNothingBehind)
{
    MainWindowUnderTest w;
    CVantrelDlg& dialog = *w.dialog;
    {
        // The old engine's device is queued and its bound notice posted, but neither is
        // handled before the user picks the other interface.
        CNotifyWindow& old = w.channel();
        const DeviceRecord heardOnOld = Device("00:00:00:00:00:01");
        old.Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&heardOnOld), {});
        old.Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
        old.Post(WM_ENGINE_NOTIFY, ERR_RECV, 0);
        EXPECT_EQ(dialog.eventQueue.size(), 1u);
    }

    w.window->SelectCombo(IDC_INTERFACE, 1);
    EXPECT_TRUE(dialog.eventQueue.empty());

    const intptr_t newAddress = 10 | 20 << 8 | 30 << 16 | 40 << 24;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, newAddress);
    w.window->Pump();
    EXPECT_EQ(Status(w), u"  Bind Server 10.20.30.40 - 1   \u00B7   0 devices, 0 checked");
    EXPECT_EQ(w.list().GetItemCount(), 0);
    EXPECT_EQ(w.log.probes, 1);   // only the new engine's first probe
    EXPECT_TRUE(w.system.boxes.empty());
}

TEST_F(MainWindow, TeardownStopsEngineBeforeDeletingRows)
{
    MainWindowUnderTest w;
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    // Closed by hand so that the log can be read afterwards. The kit clears its window pointer, so
    // its destructor does not destroy the window again.
    w.Destroy();
    EXPECT_EQ(w.log.stopped, 1);
    // Both rows are still there when the engine stops: at teardown the listener ends first and the
    // rows go after it, the reverse of the interface change.
    EXPECT_EQ(w.log.rowsAtStop, 2);
    EXPECT_EQ(w.log.destroyed, 1);

    w.dialog.reset();   // the rules object after its window: nothing left to stop
    EXPECT_EQ(w.log.stopped, 1);
}

// The list and the status line keep their distances to the window's outer edges, given
// in pixels at 96 dpi and as far on a denser screen; the status line spans the window.
// The columns are as wide as their 96-dpi pixels at the window's dpi.
TEST_F(MainWindow, LayoutFollowsOuterRectangleAtEveryDpi)
{
    const int widthsAt96[COL_RESULT] = {60, 140, 80, 120, 80, 80, 120, 80};
    const struct {
        int dpi;
        Rect outer;
    } cases[] = {
        {96, {-8, -31, 1008, 608}},   {96, {-4, -24, 830, 420}},     {120, {-10, -38, 1260, 760}},
        {144, {-12, -46, 1268, 754}}, {192, {-16, -62, 2000, 1200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi " << testing::PrintToString(c.outer));
        FakeWindowSystem system;
        system.dpi = c.dpi;
        EngineLog log;
        CVantrelDlg dialog(system);
        dialog.adapterSource = [] { return std::optional(TwoAdapters()); };
        dialog.session.engineFactory = [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
        dialog.userStateFile.clear();
        dialog.session.settings.changeLogFile.clear();
        FakeWindow& window = system.Open(dialog, IDD_MAIN);
        int otherColumns = 0;
        for (int column = 0; column < COL_RESULT; ++column) {
            const int width = window.ListGetColumnWidth(IDC_DEVICE_LIST, column);
            EXPECT_EQ(width, (widthsAt96[column] * c.dpi + 48) / 96) << "column " << column;
            otherColumns += width;
        }

        window.moves.clear();
        window.columnWidthSets.clear();
        window.Resize(c.outer);
        const auto at = [&](int pixelsAt96) { return (pixelsAt96 * c.dpi + 48) / 96; };
        const int left = c.outer.left, right = c.outer.right, bottom = c.outer.bottom;
        const Rect list{left + at(20), at(75), right - at(20), at(75) + bottom - at(110)};
        const Rect status{left + at(14), bottom - at(30), right - at(14), bottom - at(30) + at(13)};
        ASSERT_GE(window.moves.size(), 2u);
        EXPECT_EQ(std::vector<ItemMove>(window.moves.begin(), window.moves.begin() + 2),
                  (std::vector<ItemMove>{{IDC_DEVICE_LIST, list}, {IDC_STATUS, status}}));
        // The Result column takes the rest of the list's width, measured after the move.
        EXPECT_EQ(window.columnWidthSets,
                  (std::vector<ColumnWidthSet>{{IDC_DEVICE_LIST, COL_RESULT, LVSCW_AUTOSIZE_USEHEADER}}));
        EXPECT_EQ(window.ListGetColumnWidth(IDC_DEVICE_LIST, COL_RESULT), list.Width() - otherColumns);
        system.Destroy(window);
    }
}

// A window narrower than its template (a small screen at 150 %) keeps the login boxes
// and their labels whole on it: they move left with the right edge, as far as the window
// falls short, and the interface and filter boxes before them give up that width. As wide
// as the template again, everything is back at its template place.
TEST_F(MainWindow, NarrowerThanItsTemplateTheLoginBoxesStayOnTheWindow)
{
    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
    const Rect outer = window.outerRect;
    const std::vector<int> moved = {IDC_USER_ID_LABEL, IDC_PASSWORD_LABEL, IDC_USER_ID, IDC_PASSWORD};
    const std::vector<int> narrowed = {IDC_INTERFACE, IDC_FILTER};
    std::map<int, Rect> placed;
    for (const std::vector<int>* ids : {&moved, &narrowed})
        for (int id : *ids)
            placed[id] = window.GetDlgItemRect(id);
    // The template's right margin is its left one.
    const int margin = window.GetDlgItemRect(IDC_SCAN).left - outer.left;
    ASSERT_EQ(outer.right - placed[IDC_PASSWORD].right, margin);

    for (const int shortfall : {0, 40, 160}) {
        SCOPED_TRACE(shortfall);
        window.Resize({outer.left, outer.top, outer.right - shortfall, outer.bottom});
        for (int id : moved) {
            const Rect was = placed[id];
            EXPECT_EQ(window.GetDlgItemRect(id),
                      (Rect{was.left - shortfall, was.top, was.right - shortfall, was.bottom}))
                << id;
        }
        for (int id : narrowed) {
            const Rect was = placed[id];
            EXPECT_EQ(window.GetDlgItemRect(id), (Rect{was.left, was.top, was.right - shortfall, was.bottom})) << id;
        }
        EXPECT_EQ(window.GetOuterRectInClient().right - window.GetDlgItemRect(IDC_PASSWORD).right, margin);
        EXPECT_LT(window.GetDlgItemRect(IDC_INTERFACE).right, window.GetDlgItemRect(IDC_USER_ID_LABEL).left);
        EXPECT_LT(window.GetDlgItemRect(IDC_FILTER).right, window.GetDlgItemRect(IDC_PASSWORD_LABEL).left);
    }
    // Narrower still, the boxes keep a third of their width and the window is cut at its
    // right: no control is laid over another.
    const int room = std::min(placed[IDC_INTERFACE].Width(), placed[IDC_FILTER].Width()) * 2 / 3;
    window.Resize({outer.left, outer.top, outer.right - room - 100, outer.bottom});
    EXPECT_EQ(window.GetDlgItemRect(IDC_USER_ID).left, placed[IDC_USER_ID].left - room);
    EXPECT_LT(window.GetDlgItemRect(IDC_FILTER).right, window.GetDlgItemRect(IDC_PASSWORD_LABEL).left);

    window.Resize({outer.left, outer.top, outer.right + 300, outer.bottom});
    for (const auto& [id, rect] : placed)
        EXPECT_EQ(window.GetDlgItemRect(id), rect) << id;
}

// Dragged to a screen of another density, the window keeps the share of the list each
// column had (also one the user widened), its least size scales, and the layout follows
// the new dpi.
TEST_F(MainWindow, MovedToADenserScreenScalesColumnsLeastSizeAndLayout)
{
    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
    ASSERT_EQ(window.minimumSize, (Rect{0, 0, 900, 500}));
    window.ListSetColumnWidth(IDC_DEVICE_LIST, COL_MAC, 200);   // the user widened MAC

    window.moves.clear();
    window.MoveToScreen(144, {-12, -46, 1388, 760});
    EXPECT_EQ(window.ListGetColumnWidth(IDC_DEVICE_LIST, COL_NO), 90);
    EXPECT_EQ(window.ListGetColumnWidth(IDC_DEVICE_LIST, COL_MAC), 300);
    EXPECT_EQ(window.ListGetColumnWidth(IDC_DEVICE_LIST, COL_VERSION), 120);
    EXPECT_EQ(window.minimumSize, (Rect{0, 0, 1350, 750}));
    EXPECT_EQ(window.moves,
              (std::vector<ItemMove>{{IDC_DEVICE_LIST, {18, 113, 1358, 708}}, {IDC_STATUS, {9, 715, 1367, 735}}}));
    // The header's box is as much wider: x <= 32 ticks every row, x = 33 sorts.
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    window.ClickHeader(IDC_DEVICE_LIST, 0, 33);
    w.window->Pump();
    EXPECT_EQ(w.dialog->checkedCount, 0);
    window.ClickHeader(IDC_DEVICE_LIST, 0, 32);
    EXPECT_EQ(w.dialog->checkedCount, 2);

    // And back: the widths it had, to the pixel.
    window.MoveToScreen(96, {-8, -31, 925, 507});
    EXPECT_EQ(window.ListGetColumnWidth(IDC_DEVICE_LIST, COL_NO), 60);
    EXPECT_EQ(window.ListGetColumnWidth(IDC_DEVICE_LIST, COL_MAC), 200);
    EXPECT_EQ(window.minimumSize, (Rect{0, 0, 900, 500}));
}

TEST_F(MainWindow, AboutIsTheAppendedWindowMenuItem)
{
    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
    EXPECT_EQ(window.systemMenu, (std::vector<MenuItem>{{CVantrelDlg::IDM_ABOUTBOX, std::u16string(LoadString(101))}}));

    // Registered beforehand because choosing the menu item blocks until the box closes, and this
    // handler is what clicks OK in it.
    w.system.OnModal(IDD_ABOUTBOX, [](FakeWindow& about) { about.Click(IDOK); });
    window.ChooseSystemMenuItem(CVantrelDlg::IDM_ABOUTBOX);   // returns once the About box is closed

    EXPECT_EQ(w.system.modalRuns, (std::vector<ModalRun>{{IDD_ABOUTBOX, IDD_MAIN, IDOK}}));
    // OK ends the About box alone: the main window stays open and keeps the engine it started
    // with.
    EXPECT_FALSE(window.Ended());
    EXPECT_EQ(w.log.created, 1);
}

}   // namespace
