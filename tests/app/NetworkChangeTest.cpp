// A network change while its requests go out and its replies come back: progress on the
// status line, Stop, replies that never come, replies nobody asked for, an interface
// change in the middle, and the table's cap. The window runs on the recording layer and
// a fake engine, so the engine's "request left" notices are posted by the test.

#include "MainWindowKit.h"

#include "DeviceModel.h"
#include "DeviceTexts.h"
#include "Utf8.h"

#include "CDialogSetNetwork.h"
#include "LocalText.h"
#include "Secrets.h"
#include "TempDir.h"
#include "StringIds.h"
#include "Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using Texts = std::vector<std::u16string>;
constexpr int LIST = IDC_DEVICE_LIST;
constexpr int RESULT = COL_RESULT;

class NetworkChange : public testing::Test {
protected:
    NetworkChange()
    {
        w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);   // 192.168.0.10
        window.Pump();
        for (int i = 0; i < 4; ++i)
            w.Announce(Device(("00:1A:2B:3C:4D:5" + std::to_string(i)).c_str(), "10.9.0.50"));
    }

    // Checks `rows`, presses Network and applies the dialog as it comes up.
    void StartChange(const std::vector<int>& rows)
    {
        for (int row : rows)
            window.UserCheckRow(LIST, row, true);
        w.system.OnModal(IDD_NETWORK, [](FakeWindow& network) {
            network.answerYes = true;   // the rows share one address: send anyway
            network.Click(IDC_NET_APPLY);
        });
        window.Click(IDC_NETWORK);
    }
    // The same with static addresses numbered from 10.9.0.100 in row order, so that each
    // row's planned request is its own.
    void StartNumberedChange(const std::vector<int>& rows)
    {
        for (int row : rows)
            window.UserCheckRow(LIST, row, true);
        w.system.OnModal(IDD_NETWORK, [](FakeWindow& network) {
            network.answerYes = true;
            network.TypeText(IDC_NET_IP, u"10.9.0.100");
            network.Click(IDC_NET_SEQUENTIAL);
            network.Click(IDC_NET_APPLY);
        });
        window.Click(IDC_NETWORK);
    }
    // A numbered change to all four rows, stopped once two requests had left; those two
    // got through, and rows 2 and 3 read "Not sent".
    void StopAfterTwo()
    {
        StartNumberedChange({0, 1, 2, 3});
        ASSERT_EQ(w.log.setNetwork.size(), 4u);
        Sent();
        Sent();
        w.log.cancelRemoves = 2;
        window.Click(IDC_NETWORK);   // "Stop"
        w.log.cancelRemoves = 0;
        w.log.left["00:1A:2B:3C:4D:50"] = 1;
        w.log.left["00:1A:2B:3C:4D:51"] = 1;
        Reply(0, 0);
        Reply(1, 0);
        ASSERT_EQ(Results(),
                  (Texts{u"Network setup successful", u"Network setup successful", u"Not sent", u"Not sent"}));
    }
    // The engine's notice that the oldest queued request left, or could not (`notice`
    // 0 or less: the socket layer's error negated).
    void Sent(intptr_t notice = 1)
    {
        w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_SENT, notice);
        window.Pump();
    }
    void Reply(int row, int32_t result)
    {
        w.Announce(::Reply(("00:1A:2B:3C:4D:5" + std::to_string(row)).c_str(), result), SCAN_MSG_SET_RESULT);
    }
    Texts Results() const
    {
        Texts texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(list.GetItemText(i, RESULT));
        return texts;
    }
    std::u16string Status() const { return window.GetDlgItemText(IDC_STATUS); }
    std::u16string NetworkButton() const { return window.GetDlgItemText(IDC_NETWORK); }
    bool Enabled(int id) const { return window.IsDlgItemEnabled(id); }

    MainWindowUnderTest w;
    CVantrelDlg& dialog = *w.dialog;
    FakeWindow& window = *w.window;
    CCheckListCtrl& list = w.list();
};

