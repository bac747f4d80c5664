// The device table as data: rows by MAC, the cap, the sort, the filter, the counts and
// who else holds an address, each as a table of what is heard and what the table holds.

#include "ColumnTable.h"
#include "DeviceModel.h"
#include "LocalText.h"
#include "RowFilter.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Heard {
    const char* mac;
    const char* ip;
};

DeviceRecord Record(const Heard& h) { return SampleDevice(h.mac).ShownAddress(h.ip).Version("1.0"); }

DeviceModel Model(std::size_t cap = 100) { return DeviceModel(FillRecordCells, cap); }

std::vector<RowChange> HearAll(DeviceModel& model, const std::vector<Heard>& heard)
{
    std::vector<RowChange> changes;
    for (const Heard& h : heard)
        changes.push_back(model.Hear(Record(h)));
    return changes;
}

// Every row's shownAt agrees with its place in Shown(), and the hidden rows say -1.
void ExpectPlacesAgree(const DeviceModel& model)
{
    std::vector<int> expected(static_cast<std::size_t>(model.Count()), -1);
    for (int r = 0; r < model.ShownCount(); ++r)
        expected[static_cast<std::size_t>(model.DeviceAt(r))] = r;
    for (int d = 0; d < model.Count(); ++d)
        EXPECT_EQ(model.Row(d).shownAt, expected[static_cast<std::size_t>(d)]) << "device " << d;
}

using Kind = RowChange::Kind;

TEST(DeviceModel, RowsByMacInDiscoveryOrder)
{
    struct Case {
        Heard heard;
        Kind kind;
        int device;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"02:00:00:00:00:0a", "10.0.0.1"}, Kind::Added, 0},
        {{"02:00:00:00:00:0b", "10.0.0.2"}, Kind::Added, 1},
        {{"02:00:00:00:00:0a", "10.0.0.1"}, Kind::None, 0},      // the same answer again
        {{"02:00:00:00:00:0a", "10.0.0.7"}, Kind::Updated, 0},   // a new address: same row
        {{"02:00:00:00:00:0c", "10.0.0.3"}, Kind::Added, 2},
        {{"02:00:00:00:00:0b", "10.0.0.2"}, Kind::None, 1},
    };
    // clang-format on
    DeviceModel model = Model();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heard.mac) + " " + c.heard.ip);
        const RowChange change = model.Hear(Record(c.heard));
        EXPECT_EQ(change.kind, c.kind);
        EXPECT_EQ(change.device, c.device);
        EXPECT_EQ(model.Find(c.heard.mac), c.device);
        EXPECT_EQ(localtext::ReadField(model.Row(c.device).record->ipAddress, sizeof(DeviceRecord::ipAddress)),
                  c.heard.ip);
        EXPECT_EQ(model.Row(c.device).record->shown, 1);
    }
    ASSERT_EQ(model.Count(), 3);
    EXPECT_EQ(model.Find("02:00:00:00:00:0d"), -1);
    const std::vector<std::u16string> numbers = {u" 1", u" 2", u" 3"};
    for (int d = 0; d < model.Count(); ++d)
        EXPECT_EQ(model.Row(d).cells[COL_NO], numbers[static_cast<std::size_t>(d)]);
    EXPECT_EQ(model.Row(0).address, AddressNumber(u"10.0.0.7"));

    // A record the table was told to write again (shown = 0) comes back as an update.
    model.Record(1).shown = 0;
    EXPECT_EQ(model.Hear(Record({"02:00:00:00:00:0b", "10.0.0.2"})).kind, Kind::Updated);
}

