// The device table as the event pump fills it: rows keyed by MAC text, updates in place,
// change replies for checked rows, Clear, the header check-all and the recount, and the
// double-click link. Fake engines and the recording window layer, no network.

#include "MainWindowKit.h"

#include "CCheckListCtrl.h"
#include "CVantrelDlg.h"
#include "StringIds.h"
#include "Strings.h"
#include "WebPageLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum : int { COL_NO, COL_MAC, COL_PRODUCT, COL_MODEL, COL_TYPE, COL_LICENSED, COL_ADDRESS, COL_VERSION, COL_RESULT };
constexpr int LIST = IDC_DEVICE_LIST;

using Texts = std::vector<std::u16string>;

// Reads columns from `from` up to but not including `from + count`. It stops early at the table's
// last column, so a missing column gives a shorter list and fails the comparison.
Texts RowTexts(const CCheckListCtrl& list, int row, int from = 0, int count = 9)
{
    Texts texts;
    for (int column = from; column < from + count && column < list.GetColumnCount(); ++column)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

// The rows the list was told to draw anew since `from` entries of the window's log.
std::vector<int> RowsRedrawn(const FakeWindow& window, std::size_t from = 0)
{
    std::vector<int> rows;
    for (std::size_t i = from; i < window.listRowsNotices.size(); ++i)
        for (int row = window.listRowsNotices[i].first; row <= window.listRowsNotices[i].last; ++row)
            if (std::find(rows.begin(), rows.end(), row) == rows.end())
                rows.push_back(row);
    return rows;
}

std::u16string Latin1(const char* text) { return std::u16string(text, text + std::strlen(text)); }

class DeviceTable : public testing::Test {
protected:
    // Must stay the first member: the three references below are initialised from it in
    // declaration order.
    MainWindowUnderTest w;
    CVantrelDlg& dialog = *w.dialog;
    FakeWindow& window = *w.window;
    CCheckListCtrl& list = w.list();
};

TEST_F(DeviceTable, NewDeviceGetsNextNumberedRow)
{
    w.Announce(Device("00:1A:2B:3C:4D:5E", "10.9.0.50"));
    ASSERT_EQ(list.GetItemCount(), 1);
    // The expected texts follow from the numbers in Device(): product 2 is "2 Door", model 5 is
    // "Door", type 17 is printed as it is and licensed 1 is "Yes". The row number has a leading
    // blank, and Result stays empty until a change is made.
    EXPECT_EQ(RowTexts(list, 0),
              (Texts{u" 1", u"00:1A:2B:3C:4D:5E", u"2 Door", u"Door", u"17", u"Yes", u"10.9.0.50", u"2.4.1", u""}));
    EXPECT_FALSE(list.GetCheck(0));
    // The mark sits in the row's own record. An applied change sets it back to 0, which the change
    // reply tests below rely on.
    EXPECT_EQ(list.GetItemData(0)->shown, 1);

    w.Announce(Device("00:1A:2B:3C:4D:60", "10.9.0.51"));
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, COL_NO), u" 2");
}