// Whatever the user and the devices do, the list shows the table's shown rows in its
// order, each with the table's cells, check, Result and its tip, and the mark at its
// address, and nothing else.
TEST_F(NetworkChange, TheListShowsOnlyWhatTheTableSays)
{
    const auto expectListIsTable = [&](const char* step) {
        SCOPED_TRACE(step);
        const DeviceModel& table = dialog.Table();
        ASSERT_EQ(list.GetItemCount(), table.ShownCount());
        for (int r = 0; r < table.ShownCount(); ++r) {
            const DeviceRow& row = table.Row(table.DeviceAt(r));
            for (int column = 0; column < COLUMN_COUNT; ++column)
                EXPECT_EQ(list.GetItemText(r, column), row.cells[static_cast<std::size_t>(column)])
                    << "row " << r << " column " << column;
            EXPECT_EQ(list.GetCheck(r), row.checked) << "row " << r;
            EXPECT_EQ(window.ListGetItemTip(LIST, r, RESULT), row.resultTip) << "row " << r;
            EXPECT_EQ(window.ListGetItemTip(LIST, r, COL_ADDRESS), row.flag) << "row " << r;
            EXPECT_EQ(list.GetItemData(r), row.record.get()) << "row " << r;
        }
    };
    expectListIsTable("announced");
    window.UserCheckRow(LIST, 1, true);
    window.ClickHeader(LIST, COL_MAC, 60);
    window.Pump();
    window.ClickHeader(LIST, COL_MAC, 60);   // descending: row 1 is now third
    window.Pump();
    expectListIsTable("checked, sorted");
    window.ClickHeader(LIST, 0, 5);   // check-all
    expectListIsTable("all checked");
    window.TypeText(IDC_FILTER, u"4D:52");
    window.ClickHeader(LIST, 0, 5);   // unchecks the one shown row
    window.TypeText(IDC_FILTER, u"");
    expectListIsTable("one unchecked through the filter");

    w.system.OnModal(IDD_NETWORK, [](FakeWindow& network) {
        network.answerYes = true;
        network.Click(IDC_NET_APPLY);
    });
    window.Click(IDC_NETWORK);
    ASSERT_EQ(w.log.setNetwork.size(), 3u);
    expectListIsTable("sending");
    Sent(-13);   // the first could not be sent
    Sent();
    Reply(1, 0);
    w.Announce(Device("00:1A:2B:3C:4D:59", "10.9.0.51"));   // a new device during the change
    expectListIsTable("replies and a newcomer");
    w.Announce(Device("00:1A:2B:3C:4D:52", "10.9.0.51"));      // joins the newcomer's address
    w.Announce(Device("00:1A:2B:3C:4D:53", "192.168.0.77"));   // into the interface's subnet, alone
    expectListIsTable("two devices moved");
    w.log.cancelRemoves = 1;
    window.Click(IDC_NETWORK);   // Stop
    expectListIsTable("stopped");
    window.Click(IDC_CLEAR);
    expectListIsTable("cleared");
}

TEST_F(NetworkChange, ShowsProgressThenGivesTheWindowBack)
{
    StartChange({0, 2, 3});
    ASSERT_EQ(w.log.setNetwork.size(), 3u);   // all queued at once: nothing holds the window
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"", u"Sending...", u"Sending..."}));
    EXPECT_EQ(Status(), u"Sending 0 / 3");
    EXPECT_EQ(NetworkButton(), u"Stop");
    EXPECT_TRUE(Enabled(IDC_NETWORK));
    EXPECT_FALSE(Enabled(IDC_SCAN));

    Sent();
    EXPECT_EQ(Status(), u"Sending 1 / 3");
    Reply(0, 0);   // replies may come while the others still go out
    EXPECT_EQ(Results()[0], u"Network setup successful");
    Sent();
    Sent();
    EXPECT_EQ(Status(), u"  Bind Server 192.168.0.10 - 1   \u00B7   4 devices, 3 checked");
    EXPECT_EQ(NetworkButton(), u"Network");
    EXPECT_TRUE(Enabled(IDC_NETWORK));
    EXPECT_TRUE(Enabled(IDC_SCAN));
    Reply(2, 1);
    Reply(3, 0);
    EXPECT_EQ(Results(),
              (Texts{u"Network setup successful", u"", u"Failed to set network", u"Network setup successful"}));
}

// The login goes into the rows' records for the change and out again once the last
// request has left; meanwhile the process writes no core dump.
TEST_F(NetworkChange, TheLoginIsWipedOnceEveryRequestHasLeft)
{
    const bool before = DumpsBlocked();   // the system's own choice
    window.TypeText(IDC_PASSWORD, u"s3cret");
    StartChange({0, 1});
    const auto password = [&](int row) {
        return std::string(localtext::ReadField(list.GetItemData(row)->password, 50));
    };
    EXPECT_EQ(password(0), "s3cret");
    EXPECT_TRUE(DumpsBlocked());
    Sent();
    EXPECT_EQ(password(1), "s3cret");
    Sent();
    EXPECT_EQ(password(0), "");
    EXPECT_EQ(password(1), "");
    EXPECT_EQ(DumpsBlocked(), before);
}