TEST(DeviceModel, CapRefusesNewMacsAndSaysSoOnce)
{
    struct Case {
        Heard heard;
        Kind kind;
        bool firstRefusal;
    };
    const std::vector<Case> cases = {
        {{"02:00:00:00:00:01", "10.0.0.1"}, Kind::Added, false},
        {{"02:00:00:00:00:02", "10.0.0.2"}, Kind::Added, false},
        {{"02:00:00:00:00:03", "10.0.0.3"}, Kind::Refused, true},
        {{"02:00:00:00:00:04", "10.0.0.4"}, Kind::Refused, false},
        {{"02:00:00:00:00:01", "10.0.0.9"}, Kind::Updated, false},   // a known row still updates
        {{"02:00:00:00:00:03", "10.0.0.3"}, Kind::Refused, false},
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "after Clear");
        DeviceModel model = Model(2);
        if (round == 1) {
            HearAll(model, {{"02:00:00:00:00:07", "10.0.0.7"},
                            {"02:00:00:00:00:08", "10.0.0.8"},
                            {"02:00:00:00:00:09", "10.0.0.9"}});
            EXPECT_TRUE(model.FullReported());
            model.Clear();
            EXPECT_FALSE(model.FullReported());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.heard.mac);
            const RowChange change = model.Hear(Record(c.heard));
            EXPECT_EQ(change.kind, c.kind);
            EXPECT_EQ(change.firstRefusal, c.firstRefusal);
            if (c.kind == Kind::Refused) {
                EXPECT_EQ(change.device, -1);
            }
        }
        EXPECT_EQ(model.Count(), 2);
        EXPECT_EQ(model.Find("02:00:00:00:00:03"), -1);
    }
}

TEST(DeviceModel, TheConsoleKeepsTheLatestRecordAndTakesWhatItLooksForPastTheCap)
{
    struct Case {
        Heard heard;
        const char* gateway;   // a field no cell shows
        bool pastCap;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {{"02:00:00:00:00:01", "10.0.0.1"}, "10.0.0.254", false, Kind::Added},
        {{"02:00:00:00:00:01", "10.0.0.1"}, "10.0.0.253", false, Kind::Updated},   // the window would keep the old one
        {{"02:00:00:00:00:02", "10.0.0.2"}, "10.0.0.254", false, Kind::Refused},
        {{"02:00:00:00:00:02", "10.0.0.2"}, "10.0.0.254", true, Kind::Added},
        {{"02:00:00:00:00:03", "10.0.0.3"}, "10.0.0.254", false, Kind::Refused},
    };
    DeviceModel model = Model(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heard.mac) + " " + c.gateway);
        DeviceRecord record = Record(c.heard);
        localtext::WriteField(record.gateway, sizeof record.gateway, c.gateway);
        const RowChange change = model.Take(record, c.pastCap);
        EXPECT_EQ(change.kind, c.kind);
        if (c.kind != Kind::Refused) {
            const DeviceRecord& kept = *model.Row(change.device).record;
            EXPECT_EQ(localtext::ReadField(kept.gateway, sizeof kept.gateway), c.gateway);
            EXPECT_EQ(kept.shown, 0);   // as heard
        }
    }
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Find("02:00:00:00:00:03"), -1);

    // The window's way drops an answer that shows nothing new.
    DeviceModel window = Model();
    DeviceRecord first = Record({"02:00:00:00:00:01", "10.0.0.1"});
    localtext::WriteField(first.gateway, sizeof first.gateway, "10.0.0.254");
    window.Hear(first);
    localtext::WriteField(first.gateway, sizeof first.gateway, "10.0.0.253");
    EXPECT_EQ(window.Hear(first).kind, Kind::None);
}