// The second announcement of one device: does it rewrite the row? A rewrite shows as the
// list told to draw the row anew, with the new record's texts; a row that is not
// rewritten is not drawn again and its record keeps its old fields.
struct RepeatCase {
    const char* name;
    std::function<void(DeviceRecord&)> change;
    bool rewritten;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatedAnnouncement : public DeviceTable, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedAnnouncement, RewritesTheRowOnlyForAShownChange)
{
    const DeviceRecord first = Device("00:1A:2B:3C:4D:5E");
    w.Announce(first);
    list.SetItemState(0, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    dialog.SetResult(0, u"kept");

    DeviceRecord second = first;
    GetParam().change(second);
    const std::size_t noticesBefore = window.listRowsNotices.size();
    w.Announce(second);

    const bool rewritten = GetParam().rewritten;
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(RowsRedrawn(window, noticesBefore), rewritten ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(list.GetItemText(0, COL_NO), u" 1");
    EXPECT_EQ(list.GetItemText(0, COL_RESULT), u"kept");
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_EQ(list.GetItemText(0, COL_MAC), u"00:1A:2B:3C:4D:5E");
    DeviceRecord expected = rewritten ? second : first;
    expected.shown = 1;
    EXPECT_EQ(std::memcmp(list.GetItemData(0), &expected, sizeof expected), 0);
    EXPECT_EQ(list.GetItemText(0, COL_ADDRESS), Latin1(expected.ipAddress));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RepeatedAnnouncement,
    testing::Values(RepeatCase{"unchanged", [](DeviceRecord&) {}, false},
                    RepeatCase{"new_address", [](DeviceRecord& r) { std::strcpy(r.ipAddress, "10.9.0.99"); }, true},
                    RepeatCase{"new_version", [](DeviceRecord& r) { std::strcpy(r.version, "2.5.0"); }, true},
                    RepeatCase{"heard_through_the_other_target", [](DeviceRecord& r) { r.probeTarget = 1; }, true},
                    RepeatCase{"netmask", [](DeviceRecord& r) { std::strcpy(r.netmask, "255.255.0.0"); }, false},
                    RepeatCase{"gateway", [](DeviceRecord& r) { std::strcpy(r.gateway, "10.9.0.1"); }, false},
                    RepeatCase{"dns",
                               [](DeviceRecord& r) {
                                   std::strcpy(r.dns1, "1.1.1.1");
                                   std::strcpy(r.dns2, "8.8.8.8");
                               },
                               false},
                    RepeatCase{"master", [](DeviceRecord& r) { std::strcpy(r.masterAddress, "10.9.0.3"); }, false},
                    RepeatCase{"address_mode", [](DeviceRecord& r) { r.addressMode = 0; }, false},
                    RepeatCase{"ports_and_https",
                               [](DeviceRecord& r) {
                                   r.httpPort = 8080;
                                   r.httpsPort = 8443;
                                   r.httpsEnabled = 1;
                               },
                               false}));

// The key is the MAC text compared exactly, with no folding of case.
TEST_F(DeviceTable, MacTextsDifferingInCaseAreTwoRows)
{
    w.Announce(Device("00:1a:2b:3c:4d:5e"));
    w.Announce(Device("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(list.GetItemCount(), 2);
}

struct NumberCase {
    const char* name;
    // Plain ints keep the table of cases readable; the test narrows them to the record's field
    // types, so product and licensed go up to 255 and type up to 65535.
    int productKind, model, typeNumber, licensed;
    Texts texts;   // Product, Model, Type, Licensed
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberColumns : public DeviceTable, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberColumns, ShowNamesOrNotAvailable)
{
    const NumberCase& c = GetParam();
    DeviceRecord record = Device("00:1A:2B:3C:4D:5E");
    record.productKind = static_cast<uint8_t>(c.productKind);
    record.model = static_cast<uint8_t>(c.model);
    record.typeNumber = static_cast<uint16_t>(c.typeNumber);
    record.licensed = static_cast<uint8_t>(c.licensed);
    w.Announce(record);

    EXPECT_EQ((Texts{list.GetItemText(0, COL_PRODUCT), list.GetItemText(0, COL_MODEL), list.GetItemText(0, COL_TYPE),
                     list.GetItemText(0, COL_LICENSED)}),
              c.texts);
}

// The cases probe the edges. Products 0, 1, 2 and 4 have names, while 3, 5 and 255 do not. Models
// 1, 2, 3 and 7 have names, while 0, 4, 6 and 8 do not. Types are shown from 1 to 512, so 0 and
// 513 give "N/A". Licensed is "Yes" for exactly 1; 2 and 255 read "No".
INSTANTIATE_TEST_SUITE_P(
    Table, NumberColumns,
    testing::Values(
        NumberCase{"server_first_edition_lowest_type", 0, 1, 1, 1, {u"Server", u"Tundra", u"1", u"Yes"}},
        NumberCase{"one_door_second_edition_highest_type", 1, 2, 512, 0, {u"1 Door", u"Summit", u"512", u"No"}},
        NumberCase{"two_door_third_edition", 2, 3, 100, 2, {u"2 Door", u"Meridian", u"100", u"No"}},
        NumberCase{"four_door_elevator", 4, 7, 7, 255, {u"4 Door", u"Elevator", u"7", u"No"}},
        NumberCase{"unknown_product_model_0_type_0", 3, 0, 0, 1, {u"N/A", u"N/A", u"N/A", u"Yes"}},
        NumberCase{"product_5_model_4_type_513", 5, 4, 513, 1, {u"N/A", u"N/A", u"N/A", u"Yes"}},
        NumberCase{"product_255_model_6_type_65535", 255, 6, 65535, 1, {u"N/A", u"N/A", u"N/A", u"Yes"}},
        NumberCase{"model_8", 0, 8, 2, 1, {u"Server", u"N/A", u"2", u"Yes"}}));

TEST_F(DeviceTable, ThreeEventsInOneDrainLandInArrivalOrder)
{
    // An update of the first device queued behind two new ones: order decides the texts.
    DeviceRecord a = Device("00:00:00:00:00:0A", "10.9.0.10");
    const DeviceRecord b = Device("00:00:00:00:00:0B", "10.9.0.11");
    const DeviceRecord c = Device("00:00:00:00:00:0C", "10.9.0.12");
    w.Announce(a);
    std::strcpy(a.ipAddress, "10.9.0.20");

    const DeviceRecord* arrivals[] = {&b, &a, &c};
    for (const DeviceRecord* record : arrivals)
        w.channel().Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(record), {});
    EXPECT_EQ(dialog.eventQueue.size(), 3u);

    dialog.OnDeviceEvents(SCAN_MSG_DEVICE, 0);   // the first of the three posted drains
    EXPECT_TRUE(dialog.eventQueue.empty());
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(RowTexts(list, 0, COL_NO, 2), (Texts{u" 1", u"00:00:00:00:00:0A"}));
    EXPECT_EQ(list.GetItemText(0, COL_ADDRESS), u"10.9.0.20");
    EXPECT_EQ(RowTexts(list, 1, COL_NO, 2), (Texts{u" 2", u"00:00:00:00:00:0B"}));
    EXPECT_EQ(RowTexts(list, 2, COL_NO, 2), (Texts{u" 3", u"00:00:00:00:00:0C"}));

    const std::size_t notices = window.listRowsNotices.size();
    EXPECT_EQ(window.Pump(), 1);   // one drain was posted for the three, and finds the queue empty
    EXPECT_EQ(window.listRowsNotices.size(), notices);
    EXPECT_EQ(list.GetItemCount(), 3);
}

// A flood leaves events behind a pass: the next pass waits for the drain's timer, which
// the window serves after its input, and not for a message posted to itself, which it
// would serve first. However many passes it takes, every event lands, in arrival order,
// and the list is redrawn once per pass.
TEST_F(DeviceTable, EventsLeftBehindAPassComeOnTheTimerInArrivalOrder)
{
    constexpr int devices = 3000;   // more than one pass takes here (but no matter if not)
    const auto mac = [](int n) {
        char text[18];
        std::snprintf(text, sizeof text, "02:00:00:00:%.2X:%.2X", (n >> 8) & 0xFF, n & 0xFF);
        return std::string(text);
    };
    for (int n = 0; n < devices; ++n) {
        const DeviceRecord record = Device(mac(n).c_str());
        w.channel().Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&record), {});
    }
    EXPECT_EQ(window.Pump(), 1);   // the one drain posted for them all: the first pass
    int passes = 1;
    const DeviceRecord late = Device("02:00:00:01:00:00");
    while (!dialog.eventQueue.empty()) {
        ASSERT_LT(passes, devices);
        EXPECT_TRUE(window.Queued().empty());
        ASSERT_TRUE(window.timers.contains(CVantrelDlg::TIMER_DRAIN));
        if (passes == 1) {   // one more while a pass waits: it waits with the others
            w.channel().Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&late), {});
            EXPECT_TRUE(window.Queued().empty());
        }
        window.FireTimer(CVantrelDlg::TIMER_DRAIN);
        ++passes;
    }
    EXPECT_FALSE(window.timers.contains(CVantrelDlg::TIMER_DRAIN));
    const int rows = devices + (passes > 1 ? 1 : 0);
    ASSERT_EQ(list.GetItemCount(), rows);
    for (int n = 0; n < devices; ++n)
        ASSERT_EQ(list.GetItemText(n, COL_MAC), Latin1(mac(n).c_str())) << "row " << n;
    if (passes > 1) {
        EXPECT_EQ(list.GetItemText(devices, COL_MAC), u"02:00:00:01:00:00");
    }
    EXPECT_EQ(window.listUpdatesOpen, 0);
    EXPECT_EQ(window.listUpdates, passes);

    // Once the queue is empty, the next event is drained at once again.
    w.Announce(Device("02:00:00:02:00:00"));
    EXPECT_EQ(list.GetItemCount(), rows + 1);
}