TEST_F(NetworkChange, StopMarksTheRowsNotYetSent)
{
    StartChange({0, 1, 2, 3});
    Sent();
    w.log.cancelRemoves = 2;     // the engine still held two; the third is on the wire
    window.Click(IDC_NETWORK);   // "Stop"
    EXPECT_EQ(w.log.cancels, 1);
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Sending...", u"Not sent", u"Not sent"}));
    EXPECT_EQ(window.ListGetItemTip(LIST, 2, RESULT), u"Stopped before its turn");
    EXPECT_EQ(NetworkButton(), u"Network");
    EXPECT_TRUE(Enabled(IDC_SCAN));
    EXPECT_EQ(w.log.setNetwork.size(), 4u);
    EXPECT_TRUE(w.system.modalRuns.size() == 1);   // Stop opened no dialog

    // The one on the wire still counts; the stopped ones never will.
    Sent();
    Reply(1, 0);
    Reply(2, 0);
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Network setup successful", u"Not sent", u"Not sent"}));
}

// A request the engine's queue does not take (its sending thread would not start) is an
// outcome at once, shown and recorded; the others go on.
TEST_F(NetworkChange, ARequestTheEngineCannotQueueIsNotSent)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path logFile = dir.Path() / "changes.csv";
    dialog.session.settings.changeLogFile = logFile.string();
    w.log.unqueued.insert("00:1A:2B:3C:4D:51");
    StartChange({0, 1});
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Not sent", u"", u""}));
    EXPECT_EQ(NetworkButton(), u"Stop");   // the other is on its way
    Sent();
    w.log.left["00:1A:2B:3C:4D:50"] = 1;
    Reply(0, 0);
    EXPECT_EQ(Results(), (Texts{u"Network setup successful", u"Not sent", u"", u""}));
    EXPECT_EQ(NetworkButton(), u"Network");

    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);   // the heading, then the two outcomes as they came
    EXPECT_NE(lines[1].find("00:1A:2B:3C:4D:51"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(utf8::FromUtf16(FormatString(IDS_REASON, {NotSentText(), LoadString(IDS_NOT_QUEUED)}))),
              std::string::npos)
        << lines[1] << ": with its reason";
    EXPECT_NE(lines[2].find("Network setup successful"), std::string::npos) << lines[2];
}

// Stop, then the row menu's retry: the rows the change did not get through to get the
// requests they were planned to get, with the login as typed now, and nobody else.
TEST_F(NetworkChange, StopThenRetrySendsTheRestTheirPlannedRequests)
{
    StartChange({0, 1, 2, 3});
    const std::vector<SetNetworkCall> planned = w.log.setNetwork;
    Sent();
    Sent();
    w.log.cancelRemoves = 2;
    window.Click(IDC_NETWORK);   // "Stop": rows 2 and 3 are not sent
    w.log.cancelRemoves = 0;
    w.log.left["00:1A:2B:3C:4D:50"] = 1;
    w.log.left["00:1A:2B:3C:4D:51"] = 1;
    Reply(0, 0);                           // through
    Reply(1, 3);                           // refused by the device: tried again too
    window.UserCheckRow(LIST, 2, false);   // unticked since: the retry ticks it again

    window.TypeText(IDC_PASSWORD, u"typed-now");
    window.popupChoice = CVantrelDlg::IDM_RETRY_CHANGE;
    window.RightClickRow(LIST, 0);
    ASSERT_EQ(window.popupMenus.size(), 1u);
    EXPECT_NE(
        std::find_if(window.popupMenus[0].begin(), window.popupMenus[0].end(),
                     [](const PopupItem& item) { return item.text == FormatString(IDS_MENU_RETRY_CHANGE, {u"3"}); }),
        window.popupMenus[0].end());

    ASSERT_EQ(w.log.setNetwork.size(), planned.size() + 3);
    const int again[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        const SetNetworkCall& call = w.log.setNetwork[planned.size() + static_cast<std::size_t>(k)];
        const SetNetworkCall& first = planned[static_cast<std::size_t>(again[k])];
        EXPECT_STREQ(call.device.mac, first.device.mac) << k;
        EXPECT_STREQ(call.settings.ipAddress, first.settings.ipAddress) << k;
        EXPECT_STREQ(call.settings.gateway, first.settings.gateway) << k;
        EXPECT_STREQ(call.settings.password, "typed-now") << k;
    }
    EXPECT_EQ(Results(), (Texts{u"Network setup successful", u"Sending...", u"Sending...", u"Sending..."}));
    EXPECT_TRUE(list.GetCheck(2));
    EXPECT_EQ(NetworkButton(), u"Stop");
    for (int k = 0; k < 3; ++k)
        Sent();
    w.log.left["00:1A:2B:3C:4D:52"] = 1;
    w.log.left["00:1A:2B:3C:4D:53"] = 1;
    w.log.left["00:1A:2B:3C:4D:51"] = 2;
    Reply(1, 0);
    Reply(2, 0);
    Reply(3, 0);
    EXPECT_EQ(Results(), (Texts{u"Network setup successful", u"Network setup successful", u"Network setup successful",
                                u"Network setup successful"}));

    // Nothing left to send again: the menu does not offer it.
    window.RightClickRow(LIST, 0);
    ASSERT_EQ(window.popupMenus.size(), 2u);
    for (const PopupItem& item : window.popupMenus[1])
        EXPECT_NE(item.command, CVantrelDlg::IDM_RETRY_CHANGE);
}