TEST(DeviceModel, SortPlacesRowsAndNewRowsGoWhereTheSortPutsThem)
{
    const std::vector<Heard> heard = {
        {"02:00:00:00:00:0b", "10.0.0.10"},
        {"02:00:00:00:00:0a", "10.0.0.9"},
        {"02:00:00:00:00:0c", "10.0.0.100"},
    };
    struct Case {
        SortState order;
        std::vector<int> shown;         // devices, in the order shown
        std::vector<int> afterNewRow;   // ... once 02:..:0d at 10.0.0.50 is heard (device 3)
        std::vector<int> resorted;      // ... and sorted again once 02:..:0a has moved to 10.0.0.200
    };
    const std::vector<Case> cases = {
        {{-1, false}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {{COL_ADDRESS, false}, {1, 0, 2}, {1, 0, 3, 2}, {0, 3, 2, 1}},   // as numbers: 9 < 10 < 50 < 100
        {{COL_ADDRESS, true}, {2, 0, 1}, {2, 3, 0, 1}, {1, 2, 3, 0}},
        {{COL_MAC, false}, {1, 0, 2}, {1, 0, 2, 3}, {1, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.order.column << (c.order.descending ? " down" : " up"));
        DeviceModel model = Model();
        HearAll(model, heard);
        model.SetSort(c.order);
        EXPECT_EQ(model.Sort(), c.order);
        EXPECT_EQ(model.Shown(), c.shown);
        ExpectPlacesAgree(model);

        const RowChange added = model.Hear(Record({"02:00:00:00:00:0d", "10.0.0.50"}));
        EXPECT_TRUE(added.placed);
        EXPECT_EQ(model.Shown(), c.afterNewRow);
        ExpectPlacesAgree(model);

        // An update keeps the row where it is, even where the sort would move it.
        const std::vector<int> before = model.Shown();
        const RowChange updated = model.Hear(Record({"02:00:00:00:00:0a", "10.0.0.200"}));
        EXPECT_EQ(updated.kind, Kind::Updated);
        EXPECT_FALSE(updated.placed);
        EXPECT_EQ(model.Shown(), before);
        model.SetSort(c.order);
        EXPECT_EQ(model.Shown(), c.resorted);
    }
}

// Each kind of column in each direction, over texts that tie or nearly do: numbers and
// addresses by value (a text that is none after every one, naturally among themselves),
// other texts naturally (digit runs as numbers, letters without case), equal keys in
// the discovery order whichever the direction.
TEST(DeviceModel, SortOrdersEachKindOfColumnByItsRule)
{
    struct Texts {
        std::u16string type, address, version;
    };
    // clang-format off
    const std::vector<Texts> rows = {   // in the discovery order
        {u"17", u"10.0.0.10", u"2.10"},
        {u"9", u"10.0.0.9", u"2.9"},
        {u"N/A", u"N/A", u"2.09"},
        {u"017", u"", u"10.1"},
        {u"0", u"0.0.0.0", u"2.9"},
        {u"n/a", u"255.255.255.255", u"V2"},
        {u"9", u"10.0.0.9", u"v2"},
    };
    // clang-format on
    struct Case {
        SortState order;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {{COL_TYPE, false}, {4, 1, 6, 0, 3, 2, 5}},    {{COL_TYPE, true}, {2, 5, 0, 3, 1, 6, 4}},
        {{COL_ADDRESS, false}, {4, 1, 6, 0, 5, 3, 2}}, {{COL_ADDRESS, true}, {2, 3, 5, 0, 1, 6, 4}},
        {{COL_VERSION, false}, {1, 2, 4, 0, 3, 5, 6}}, {{COL_VERSION, true}, {5, 6, 3, 0, 1, 2, 4}},
    };
    DeviceModel model(
        [&rows](const DeviceRecord& record, RowCells& cells) {
            const Texts& texts = rows.at(static_cast<std::size_t>(record.typeNumber));
            cells[COL_TYPE] = texts.type;
            cells[COL_ADDRESS] = texts.address;
            cells[COL_VERSION] = texts.version;
        },
        100);
    for (std::size_t i = 0; i < rows.size(); ++i)
        model.Hear(SampleDevice("02:00:00:00:00:0" + std::to_string(i)).Product(0, 0, static_cast<int>(i)));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.order.column << (c.order.descending ? " down" : " up"));
        model.SetSort(c.order);
        EXPECT_EQ(model.Shown(), c.shown);
        ExpectPlacesAgree(model);
    }
}

