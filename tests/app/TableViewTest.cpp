// What the list shows of the device table: sorting by a header click, the filter box with
// check-all and Network, the status line's counts, the marks at addresses, the row menu
// and the CSV export. Recording window layer and fake engines, no network.

#include "MainWindowKit.h"

#include "CsvWriter.h"
#include "DeviceCsv.h"
#include "RowOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int LIST = IDC_DEVICE_LIST;
using Texts = std::vector<std::u16string>;

class TableView : public testing::Test {
protected:
    TableView()
    {
        w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);   // 192.168.0.10
        window.Pump();
        // Discovery order 1..4; addresses and versions chosen so that text order is wrong.
        Add("00:00:00:00:00:0C", "192.168.0.100", "2.10.0");
        Add("00:00:00:00:00:0A", "192.168.0.9", "2.9.1");
        Add("00:00:00:00:00:0D", "192.168.0.20", "10.0.0");
        Add("00:00:00:00:00:0B", "192.168.0.3", "2.9.0");
    }
    void Add(const char* mac, const char* ip, const char* version)
    {
        DeviceRecord record = Device(mac, ip);
        localtext::WriteField(record.version, sizeof record.version, version);
        w.Announce(record);
    }
    Texts Column(int column) const
    {
        Texts texts;
        for (int row = 0; row < w.list().GetItemCount(); ++row)
            texts.push_back(w.list().GetItemText(row, column));
        return texts;
    }
    void ClickHeader(int column)
    {
        window.ClickHeader(LIST, column, 60);
        window.Pump();
    }
    std::u16string Status() const { return window.GetDlgItemText(IDC_STATUS); }

    MainWindowUnderTest w;
    FakeWindow& window = *w.window;
};

TEST_F(TableView, HeaderClicksSortAscendingThenDescendingAndNoRestoresDiscoveryOrder)
{
    struct Case {
        int column;
        Texts numbers;     // the No column after the click
        bool descending;   // the arrow's, in the clicked column (none for No)
    };
    const Case cases[] = {
        {COL_ADDRESS, {u" 4", u" 2", u" 3", u" 1"}, false},   // .3 .9 .20 .100
        {COL_ADDRESS, {u" 1", u" 3", u" 2", u" 4"}, true},    // the same column again: descending
        {COL_VERSION, {u" 4", u" 2", u" 1", u" 3"}, false},   // 2.9.0 2.9.1 2.10.0 10.0.0
        {COL_MAC, {u" 2", u" 4", u" 1", u" 3"}, false},
        {COL_PRODUCT, {u" 1", u" 2", u" 3", u" 4"}, false},   // all equal: discovery order
        {COL_NO, {u" 1", u" 2", u" 3", u" 4"}, false},
    };
    bool descending = false;
    EXPECT_EQ(window.HeaderSortArrowColumn(LIST, &descending), -1);
    for (const Case& c : cases) {
        ClickHeader(c.column);
        EXPECT_EQ(Column(COL_NO), c.numbers) << "column " << c.column;
        EXPECT_EQ(window.HeaderSortArrowColumn(LIST, &descending), c.column == COL_NO ? -1 : c.column);
        EXPECT_EQ(descending, c.descending) << "column " << c.column;
    }

    // Emptied, the table keeps its order for the devices to come, and the arrow shows it.
    ClickHeader(COL_VERSION);
    window.Click(IDC_CLEAR);
    EXPECT_EQ(window.HeaderSortArrowColumn(LIST, &descending), COL_VERSION);
    Add("00:00:00:00:00:1A", "192.168.0.5", "3.0");
    Add("00:00:00:00:00:1B", "192.168.0.6", "1.0");
    EXPECT_EQ(Column(COL_VERSION), (Texts{u"1.0", u"3.0"}));
}

// The list is told of each change once, whatever its size: a check-all is one span of
// rows, a sort or filter one new order, a device heard one row.
TEST_F(TableView, TheListIsToldOfAChangeOnceAndReadsTheTable)
{
    const std::size_t from = window.listRowsNotices.size();
    window.ClickHeader(LIST, 0, 5);   // check all
    ClickHeader(COL_ADDRESS);
    window.TypeText(IDC_FILTER, u"192.168.0.1");   // .100 and .10 to come
    Add("00:00:00:00:00:0E", "192.168.0.10", "1.0");
    Add("00:00:00:00:00:0C", "192.168.0.100", "3.0");   // shown, rewritten in place
    const std::vector<ListRowsNotice> told(window.listRowsNotices.begin() + static_cast<std::ptrdiff_t>(from),
                                           window.listRowsNotices.end());
    EXPECT_EQ(told, (std::vector<ListRowsNotice>{{LIST, ListRowsNotice::Changed, 0, 3},
                                                 {LIST, ListRowsNotice::Reset, -1, -1},
                                                 {LIST, ListRowsNotice::Reset, -1, -1},
                                                 {LIST, ListRowsNotice::Inserted, 0, 0},
                                                 {LIST, ListRowsNotice::Changed, 1, 1}}));
    EXPECT_EQ(Column(COL_ADDRESS), (Texts{u"192.168.0.10", u"192.168.0.100"}));
    EXPECT_EQ(Column(COL_VERSION), (Texts{u"1.0", u"3.0"}));
    EXPECT_FALSE(w.list().GetCheck(0));   // the newcomer
    EXPECT_TRUE(w.list().GetCheck(1));
    EXPECT_EQ(w.list().GetItemData(1)->ipAddress, std::string("192.168.0.100"));
}