// Stop, the rows not sent filtered and Network: asked, Yes sends each of them the request
// it was planned to get, with the login as typed now, and opens no dialog.
TEST_F(NetworkChange, NetworkOnTheRowsNotSentSendsThemTheirPlannedRequests)
{
    StopAfterTwo();
    window.TypeText(IDC_FILTER, u"not sent");   // rows 2 and 3, checked still
    window.TypeText(IDC_PASSWORD, u"typed-now");
    window.choiceAnswer = BoxAnswer::Yes;
    window.Click(IDC_NETWORK);
    ASSERT_EQ(window.choices.size(), 1u);
    EXPECT_EQ(window.choices[0].text, FormatString(IDS_RETRY_QUESTION, {u"2"}));
    EXPECT_EQ(w.system.modalRuns.size(), 1u);   // the first change's dialog only

    ASSERT_EQ(w.log.setNetwork.size(), 6u);
    for (int row : {2, 3}) {
        const SetNetworkCall& call = w.log.setNetwork[static_cast<std::size_t>(row + 2)];
        EXPECT_EQ(std::string(call.device.mac), "00:1A:2B:3C:4D:5" + std::to_string(row)) << row;
        EXPECT_EQ(std::string(call.settings.ipAddress), "10.9.0.10" + std::to_string(row)) << row;
        EXPECT_STREQ(call.settings.password, "typed-now") << row;
    }
    EXPECT_EQ(NetworkButton(), u"Stop");
    window.TypeText(IDC_FILTER, u"");
    EXPECT_EQ(Results(),
              (Texts{u"Network setup successful", u"Network setup successful", u"Sending...", u"Sending..."}));
}

// Network asks only while every row it would go to is one the last change did not get
// through to; Cancel then does nothing, and No opens the Network dialog for new settings.
TEST_F(NetworkChange, NetworkAsksOnlyWhenTheCheckedRowsWereNotReached)
{
    StopAfterTwo();
    w.system.OnModal(IDD_NETWORK, [](FakeWindow& network) { network.Click(IDC_NET_CANCEL); });
    window.Click(IDC_NETWORK);   // all four checked, two of them reached
    EXPECT_TRUE(window.choices.empty());
    ASSERT_EQ(w.system.modalRuns.size(), 2u);
    EXPECT_EQ(w.system.modalRuns[1].templateId, IDD_NETWORK);

    window.TypeText(IDC_FILTER, u"not sent");
    window.choiceAnswer = BoxAnswer::Cancel;
    window.Click(IDC_NETWORK);
    EXPECT_EQ(window.choices.size(), 1u);
    EXPECT_EQ(w.system.modalRuns.size(), 2u);
    EXPECT_EQ(w.log.setNetwork.size(), 4u);
    EXPECT_EQ(NetworkButton(), u"Network");

    window.choiceAnswer = BoxAnswer::No;
    w.system.OnModal(IDD_NETWORK, [](FakeWindow& network) {
        network.answerYes = true;   // the two share the address: send anyway
        network.TypeText(IDC_NET_IP, u"10.9.0.200");
        network.Click(IDC_NET_APPLY);
    });
    window.Click(IDC_NETWORK);
    EXPECT_EQ(window.choices.size(), 2u);
    ASSERT_EQ(w.system.modalRuns.size(), 3u);
    EXPECT_EQ(w.system.modalRuns[2].templateId, IDD_NETWORK);
    ASSERT_EQ(w.log.setNetwork.size(), 6u);
    for (std::size_t k : {4u, 5u})
        EXPECT_STREQ(w.log.setNetwork[k].settings.ipAddress, "10.9.0.200") << k;
}