// After each new filter the shown rows are those a sort from scratch gives: the rows it
// lets through, ordered by their cells as they read now, whatever came since the last
// sort (new rows, shown or hidden, records with a new sort cell, new Results).
TEST(DeviceModel, ANewFilterShowsWhatASortFromScratchGives)
{
    const auto fromScratch = [](const DeviceModel& model, std::u16string_view typed) {
        const std::u16string key = FilterKey(typed);
        std::vector<int> rows;
        for (int d = 0; d < model.Count(); ++d)
            if (RowMatches(model.Row(d).cells, key))
                rows.push_back(d);
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            const DeviceRow& x = model.Row(a);
            const DeviceRow& y = model.Row(b);
            return RowBefore({x.cells, x.sortKeys, a}, {y.cells, y.sortKeys, b}, model.Sort());
        });
        return rows;
    };
    const auto device = [](const char* mac, const char* ip, const char* version) {
        return SampleDevice(mac).ShownAddress(ip).Version(version).Record();
    };
    const SortState orders[] = {{-1, false},         {COL_ADDRESS, false}, {COL_ADDRESS, true}, {COL_VERSION, false},
                                {COL_VERSION, true}, {COL_MAC, true},      {COL_RESULT, false}, {COL_RESULT, true}};
    for (const SortState order : orders) {
        SCOPED_TRACE(::testing::Message() << "column " << order.column << (order.descending ? " down" : " up"));
        DeviceModel model = Model();
        model.Hear(device("02:00:00:00:00:0b", "10.0.0.10", "2.10"));
        model.Hear(device("02:00:00:00:00:0a", "10.0.0.9", "2.9"));
        model.Hear(device("02:00:00:00:00:0c", "192.168.0.100", "10.1"));
        model.Hear(device("02:00:00:00:00:0e", "N/A", "2.9"));
        model.SetSort(order);
        const auto expectFilter = [&](std::u16string_view typed) {
            model.SetFilter(typed);
            EXPECT_EQ(model.Shown(), fromScratch(model, typed))
                << "filter \"" << std::string(typed.begin(), typed.end()) << "\"";
            ExpectPlacesAgree(model);
        };
        expectFilter(u"10.0");
        model.Hear(device("02:00:00:00:00:0d", "10.0.0.50", "2.10.1"));   // shown
        model.Hear(device("02:00:00:00:00:0f", "172.16.0.1", "1.0"));     // hidden
        model.Hear(device("02:00:00:00:00:0a", "10.0.0.200", "11.0"));    // a new sort cell
        model.SetResult(2, u"No reply");
        model.SetResult(0, u"Network setup successful");
        expectFilter(u"");
        model.SetResult(2, u"Answered");
        model.Hear(device("02:00:00:00:00:0c", "10.0.0.1", "0.9"));
        expectFilter(u"0");
        expectFilter(u"10.0.0");
        EXPECT_EQ(model.Count(), 6);
    }
}

TEST(DeviceModel, FilterLetsThroughRowsWithTheTextInAnyColumn)
{
    const std::vector<Heard> heard = {
        {"02:00:00:00:00:AA", "10.0.0.1"},
        {"02:00:00:00:00:bb", "10.0.1.2"},
        {"02:00:00:00:00:cc", "192.168.0.3"},
    };
    struct Case {
        std::u16string typed;
        std::vector<int> shown;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {u"", {0, 1, 2}},
        {u"0:aa", {0}},            // letters without case
        {u"  0:BB ", {1}},         // spaces around do not count
        {u"10.0.", {0, 1}},
        {u"192.168", {2}},
        {u"no such text", {}},
        {u"   ", {0, 1, 2}},
    };
    // clang-format on
    DeviceModel model = Model();
    HearAll(model, heard);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        model.SetFilter(c.typed);
        EXPECT_EQ(model.Shown(), c.shown);
        EXPECT_EQ(model.ShownCount(), static_cast<int>(c.shown.size()));
        EXPECT_EQ(model.Count(), 3);
        ExpectPlacesAgree(model);
    }

    // The same key typed differently moves nothing; a device heard behind the filter
    // stays out of the shown rows until the filter lets it through.
    EXPECT_TRUE(model.SetFilter(u"0:cc"));
    EXPECT_FALSE(model.SetFilter(u" 0:CC"));
    const RowChange hidden = model.Hear(Record({"02:00:00:00:00:dd", "10.0.0.4"}));
    EXPECT_EQ(hidden.kind, Kind::Added);
    EXPECT_FALSE(hidden.placed);
    EXPECT_EQ(model.Row(hidden.device).shownAt, -1);
    EXPECT_EQ(model.Shown(), std::vector<int>{2});
    EXPECT_TRUE(model.SetFilter(u""));
    EXPECT_EQ(model.Shown(), (std::vector<int>{0, 1, 2, 3}));
}