// Fitting the Result column measures the whole list, so a drain does it only when its
// rows bring the row scroll bar or take it away, not after every pass.
TEST_F(DeviceTable, ResultColumnIsFittedWhenTheRowScrollBarComesOrGoes)
{
    window.listRowHeight = window.GetDlgItemRect(LIST).Height() / 4;   // the header and three rows
    ASSERT_EQ(window.ListGetCountPerPage(LIST), 3);
    const auto fits = [this] {
        return std::count(window.columnWidthSets.begin(), window.columnWidthSets.end(),
                          ColumnWidthSet{LIST, COL_RESULT, LVSCW_AUTOSIZE_USEHEADER});
    };
    struct Step {
        const char* mac;   // announced in a drain of its own; nullptr: Clear
        long fitsAfter;
    };
    const Step steps[] = {
        {"00:00:00:00:00:01", 0},
        {"00:00:00:00:00:02", 0},
        {"00:00:00:00:00:03", 0},
        {"00:00:00:00:00:04", 1},   // four rows in room for three: the scroll bar comes
        {"00:00:00:00:00:05", 1},
        {"00:00:00:00:00:04", 1},   // more, and an update
        {nullptr, 1},               // Clear empties the list
        {"00:00:00:00:00:06", 2},   // the first drain after it: the scroll bar went
        {"00:00:00:00:00:07", 2},
    };
    window.columnWidthSets.clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mac ? step.mac : "Clear");
        if (step.mac)
            w.Announce(Device(step.mac));
        else
            window.Click(IDC_CLEAR);
        EXPECT_EQ(fits(), step.fitsAfter);
    }
}