// A late reply that comes while the question is open has got its row through: Yes sends
// the change again only to the rows still not reached.
TEST_F(NetworkChange, ARowReachedWhileAskedIsNotSentAgain)
{
    dialog.session.settings.replyTimeout = std::chrono::seconds(0);
    StartNumberedChange({0, 1});
    Sent();
    Sent();
    window.FireTimer(CVantrelDlg::TIMER_REPLIES);
    ASSERT_EQ(Results(), (Texts{u"No reply", u"No reply", u"", u""}));

    window.whileAsking = [&] { Reply(0, 0); };
    window.choiceAnswer = BoxAnswer::Yes;
    window.Click(IDC_NETWORK);
    ASSERT_EQ(window.choices.size(), 1u);
    EXPECT_EQ(window.choices[0].text, FormatString(IDS_RETRY_QUESTION, {u"2"}));
    ASSERT_EQ(w.log.setNetwork.size(), 3u);
    EXPECT_STREQ(w.log.setNetwork[2].device.mac, "00:1A:2B:3C:4D:51");
    EXPECT_STREQ(w.log.setNetwork[2].settings.ipAddress, "10.9.0.101");
    EXPECT_EQ(Results(), (Texts{u"Network setup successful", u"Sending...", u"", u""}));
}

TEST_F(NetworkChange, ReplyBeforeTheNoticeThatItsRequestLeftCounts)
{
    // The device may answer before the sender's notice reaches the window: the sender
    // has counted the request as left by then.
    StartChange({0, 1});
    w.log.left["00:1A:2B:3C:4D:50"] = 1;
    Reply(0, 0);
    Sent();
    Sent();
    EXPECT_EQ(Results(), (Texts{u"Network setup successful", u"Sending...", u"", u""}));
}

TEST_F(NetworkChange, ReplyFromBeforeTheRequestLeftCountsForNothing)
{
    // A forged success while the request still waits its turn is no answer to it; the
    // device's own reply, once the request is out, is.
    StartChange({0, 1});
    Reply(1, 0);
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Sending...", u"", u""}));
    Sent();
    Sent();
    Reply(1, 1);
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Failed to set network", u"", u""}));
}

TEST_F(NetworkChange, RequestThatDidNotLeaveSaysWhy)
{
    StartChange({0, 1});
    Sent(-13);   // the socket layer refused it: EACCES, say
    Sent();
    Reply(0, 0);   // no request reached it: a reply would be a stray one
    EXPECT_EQ(Results(), (Texts{u"Not sent", u"Sending...", u"", u""}));
    EXPECT_NE(window.ListGetItemTip(LIST, 0, RESULT).find(u"(13)"), std::u16string::npos)
        << testing::PrintToString(window.ListGetItemTip(LIST, 0, RESULT));
}

// The engine counts a request as left just before its send; should the send then fail (a
// firewall rule dropping the requests, say), a success taken meanwhile does not stand: the
// row reads "Not sent" with the reason, and the change log has one line for it, that one.
TEST_F(NetworkChange, AReplyBeforeASendThatFailedDoesNotStand)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path logFile = dir.Path() / "changes.csv";
    dialog.session.settings.changeLogFile = logFile.string();
    StartChange({0, 1});
    w.log.left["00:1A:2B:3C:4D:50"] = 1;   // counted as it went out
    Reply(0, 0);                           // a forged success before the send failed
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Sending...", u"", u""}));
    Sent(-1);      // EPERM
    Reply(0, 0);   // and after: no request of ours reached it
    Sent();
    EXPECT_EQ(Results(), (Texts{u"Not sent", u"Sending...", u"", u""}));
    EXPECT_NE(window.ListGetItemTip(LIST, 0, RESULT).find(u"(1)"), std::u16string::npos)
        << testing::PrintToString(window.ListGetItemTip(LIST, 0, RESULT));

    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("00:1A:2B:3C:4D:50") != std::string::npos)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("Not sent"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("successful"), std::string::npos) << lines[0];
}

// The window's own address on the chosen interface (eth0, 192.168.0.10) is refused for a
// device in the Network dialog, naming the interface, and nothing is sent.
TEST_F(NetworkChange, ThePcsOwnAddressIsRefusedNamingTheInterface)
{
    window.UserCheckRow(LIST, 0, true);
    w.system.OnModal(IDD_NETWORK, [](FakeWindow& network) {
        network.TypeText(IDC_NET_IP, u"192.168.0.10");
        network.TypeText(IDC_NET_GATEWAY, u"");
        network.Click(IDC_NET_APPLY);
        EXPECT_FALSE(network.Ended());
        network.Click(IDC_NET_CANCEL);
    });
    window.Click(IDC_NETWORK);
    ASSERT_EQ(w.system.boxes.size(), 1u);
    EXPECT_EQ(w.system.boxes[0].text, FormatString(IDS_OWN_ADDRESS, {u"00:1A:2B:3C:4D:50", u"192.168.0.10", u"eth0"}));
    EXPECT_TRUE(w.log.setNetwork.empty());
}