// The filter's match, cell by cell: letters without case (Latin-1's too, which have a
// capital there), anywhere in one cell, never across two.
TEST(RowFilter, MatchesTheTypedTextInOneCellLettersWithoutCase)
{
    struct Case {
        std::u16string mac, address;
        std::u16string typed;
        bool matches;
    };
    // clang-format off
    const Case cases[] = {
        {u"02:00:00:00:00:Ab", u"10.0.0.1", u"0:aB", true},
        {u"02:00:00:00:00:0a", u"10.0.0.1", u"0:0A", true},
        {u"", u"x10.9.3", u"10.9.3", true},                       // at the end of the cell
        {u"", u"10.9.", u"10.9.3", false},                        // longer than the cell
        {u"02:00:00:00:00:aa", u"10.0.0.1", u"aa10", false},      // not across cells
        {u"\u00C9COLE", u"", u"\u00E9co", true},                   // É is é
        {u"\u00E9cole", u"", u"\u00C9COLE", true},
        {u"\u00F7", u"", u"\u00D7", false},                        // ÷ and × are no letters
        {u"\u00D7", u"", u"\u00F7", false},
        {u"\u00FF", u"", u"\u0178", false},                        // ÿ's capital is past Latin-1
        {u"AAA", u"", u"aab", false},
        {u"aAb", u"", u"AB", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        RowCells cells;
        cells[COL_MAC] = c.mac;
        cells[COL_ADDRESS] = c.address;
        EXPECT_EQ(RowMatches(cells, FilterKey(c.typed)), c.matches)
            << std::string(c.typed.begin(), c.typed.end()) << " in " << std::string(c.mac.begin(), c.mac.end()) << " / "
            << std::string(c.address.begin(), c.address.end());
    }
}

TEST(DeviceModel, CountsCheckedAmongTheShownRows)
{
    DeviceModel model = Model();
    HearAll(model,
            {{"02:00:00:00:00:01", "10.0.0.1"}, {"02:00:00:00:00:02", "10.0.0.2"}, {"02:00:00:00:00:03", "10.0.1.3"}});
    struct Step {
        const char* what;
        std::function<void()> act;
        int shown, checked;
        std::vector<uint32_t> kept;   // the addresses a change of the checked shown rows leaves alone
        std::vector<int> targets;     // the rows it goes to, in the shown order
    };
    const auto ip = [](const char16_t* text) { return *AddressNumber(text); };
    const uint32_t a1 = ip(u"10.0.0.1"), a2 = ip(u"10.0.0.2"), a3 = ip(u"10.0.1.3");
    using Rows = std::vector<int>;
    // clang-format off
    const std::vector<Step> steps = {
        {"nothing checked", [] {}, 3, 0, {a1, a2, a3}, {}},
        {"check 1 and 3", [&] { model.SetChecked(0, true); model.SetChecked(2, true); }, 3, 2, {a2}, {0, 2}},
        {"check 1 again", [&] { EXPECT_FALSE(model.SetChecked(0, true)); }, 3, 2, {a2}, {0, 2}},
        {"filter hides 3", [&] { model.SetFilter(u"10.0.0."); }, 2, 1, {a2, a3}, {0}},
        {"uncheck hidden 3", [&] { EXPECT_TRUE(model.SetChecked(2, false)); }, 2, 1, {a2, a3}, {0}},
        {"check hidden 3", [&] { model.SetChecked(2, true); }, 2, 1, {a2, a3}, {0}},
        {"filter emptied", [&] { model.SetFilter(u""); }, 3, 2, {a2}, {0, 2}},
        {"sorted", [&] { model.SetSort({COL_ADDRESS, true}); }, 3, 2, {a2}, {2, 0}},
        {"check all shown", [&] { EXPECT_EQ(model.SetShownChecked(true), Rows{1}); }, 3, 3, {}, {2, 1, 0}},
        {"filter hides 3, uncheck all shown",
            [&] { model.SetFilter(u"10.0.0."); EXPECT_EQ(model.SetShownChecked(false), (Rows{1, 0})); }, 2, 0, {a1, a2, a3}, {}},
        {"filter emptied again", [&] { model.SetFilter(u""); }, 3, 1, {a1, a2}, {2}},
        {"emptied", [&] { model.Clear(); }, 0, 0, {}, {}},
    };
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(model.ShownCount(), s.shown);
        EXPECT_EQ(model.CheckedShown(), s.checked);
        std::vector<uint32_t> kept;
        for (const KeptAddress& k : model.KeptAddresses()) {
            kept.push_back(k.address);
            // The MAC is that of the row with the address.
            bool holds = false;
            for (int d = 0; d < model.Count(); ++d)
                holds = holds || (model.Row(d).address == k.address && model.Row(d).cells[COL_MAC] == k.mac);
            EXPECT_TRUE(holds) << k.address;
        }
        EXPECT_EQ(kept, s.kept);
        EXPECT_EQ(model.CheckedShownDevices(), s.targets);
    }
}