TEST_F(TableView, SortKeepsChecksRowsByMacAndPlacesNewDevicesInOrder)
{
    window.UserCheckRow(LIST, 0, true);   // device 1, 192.168.0.100
    ClickHeader(COL_ADDRESS);
    EXPECT_TRUE(w.list().GetCheck(3));
    EXPECT_EQ(Column(COL_MAC)[3], u"00:00:00:00:00:0C");

    Add("00:00:00:00:00:0E", "192.168.0.10", "1.0");   // arrives during the sort
    EXPECT_EQ(Column(COL_ADDRESS),
              (Texts{u"192.168.0.3", u"192.168.0.9", u"192.168.0.10", u"192.168.0.20", u"192.168.0.100"}));
    EXPECT_EQ(Column(COL_NO)[2], u" 5");

    // An update finds its row by MAC wherever the sort put it.
    Add("00:00:00:00:00:0C", "192.168.0.100", "3.0");
    EXPECT_EQ(Column(COL_VERSION)[4], u"3.0");
    EXPECT_TRUE(w.list().GetCheck(4));
    EXPECT_EQ(w.dialog->checkedCount, 1);
}

TEST_F(TableView, FilterShowsMatchingRowsAndCheckAllActsOnThemOnly)
{
    window.TypeText(IDC_FILTER, u" 0:0b ");   // case and spaces do not count
    EXPECT_EQ(Column(COL_MAC), (Texts{u"00:00:00:00:00:0B"}));
    window.TypeText(IDC_FILTER, u"2.9");
    EXPECT_EQ(Column(COL_NO), (Texts{u" 2", u" 4"}));
    EXPECT_FALSE(window.IsDlgItemEnabled(IDC_NETWORK));

    window.ClickHeader(LIST, 0, 5);   // the check-all box
    EXPECT_EQ(w.dialog->checkedCount, 2);
    EXPECT_TRUE(window.IsDlgItemEnabled(IDC_NETWORK));
    EXPECT_EQ(Status(), u"  Bind Server 192.168.0.10 - 1   \u00B7   2 of 4 devices, 2 checked");

    // Esc in the box empties it and keeps the window; the hidden rows were never checked.
    EXPECT_TRUE(window.PressKey(VK_ESCAPE, 0, IDC_FILTER));
    EXPECT_FALSE(window.Ended());
    EXPECT_EQ(window.GetDlgItemText(IDC_FILTER), u"");
    EXPECT_EQ(Column(COL_NO).size(), 4u);
    EXPECT_EQ(Status(), u"  Bind Server 192.168.0.10 - 1   \u00B7   4 devices, 2 checked");

    // A filter that hides every checked row leaves Network nothing to act on.
    window.TypeText(IDC_FILTER, u"192.168.0.100");
    EXPECT_FALSE(window.IsDlgItemEnabled(IDC_NETWORK));
    EXPECT_EQ(Status(), u"  Bind Server 192.168.0.10 - 1   \u00B7   1 of 4 devices, 0 checked");
}

TEST_F(TableView, KeysFocusTheFilterAndScan)
{
    EXPECT_TRUE(window.PressKey('F', MK_CONTROL_KEY, 0));
    EXPECT_EQ(window.focus, IDC_FILTER);
    const int probes = w.log.probes;
    EXPECT_TRUE(window.PressKey(VK_F5, 0, 0));
    EXPECT_EQ(w.log.probes, probes + 1);
    // Esc in the table empties the filter and leaves the main window open.
    window.TypeText(IDC_FILTER, u"192.168");
    EXPECT_TRUE(window.PressKey(VK_ESCAPE, 0, IDC_DEVICE_LIST));
    EXPECT_EQ(window.GetDlgItemText(IDC_FILTER), u"");
    EXPECT_FALSE(window.Ended());
}

TEST_F(TableView, AddressesOutsideTheSubnetOrSharedAreMarked)
{
    Add("00:00:00:00:00:0F", "10.9.0.7", "1.0");
    Add("00:00:00:00:00:10", "192.168.0.9", "1.0");   // as device 2
    const auto tip = [&](int row) { return window.ListGetItemTip(LIST, row, COL_ADDRESS); };
    EXPECT_EQ(tip(0), u"");
    EXPECT_EQ(tip(4), u"Outside this PC's subnet 192.168.0.0/24");
    EXPECT_EQ(tip(1), u"Same address as 00:00:00:00:00:10");
    EXPECT_EQ(tip(5), u"Same address as 00:00:00:00:00:0A");

    Add("00:00:00:00:00:10", "10.9.0.7", "1.0");   // moves: device 2 is alone again
    EXPECT_EQ(tip(1), u"");
    EXPECT_EQ(tip(5), u"Outside this PC's subnet 192.168.0.0/24\nSame address as 00:00:00:00:00:0F");
}