#ifndef _WIN32
// A FIFO at the change log's name: the outcomes are shown as ever, the window does not
// wait for a reader, and one box per change says that the log refused the record.
TEST_F(NetworkChange, AFifoAtTheChangeLogIsRefusedOnceWithoutWaiting)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path fifo = dir.Path() / "changes.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dialog.session.settings.changeLogFile = fifo.string();
    StartChange({0, 1});
    Sent();
    Sent();
    Reply(0, 0);
    Reply(1, 0);
    EXPECT_EQ(Results(), (Texts{u"Network setup successful", u"Network setup successful", u"", u""}));
    ASSERT_EQ(w.system.boxes.size(), 1u);
    EXPECT_EQ(w.system.boxes[0].text, FormatString(IDS_CHANGE_LOG_NOT_A_FILE, {fifo.u16string()}));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}
#endif

TEST_F(NetworkChange, OneProbeOnceTheChangeHasSettled)
{
    dialog.session.settings.replyTimeout = std::chrono::seconds(0);
    StartChange({0, 1});
    const int probes = w.log.probes;
    Sent();
    Reply(0, 0);
    EXPECT_EQ(w.log.probes, probes);   // the second request has not even left
    Sent();
    EXPECT_EQ(w.log.probes, probes);   // its reply is awaited
    window.FireTimer(CVantrelDlg::TIMER_REPLIES);
    EXPECT_EQ(w.log.probes, probes + 1);
    Reply(1, 0);   // late, still counts; no second probe
    EXPECT_EQ(w.log.probes, probes + 1);

    // The probe's answers show the new settings in the rows, found by MAC.
    w.Announce(Device("00:1A:2B:3C:4D:50", "10.9.0.77"));
    EXPECT_EQ(list.GetItemText(0, 6), u"10.9.0.77");
    EXPECT_EQ(list.GetItemCount(), 4);
}

// The close question holds the sending while it is open: its count is what the engine
// still holds, and what comes meanwhile (the notice of the request on the wire, the reply
// timer) changes nothing of it. No resumes the sending; Yes closes with it still held.
TEST_F(NetworkChange, CloseWhileRequestsAreQueuedAsksFirst)
{
    StartChange({0, 1, 2});
    Sent();
    w.log.cancelRemoves = 1;   // the engine still holds one; the second is on the wire
    std::vector<std::vector<bool>> holdsWhileAsked;
    window.whileAsking = [&] {
        holdsWhileAsked.push_back(w.log.holds);
        window.FireTimer(CVantrelDlg::TIMER_REPLIES);
        if (holdsWhileAsked.size() == 1)
            Sent();   // the one on the wire
    };
    window.Close();   // the close box
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions.back().text,
              u"1 of 3 change requests have not been sent yet. Close Vantrel and drop them?");
    EXPECT_FALSE(window.Ended());
    EXPECT_EQ(w.log.holds, (std::vector<bool>{true, false}));   // No: the sending goes on
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Sending...", u"Sending...", u""}));

    window.answerYes = true;
    window.Close();
    ASSERT_EQ(window.questions.size(), 2u);
    EXPECT_EQ(window.questions.back().text, window.questions.front().text);
    EXPECT_TRUE(window.Ended());
    EXPECT_EQ(holdsWhileAsked, (std::vector<std::vector<bool>>{{true}, {true, false, true}}));
    EXPECT_EQ(w.log.holds, (std::vector<bool>{true, false, true}));   // nothing more left before the stop
}

// Only the last request is on the wire: closing drops nothing, so nobody is asked.
TEST_F(NetworkChange, CloseWithNothingLeftToDropDoesNotAsk)
{
    StartChange({0, 1});
    Sent();
    window.Close();
    EXPECT_TRUE(window.questions.empty());
    EXPECT_TRUE(window.Ended());
}

TEST_F(NetworkChange, OverdueReplyShowsNoReplyAndALateOneStillCounts)
{
    dialog.session.settings.replyTimeout = std::chrono::seconds(0);
    StartChange({1, 2});
    Sent();
    Sent();
    ASSERT_EQ(window.timers.count(CVantrelDlg::TIMER_REPLIES), 1u);
    Reply(2, 0);
    window.FireTimer(CVantrelDlg::TIMER_REPLIES);
    EXPECT_EQ(Results(), (Texts{u"", u"No reply", u"Network setup successful", u""}));
    EXPECT_EQ(window.timers.count(CVantrelDlg::TIMER_REPLIES), 0u);   // nothing left to wait for

    Reply(1, 1);
    EXPECT_EQ(Results()[1], u"Failed to set network");
    Reply(1, 0);   // answered already: a second reply is not awaited
    EXPECT_EQ(Results()[1], u"Failed to set network");
}