struct ReplyCase {
    const char* name;
    bool checked;
    bool awaited;   // a request of ours went to the row and is not answered yet
    const char* replyMac;
    // 0 means the device applied the change; the refused case uses 3.
    int changeResult;
    std::u16string result;
    // The mark expected after the reply: 0 once a change was applied, so that the next
    // announcement is written again, otherwise still 1.
    int shown;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ChangeReply : public DeviceTable, public testing::WithParamInterface<ReplyCase> {};

TEST_P(ChangeReply, FillsResultOfTheCheckedRowWithThatMac)
{
    const ReplyCase& c = GetParam();
    const DeviceRecord device = Device("00:1A:2B:3C:4D:5E");
    w.Announce(device);
    w.Announce(Device("00:1A:2B:3C:4D:70", "10.9.0.70"));   // a bystander, checked, other MAC
    list.SetItemState(0, c.checked ? STATE_CHECKED : STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    list.SetItemState(1, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    dialog.SetResult(0, u"Sending...");
    dialog.SetResult(1, u"Sending...");
    if (c.awaited) {
        const ChangePlan plan{{dialog.Table().Record(0), dialog.Table().Record(0)},
                              {dialog.Table().Record(1), dialog.Table().Record(1)}};
        dialog.session.SendPlan(plan, {0, 1});
        for (int sent = 0; sent < 2; ++sent)
            w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_SENT, 1);
        window.Pump();
    }

    w.Announce(Reply(c.replyMac, c.changeResult), SCAN_MSG_SET_RESULT);

    EXPECT_EQ(list.GetItemText(0, COL_RESULT), c.result);
    EXPECT_EQ(list.GetItemData(0)->shown, c.shown);
    EXPECT_EQ(list.GetItemText(1, COL_RESULT), u"Sending...");
    EXPECT_STREQ(list.GetItemData(0)->ipAddress, "10.9.0.50");   // not the reply's

    // After an applied change the next announcement rewrites the row, even unchanged.
    const std::size_t noticesBefore = window.listRowsNotices.size();
    w.Announce(device);
    EXPECT_EQ(RowsRedrawn(window, noticesBefore), c.shown == 0 ? std::vector<int>{0} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeReply,
    testing::Values(ReplyCase{"checked_applied", true, true, "00:1A:2B:3C:4D:5E", 0, u"Network setup successful", 0},
                    ReplyCase{"checked_refused", true, true, "00:1A:2B:3C:4D:5E", 3, u"Failed to set network", 1},
                    ReplyCase{"unchecked_applied", false, true, "00:1A:2B:3C:4D:5E", 0, u"Sending...", 1},
                    ReplyCase{"checked_other_device", true, true, "00:1A:2B:3C:4D:5F", 0, u"Sending...", 1},
                    ReplyCase{"checked_other_case", true, true, "00:1a:2b:3c:4d:5e", 0, u"Sending...", 1},
                    // A reply no request of ours awaits, stray or forged, reports nothing.
                    ReplyCase{"checked_never_sent", true, false, "00:1A:2B:3C:4D:5E", 0, u"Sending...", 1}));

TEST_F(DeviceTable, ClearRestartsNumberingAndResetsHeader)
{
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    window.ClickHeader(LIST, 0, 5);    // check all
    window.ClickHeader(LIST, 0, 40);   // an ordinary click flips the direction flag
    EXPECT_EQ(list.header.allChecked, 1);
    EXPECT_EQ(list.header.directionFlag, 1);
    EXPECT_EQ(list.header.lastColumn, 0);

    window.Click(IDC_CLEAR);

    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.header.allChecked, 0);
    EXPECT_EQ(list.header.directionFlag, 0);
    EXPECT_EQ(list.header.lastColumn, -1);
    EXPECT_EQ(list.header.ItemImage(), 1);
    // Nothing is checked in an empty table, and Network has nothing to act on.
    EXPECT_EQ(dialog.checkedCount, 0);
    EXPECT_FALSE(window.IsDlgItemEnabled(IDC_NETWORK));

    w.Announce(Device("00:00:00:00:00:03"));
    EXPECT_EQ(list.GetItemText(0, COL_NO), u" 1");
}

struct HeaderCase {
    const char* name;
    // Horizontal position of the click within the header's first column.
    int x;
    bool checksAll;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderClick : public DeviceTable, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderClick, ChecksAllAndRecounts)
{
    const auto [name, x, checksAll] = GetParam();
    for (const char* mac : {"00:00:00:00:00:01", "00:00:00:00:00:02", "00:00:00:00:00:03"})
        w.Announce(Device(mac));
    window.UserCheckRow(LIST, 1, true);   // some checked, box unticked
    EXPECT_EQ(dialog.checkedCount, 1);

    window.ClickHeader(LIST, 0, x);
    EXPECT_EQ(dialog.checkedCount, checksAll ? 3 : 1);
    EXPECT_EQ(list.header.allChecked, checksAll ? 1 : 0);
    EXPECT_EQ(list.header.ItemImage(), checksAll ? 2 : 1);
    EXPECT_TRUE(window.IsDlgItemEnabled(IDC_NETWORK));
    window.Pump();   // the ordinary click's message has no effect
    EXPECT_EQ(dialog.checkedCount, checksAll ? 3 : 1);

    if (checksAll) {
        window.ClickHeader(LIST, 0, x);
        EXPECT_EQ(dialog.checkedCount, 0);
        EXPECT_EQ(list.header.allChecked, 0);
        EXPECT_EQ(list.header.ItemImage(), 1);
        EXPECT_FALSE(window.IsDlgItemEnabled(IDC_NETWORK));
        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(list.GetCheck(row)) << "row " << row;
    } else {
        EXPECT_EQ(list.header.lastColumn, 0);
    }
}

// The two positions are neighbours on either side of the edge: 21 is the last one inside the box.
INSTANTIATE_TEST_SUITE_P(Table, HeaderClick,
                         testing::Values(HeaderCase{"x_21_in_the_box", 21, true},
                                         HeaderCase{"x_22_an_ordinary_click", 22, false}));

TEST_F(DeviceTable, HandCheckingFollowsHeaderAndNetworkButton)
{
    for (const char* mac : {"00:00:00:00:00:01", "00:00:00:00:00:02", "00:00:00:00:00:03"})
        w.Announce(Device(mac));

    window.UserCheckRow(LIST, 0, true);
    EXPECT_EQ(dialog.checkedCount, 1);
    EXPECT_TRUE(window.IsDlgItemEnabled(IDC_NETWORK));
    window.UserCheckRow(LIST, 1, true);
    EXPECT_EQ(list.header.ItemImage(), 1);
    window.UserCheckRow(LIST, 2, true);   // the last unchecked row
    EXPECT_EQ(list.header.allChecked, 1);
    EXPECT_EQ(list.header.ItemImage(), 2);

    window.UserCheckRow(LIST, 1, false);
    EXPECT_EQ(list.header.allChecked, 0);
    EXPECT_EQ(list.header.ItemImage(), 1);
    window.UserCheckRow(LIST, 0, false);
    window.UserCheckRow(LIST, 2, false);
    EXPECT_EQ(dialog.checkedCount, 0);
    EXPECT_FALSE(window.IsDlgItemEnabled(IDC_NETWORK));

    // Selecting a row recounts without a visible change.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(dialog.checkedCount, 0);
    EXPECT_EQ(list.header.ItemImage(), 1);
}

struct LinkCase {
    const char* name;
    const char* address;
    // 0 leaves the port out of the link altogether.
    int httpPort;
    bool onRow;
    std::u16string link;   // empty: nothing opens
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class DoubleClickLink : public DeviceTable, public testing::WithParamInterface<LinkCase> {};

TEST_P(DoubleClickLink, OpensOnlyAPlainAddress)
{
    const LinkCase& c = GetParam();
    // Device() writes the address into both currentIp and ipAddress, so this test does not tell
    // which of them the link uses.
    DeviceRecord record = Device("00:1A:2B:3C:4D:5E", c.address);
    record.httpPort = static_cast<uint16_t>(c.httpPort);
    w.Announce(record);

    // Row -1 is a double-click that hit no row.
    window.DoubleClick(LIST, c.onRow ? 0 : -1);

    // Compares the full list of opened links, so a second opening would fail as well as a wrong
    // one.
    EXPECT_EQ(w.system.openedUrls, c.link.empty() ? Texts{} : Texts{c.link});
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleClickLink,
                         testing::Values(LinkCase{"with_port", "192.168.0.20", 81, true, u"http://192.168.0.20:81"},
                                         LinkCase{"without_port", "192.168.0.20", 0, true, u"http://192.168.0.20"},
                                         LinkCase{"below_the_last_row", "192.168.0.20", 81, false, u""},
                                         LinkCase{"not_an_address", "evil.example/x?", 80, true, u""},
                                         LinkCase{"octet_out_of_range", "192.168.0.256", 80, true, u""},
                                         LinkCase{"trailing_newline", "10.9.0.103\n", 80, true, u""},
                                         LinkCase{"trailing_blank", "10.9.0.103 ", 80, true, u""},
                                         LinkCase{"leading_zero", "10.9.0.013", 80, true, u""},
                                         LinkCase{"zero_octet", "10.0.0.9", 80, true, u"http://10.0.0.9:80"}));

// No browser took the link, at once or later (the fake hands the test each link's
// failure): a box says so in the window's language, and the link waits on the clipboard.
// A failure that comes after the window has gone changes nothing.
TEST_F(DeviceTable, LinkNoBrowserTookIsOnTheClipboardAndInABox)
{
    w.Announce(Device("00:1A:2B:3C:4D:5E", "192.168.0.20"));
    window.DoubleClick(LIST, 0);
    ASSERT_EQ(w.system.urlFailures.size(), 1u);
    EXPECT_TRUE(w.system.boxes.empty()) << "nothing to say while the link may still open";
    EXPECT_EQ(w.system.clipboard, u"");

    w.system.urlFailures[0]();
    EXPECT_EQ(w.system.clipboard, u"http://192.168.0.20:80");
    ASSERT_EQ(w.system.boxes.size(), 1u);
    EXPECT_EQ(w.system.boxes[0].caption, u"Vantrel");
    EXPECT_EQ(w.system.boxes[0].text, FormatString(IDS_LINK_NOT_OPENED, {u"http://192.168.0.20:80"}));
    EXPECT_NE(w.system.boxes[0].text.find(u"http://192.168.0.20:80"), std::u16string::npos);

    window.DoubleClick(LIST, 0);
    w.system.clipboard.clear();
    w.Destroy();
    w.system.urlFailures[1]();
    EXPECT_EQ(w.system.boxes.size(), 1u);
    EXPECT_EQ(w.system.clipboard, u"");
    w.dialog.reset();
    w.system.urlFailures[1]();   // the rules object gone too
    EXPECT_EQ(w.system.boxes.size(), 1u);
}

// The HTTPS page, for the menu that offers it: only when the device has HTTPS on.
TEST(WebPage, HttpsLinkUsesTheHttpsPortAndOnlyWhenOn)
{
    DeviceRecord record = Device("00:1A:2B:3C:4D:5E", "192.168.0.20");
    record.httpPort = 80;
    record.httpsPort = 8443;
    record.httpsEnabled = 0;
    // The HTTPS port is already filled in here, so it is the switch and not the port that decides;
    // the caller gets no link rather than an HTTP one.
    EXPECT_EQ(WebPageLink(record, true), std::nullopt);
    record.httpsEnabled = 1;
    EXPECT_EQ(WebPageLink(record, true), u"https://192.168.0.20:8443");
    // Turning HTTPS on does not take the plain link away; it keeps its own port 80.
    EXPECT_EQ(WebPageLink(record, false), u"http://192.168.0.20:80");
}

}   // namespace