TEST(DeviceModel, AddressHoldersAndTheRowsTheyTouch)
{
    DeviceModel model = Model();
    struct Step {
        Heard heard;
        std::vector<int> touched;                  // other rows whose mark reads differently now
        std::vector<std::pair<int, int>> sameAs;   // device -> the device it shares with (-1: none)
    };
    // clang-format off
    const std::vector<Step> steps = {
        {{"02:00:00:00:00:01", "10.0.0.5"}, {}, {{0, -1}}},
        {{"02:00:00:00:00:02", "10.0.0.6"}, {}, {{0, -1}, {1, -1}}},
        {{"02:00:00:00:00:03", "10.0.0.5"}, {0}, {{0, 2}, {2, 0}, {1, -1}}},
        {{"02:00:00:00:00:04", "10.0.0.5"}, {}, {{0, 2}, {2, 0}, {3, 0}}},   // 0 and 2 still name each other
        {{"02:00:00:00:00:01", "10.0.0.6"}, {2, 3, 1}, {{0, 1}, {1, 0}, {2, 3}, {3, 2}}},
        {{"02:00:00:00:00:03", "no address"}, {3}, {{2, -1}, {3, -1}, {0, 1}}},
        {{"02:00:00:00:00:03", "also none"}, {}, {{2, -1}}},   // no address to no address: nothing to tell
        {{"02:00:00:00:00:05", "10.0.0.6"}, {}, {{4, 1}, {1, 0}, {0, 1}}},   // a third holder: the first two keep theirs
        {{"02:00:00:00:00:01", "10.0.0.5"}, {1, 3}, {{1, 4}, {4, 1}, {0, 3}, {3, 0}}},   // the second holder leaves
    };
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.heard.mac) + " " + s.heard.ip);
        const RowChange change = model.Hear(Record(s.heard));
        EXPECT_EQ(change.marksTouched, s.touched);
        for (const auto& [device, other] : s.sameAs) {
            EXPECT_EQ(model.SameAddressAs(device), other < 0 ? u"" : model.Row(other).cells[COL_MAC])
                << "device " << device;
            EXPECT_EQ(model.Row(device).flag.empty(), other < 0) << "device " << device;   // the mark says so
        }
        // Every row's mark is as its address says, also where nobody was told.
        for (int device = 0; device < model.Count(); ++device)
            EXPECT_EQ(model.Row(device).flag,
                      FlagText(model.Row(device).address, std::nullopt, model.SameAddressAs(device)))
                << "device " << device;
    }
    EXPECT_EQ(model.Row(2).address, std::nullopt);
}