TEST_F(NetworkChange, ARefusalSaysItsNumberAndTheUsualCause)
{
    StartChange({0, 1, 2});
    Sent();
    Sent();
    Sent();
    Reply(0, 1);
    Reply(1, -5);
    Reply(2, 0);
    EXPECT_EQ(Results(), (Texts{u"Failed to set network", u"Failed to set network", u"Network setup successful", u""}));
    EXPECT_EQ(window.ListGetItemTip(LIST, 0, RESULT),
              u"장치가 설정을 거부했습니다(결과 1). 대개 User ID나 Password가 틀린 것이 원인입니다.");
    EXPECT_NE(window.ListGetItemTip(LIST, 1, RESULT).find(u"(결과 -5)"), std::u16string::npos);
    EXPECT_EQ(window.ListGetItemTip(LIST, 2, RESULT), u"");

    // The next change's Result goes with its tip.
    StartChange({});
    EXPECT_EQ(Results(), (Texts{u"Sending...", u"Sending...", u"Sending...", u""}));
    EXPECT_EQ(window.ListGetItemTip(LIST, 0, RESULT), u"");
}

TEST_F(NetworkChange, AFilterOnTheResultFollowsEachNewResult)
{
    dialog.session.settings.replyTimeout = std::chrono::seconds(0);
    StartChange({0, 1, 2});
    Sent();
    Sent();
    Sent();
    window.FireTimer(CVantrelDlg::TIMER_REPLIES);
    window.TypeText(IDC_FILTER, u"no reply");
    const auto shownMacs = [&] {
        Texts macs;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            macs.push_back(list.GetItemText(r, COL_MAC));
            EXPECT_EQ(list.GetItemData(r), &dialog.Table().Record(dialog.Table().DeviceAt(r))) << "row " << r;
            EXPECT_TRUE(list.GetCheck(r)) << "row " << r;
        }
        return macs;
    };
    EXPECT_EQ(shownMacs(), (Texts{u"00:1A:2B:3C:4D:50", u"00:1A:2B:3C:4D:51", u"00:1A:2B:3C:4D:52"}));

    Reply(1, 0);   // late, and it counts: no longer a row without a reply
    EXPECT_EQ(shownMacs(), (Texts{u"00:1A:2B:3C:4D:50", u"00:1A:2B:3C:4D:52"}));
    EXPECT_TRUE(Status().ends_with(u"2 of 4 devices, 2 checked")) << testing::PrintToString(Status());
    Reply(2, 1);
    EXPECT_EQ(shownMacs(), (Texts{u"00:1A:2B:3C:4D:50"}));
    EXPECT_EQ(list.header.allChecked, 1);

    // A new change to the one row shown: the Result column goes, and with it the row.
    StartChange({});
    ASSERT_EQ(w.log.setNetwork.size(), 4u);
    EXPECT_EQ(shownMacs(), Texts{});
    EXPECT_EQ(list.header.allChecked, 0);
    EXPECT_EQ(NetworkButton(), u"Stop");
    EXPECT_TRUE(Enabled(IDC_NETWORK));

    // Rows come in as their Results come to match: the one Stop leaves unsent.
    window.TypeText(IDC_FILTER, u"not sent");
    EXPECT_EQ(shownMacs(), Texts{});
    w.log.cancelRemoves = 1;
    window.Click(IDC_NETWORK);   // Stop
    EXPECT_EQ(shownMacs(), (Texts{u"00:1A:2B:3C:4D:50"}));
    EXPECT_TRUE(Status().ends_with(u"1 of 4 devices, 1 checked")) << testing::PrintToString(Status());
}

TEST_F(NetworkChange, RepliesOfTheChangeBeforeStillCountButNotOlderOnes)
{
    StartChange({0});
    Sent();
    window.UserCheckRow(LIST, 0, false);
    StartChange({1});
    Sent();
    window.UserCheckRow(LIST, 1, false);
    StartChange({2});
    Sent();
    window.UserCheckRow(LIST, 0, true);
    window.UserCheckRow(LIST, 1, true);
    Reply(0, 0);   // two changes ago
    Reply(1, 0);   // the change before
    Reply(2, 0);
    EXPECT_EQ(Results(), (Texts{u"", u"Network setup successful", u"Network setup successful", u""}));
}