TEST_F(TableView, RowMenuCopiesOpensAndExports)
{
    window.popupChoice = CVantrelDlg::IDM_COPY_ADDRESS;
    window.RightClickRow(LIST, 1);
    EXPECT_EQ(w.system.clipboard, u"192.168.0.9");
    ASSERT_EQ(window.popupMenus.size(), 1u);
    EXPECT_EQ(window.popupMenus[0][0].text, u"Open web page (HTTP)");   // HTTPS is off

    window.popupChoice = CVantrelDlg::IDM_OPEN_HTTP;
    window.RightClickRow(LIST, 0);
    EXPECT_EQ(w.system.openedUrls.back(), u"http://192.168.0.100:80");

    const std::string csv = w.dialog->ExportText();
    EXPECT_EQ(
        csv.substr(0, csv.find("\r\n")),
        "No,MAC,Product,Model,Type,Licensed,Address,Version,Result,Mode,Netmask,Gateway,HTTP port,HTTPS,HTTPS port")
        << csv;
    EXPECT_NE(csv.find("\r\n1,00:00:00:00:00:0C,2 "
                       "Door,Door,17,Yes,192.168.0.100,2.10.0,,static,255.255.255.0,10.9.0.254,80,off,443\r\n"),
              std::string::npos)
        << csv;
}

// A device's texts as the window shows them and as its Export writes them: nothing that
// acts on the screen, nothing a spreadsheet runs.
TEST_F(TableView, DeviceTextsShowNoActingCharacterAndExportNoFormula)
{
    // The bidi override where this system's 8-bit set holds it (not in every ANSI code page).
    std::u16string version = u"\x1B]0;PWNED\x07";
    std::u16string shown = u"\uFFFD]0;PWNED\uFFFD";
    std::u16string back;
    if (localtext::FromLocal8(localtext::ToLocal8(u"\u202E3.2.1"), back) && back == u"\u202E3.2.1") {
        version += back;
        shown += u"\uFFFD3.2.1";
    }
    DeviceRecord record = Device("00:00:00:00:00:1E", "192.168.0.30");
    localtext::WriteField(record.version, sizeof record.version, localtext::ToLocal8(version));
    w.Announce(record);
    Add("00:00:00:00:00:1F", "192.168.0.31", "=HYPERLINK(\"x\",1)");

    EXPECT_EQ(Column(COL_VERSION)[4], shown);
    const std::string csv = w.dialog->ExportText();
    EXPECT_NE(csv.find(",\"'=HYPERLINK(\"\"x\"\",1)\","), std::string::npos) << csv;
    EXPECT_EQ(csv.find('\x1B'), std::string::npos) << csv;
    EXPECT_EQ(csv.find('\x07'), std::string::npos) << csv;
}

TEST(DeviceCsvField, QuotesWhatWouldBreakALine)
{
    const std::pair<std::u16string, std::string> cases[] = {
        {u"plain", "plain"},
        {u"a,b", "\"a,b\""},
        {u"say \"hi\"", "\"say \"\"hi\"\"\""},
        {u"two\nlines", "\"two\nlines\""},
        {u" edge", "\" edge\""},
        {u"\u00E9", "\xC3\xA9"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field);
}

TEST(RowOrderNext, SameColumnFlipsOtherStartsAscendingNoResets)
{
    EXPECT_EQ(NextSort({}, COL_MAC), (SortState{COL_MAC, false}));
    EXPECT_EQ(NextSort({COL_MAC, false}, COL_MAC), (SortState{COL_MAC, true}));
    EXPECT_EQ(NextSort({COL_MAC, true}, COL_MAC), (SortState{COL_MAC, false}));
    EXPECT_EQ(NextSort({COL_MAC, true}, COL_TYPE), (SortState{COL_TYPE, false}));
    EXPECT_EQ(NextSort({COL_MAC, true}, COL_NO), SortState{});
}

TEST(RowOrderNumbers, NumbersAfterWhichNotANumberComes)
{
    RowCells a, b;
    a[COL_TYPE] = u"9";
    b[COL_TYPE] = u"17";
    const auto before = [&] {
        const SortKeys ka = SortKeysOf(a), kb = SortKeysOf(b);
        return std::pair(RowBefore({a, ka, 2}, {b, kb, 1}, {COL_TYPE, false}),
                         RowBefore({b, kb, 1}, {a, ka, 2}, {COL_TYPE, false}));
    };
    EXPECT_EQ(before(), std::pair(true, false));
    b[COL_TYPE] = u"N/A";
    EXPECT_EQ(before(), std::pair(true, false));
    a[COL_TYPE] = u"n/a";   // no number either: the texts decide, without case, then discovery
    EXPECT_EQ(before(), std::pair(false, true));
}

}   // namespace