TEST(DeviceModel, MarksMeasureAddressesAgainstTheInterfacesSubnet)
{
    DeviceModel model = Model();
    HearAll(model, {{"02:00:00:00:00:01", "10.0.0.5"}, {"02:00:00:00:00:02", "10.0.1.5"}});
    const auto flagged = [&] {
        std::vector<int> rows;
        for (int d = 0; d < model.Count(); ++d)
            if (!model.Row(d).flag.empty())
                rows.push_back(d);
        return rows;
    };
    EXPECT_EQ(flagged(), std::vector<int>{});   // no interface: nothing is outside
    const Subnet lan{*AddressNumber(u"10.0.0.0"), *AddressNumber(u"255.255.255.0")};
    EXPECT_EQ(model.SetSubnet(lan), std::vector<int>{1});
    EXPECT_EQ(flagged(), std::vector<int>{1});
    EXPECT_EQ(model.SetSubnet(lan), std::vector<int>{});   // the same subnet: nothing to tell

    const RowChange inside = model.Hear(Record({"02:00:00:00:00:03", "10.0.0.9"}));
    const RowChange outside = model.Hear(Record({"02:00:00:00:00:04", "192.168.0.9"}));
    EXPECT_FALSE(inside.flagChanged);
    EXPECT_TRUE(outside.flagChanged);
    const RowChange movedIn = model.Hear(Record({"02:00:00:00:00:04", "10.0.0.10"}));
    EXPECT_TRUE(movedIn.flagChanged);
    EXPECT_EQ(flagged(), std::vector<int>{1});

    EXPECT_EQ(model.SetSubnet(std::nullopt), std::vector<int>{1});
    EXPECT_EQ(flagged(), std::vector<int>{});
}

TEST(DeviceModel, ResultTextAndTipStayWithTheRow)
{
    DeviceModel model = Model();
    HearAll(model, {{"02:00:00:00:00:01", "10.0.0.1"}});
    struct Case {
        std::u16string text, tip;
        bool tipChanged;
    };
    const std::vector<Case> cases = {
        {u"Sending...", u"", false},
        {u"No reply", u"why", true},
        {u"OK", u"why", false},
        {u"", u"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.SetResult(0, c.text, c.tip), c.tipChanged);
        EXPECT_EQ(model.Row(0).cells[COL_RESULT], c.text);
        EXPECT_EQ(model.Row(0).resultTip, c.tip);
    }
    // The Result is the window's: hearing the device again leaves it.
    model.SetResult(0, u"OK");
    model.Hear(Record({"02:00:00:00:00:01", "10.0.0.2"}));
    EXPECT_EQ(model.Row(0).cells[COL_RESULT], u"OK");
}

TEST(DeviceModel, FilterOnTheResultFollowsEachNewResult)
{
    DeviceModel model = Model();
    HearAll(model,
            {{"02:00:00:00:00:01", "10.0.0.1"}, {"02:00:00:00:00:02", "10.0.0.2"}, {"02:00:00:00:00:03", "10.0.0.3"}});
    for (int d = 0; d < 3; ++d)
        model.SetResult(d, u"Not sent");
    model.SetChecked(0, true);
    model.SetChecked(1, true);
    model.SetFilter(u"not sent");
    struct Step {
        int device;
        std::u16string result;
        std::vector<int> shown;
        int checked;
    };
    // clang-format off
    const std::vector<Step> steps = {
        {1, u"Network setup successful", {0, 2}, 1},   // it succeeded: the filter no longer lets it through
        {0, u"Not sent: the network is down", {0, 2}, 1},   // still reads so: it stays
        {2, u"", {0}, 1},
        {0, u"No reply", {}, 0},
        {1, u"Not sent", {1}, 1},                      // held back until now: in again
        {2, u"NOT SENT", {1, 2}, 1},                   // letters without case, as typed
    };
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.result.begin(), s.result.end()));
        const uint64_t before = model.ShownVersion();
        const bool wasShown = model.Row(s.device).shownAt >= 0;
        model.SetResult(s.device, s.result);
        EXPECT_EQ(model.Shown(), s.shown);
        EXPECT_EQ(model.CheckedShown(), s.checked);
        ExpectPlacesAgree(model);
        // A view can tell that the shown rows moved, and only then.
        EXPECT_EQ(model.ShownVersion() != before, wasShown != (model.Row(s.device).shownAt >= 0));
    }
    // Without a filter every Result lets its row through.
    model.SetFilter(u"");
    model.SetResult(0, u"Sending...");
    EXPECT_EQ(model.Shown(), (std::vector<int>{0, 1, 2}));
}

}   // namespace