TEST_F(NetworkChange, InterfaceChangeDuringSendingAsksThenStopsIt)
{
    StartChange({0, 1, 2});
    Sent();
    w.log.cancelRemoves = 1;   // the engine still holds one; the second is on the wire
    const int stopped = w.log.stopped;
    std::vector<bool> holdsWhileAsked;
    window.whileAsking = [&] {
        holdsWhileAsked = w.log.holds;
        window.FireTimer(CVantrelDlg::TIMER_REPLIES);
        Sent();   // the one on the wire: what the box counted stays queued
    };
    window.SelectCombo(IDC_INTERFACE, 1);
    EXPECT_EQ(window.questions.back().text,
              u"1 of 3 change requests have not been sent yet. Switch the interface and drop them?");
    EXPECT_EQ(holdsWhileAsked, (std::vector<bool>{true}));
    EXPECT_EQ(w.log.holds, (std::vector<bool>{true, false}));   // No: the change goes on
    EXPECT_EQ(w.log.stopped, stopped);
    EXPECT_EQ(window.ComboGetCurSel(IDC_INTERFACE), 0);
    EXPECT_EQ(NetworkButton(), u"Stop");

    window.answerYes = true;
    window.whileAsking = nullptr;
    window.SelectCombo(IDC_INTERFACE, 1);
    EXPECT_EQ(w.log.holds, (std::vector<bool>{true, false, true}));   // held until the engine stopped
    EXPECT_EQ(w.log.stopped, stopped + 1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(NetworkButton(), u"Network");
    EXPECT_FALSE(Enabled(IDC_SCAN));   // until the new engine is bound
    Sent();                            // a late notice of the old change finds nothing to track
    EXPECT_EQ(list.GetItemCount(), 0);
}

// The system takes the chosen address away while requests wait: the change ends with the
// engine, and the user is told what became of each request.
TEST_F(NetworkChange, InterfaceGoneDuringSendingIsSaid)
{
    StartChange({0, 1, 2});
    Sent();
    w.log.cancelRemoves = 2;                // the two still queued
    w.adapters.erase(w.adapters.begin());   // 192.168.0.10's adapter goes
    ASSERT_TRUE(w.interfacesChanged);
    w.interfacesChanged();
    window.Pump();
    ASSERT_FALSE(w.system.boxes.empty());
    EXPECT_EQ(w.system.boxes.back().text,
              u"The interface 192.168.0.10 is gone, and the network change on it was stopped: 0 successful, "
              u"0 failed, 1 no reply, 2 not sent. The change log keeps every outcome.");
    EXPECT_EQ(NetworkButton(), u"Network");
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(window.questions.empty());   // nobody was asked: the system did it
}

TEST_F(NetworkChange, ClearDuringSendingCancelsTheRest)
{
    StartChange({0, 1, 2});
    Sent();
    window.Click(IDC_CLEAR);
    EXPECT_EQ(w.log.cancels, 1);
    EXPECT_EQ(NetworkButton(), u"Network");
    EXPECT_EQ(Status(), u"  Bind Server 192.168.0.10 - 1   \u00B7   0 devices, 0 checked");
}

// The cap turning a device away is said whenever it happens: beside the progress while a
// change is sent, alone once it is over, and again after Scan's bind text replaced it.
TEST_F(NetworkChange, TheFullListIsSaidDuringAChangeAndWheneverItTurnsADeviceAway)
{
    dialog.session.settings.maxDevices = 4;   // the four listed devices fill it
    StartChange({0, 1});
    w.Announce(Device("00:1A:2B:3C:4D:59", "10.9.0.51"));
    EXPECT_EQ(Status(), u"Sending 0 / 2   \u00B7   Device list full (4)");
    Sent();
    EXPECT_EQ(Status(), u"Sending 1 / 2   \u00B7   Device list full (4)");
    Sent();
    EXPECT_EQ(Status(), u"Device list full (4)");
    EXPECT_EQ(list.GetItemCount(), 4);

    window.Click(IDC_SCAN);
    EXPECT_EQ(Status(), u"  Bind Server 192.168.0.10 - 2");
    w.Announce(Device("00:1A:2B:3C:4D:58", "10.9.0.52"));   // another newcomer, turned away too
    EXPECT_EQ(Status(), u"Device list full (4)");
}

TEST(DeviceListCap, NewDevicesBeyondTheCapAreLeftOut)
{
    MainWindowUnderTest w;
    w.dialog->session.settings.maxDevices = 3;
    for (int i = 0; i < 5; ++i)
        w.Announce(Device(("02:00:00:00:00:0" + std::to_string(i)).c_str()));
    EXPECT_EQ(w.list().GetItemCount(), 3);
    EXPECT_EQ(w.window->GetDlgItemText(IDC_STATUS), u"Device list full (3)");

    DeviceRecord moved = Device("02:00:00:00:00:01", "10.9.0.99");   // a listed device still updates
    w.Announce(moved);
    EXPECT_EQ(w.list().GetItemText(1, 6), u"10.9.0.99");

    w.window->Click(IDC_CLEAR);
    w.Announce(Device("02:00:00:00:00:04"));
    EXPECT_EQ(w.list().GetItemCount(), 1);
}

}   // namespace
