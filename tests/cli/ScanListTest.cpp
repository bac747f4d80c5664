// The scan's device list: one entry per MAC text in the order first heard, the latest
// record of each, and the window's cap on how many.

#include "ColumnTable.h"
#include "LocalText.h"
#include "MacText.h"
#include "ScanCommand.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

DeviceRecord Heard(const std::string& mac, int port) { return SampleDevice(mac).Ports(port, 0); }

struct Entry {
    std::string mac;
    int port;
};

struct ListCase {
    const char* name;
    std::size_t cap;
    std::vector<std::string> wanted;
    std::vector<Entry> heard;
    std::vector<Entry> listed;   // MAC and port of each entry, in order
    bool full;                   // "Device list full (cap)" written, once
    bool allWanted;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ScanListCap : public testing::TestWithParam<ListCase> {};

TEST_P(ScanListCap, KeepsAtMostTheCapAndUpdatesKnownOnes)
{
    const ListCase& c = GetParam();
    std::ostringstream notes;
    DeviceModel devices(FillRecordCells, 1);
    devices.Hear(Heard("02:56:44:00:00:0E", 9));   // what an earlier scan left: gone with the new one
    ScanList list(devices, c.cap, c.wanted, notes);
    for (const Entry& h : c.heard)
        list.Add(Heard(h.mac, h.port));
    std::vector<Entry> listed;
    for (const DeviceRecord& d : list.Devices())
        listed.push_back({d.mac, d.httpPort});
    ASSERT_EQ(listed.size(), c.listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].mac, c.listed[i].mac) << i;
        EXPECT_EQ(listed[i].port, c.listed[i].port) << i;
    }
    EXPECT_EQ(list.Full(), c.full);
    EXPECT_EQ(notes.str(), c.full ? "vantrel-cli: Device list full (" + std::to_string(c.cap) + ")\n" : "");
    EXPECT_EQ(list.AllWanted(), c.allWanted);
}

const std::string A = "02:56:44:00:00:0A", B = "02:56:44:00:00:0B", C = "02:56:44:00:00:0C", D = "02:56:44:00:00:0D";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ScanListCap,
    testing::Values(
        ListCase{"below_cap_latest_wins", 3, {}, {{A, 1}, {B, 2}, {A, 3}}, {{A, 3}, {B, 2}}, false, false},
        ListCase{"exactly_the_cap", 2, {}, {{A, 1}, {B, 2}}, {{A, 1}, {B, 2}}, false, false},
        ListCase{"new_past_cap_left_out_known_still_update", 2, {},
                 {{A, 1}, {B, 2}, {C, 3}, {D, 4}, {B, 5}, {C, 6}}, {{A, 1}, {B, 5}}, true, false},
        ListCase{"cap_of_one", 1, {}, {{A, 1}, {B, 2}, {A, 7}}, {{A, 7}}, true, false},
        // The window's rows: texts differing in case are two devices.
        ListCase{"case_differs_two_entries", 5, {}, {{A, 1}, {"02:56:44:00:00:0a", 2}},
                 {{A, 1}, {"02:56:44:00:00:0a", 2}}, false, false},
        // A change's devices are always taken, in any form the user wrote them.
        ListCase{"wanted_past_cap_taken", 1, {"02-56-44-00-00-0c"}, {{A, 1}, {B, 2}, {C, 3}}, {{A, 1}, {C, 3}}, true,
                 true},
        ListCase{"wanted_not_all_heard", 5, {C, D}, {{C, 1}, {A, 2}}, {{C, 1}, {A, 2}}, false, false},
        ListCase{"wanted_twice_counts_once", 5, {C, "02:56:44:00:00:0c"}, {{C, 1}}, {{C, 1}}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// MACs as the user writes them against what devices announce; MacKey is what the
// comparisons key maps by, so both must agree.
struct MacCase {
    const char* name;
    std::string given;
    std::string device;
    bool same;
};
void PrintTo(const MacCase& c, std::ostream* os) { *os << c.name; }

class MacCompare : public testing::TestWithParam<MacCase> {};

TEST_P(MacCompare, SameMacAndItsKeyAgree)
{
    EXPECT_EQ(SameMac(GetParam().given, GetParam().device), GetParam().same);
    EXPECT_EQ(SameMac(GetParam().device, GetParam().given), GetParam().same);
    EXPECT_EQ(MacKey(GetParam().given) == MacKey(GetParam().device), GetParam().same);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MacCompare,
    testing::Values(MacCase{"equal", A, A, true}, MacCase{"lower_case", "02:56:44:00:00:0a", A, true},
                    MacCase{"dashes", "02-56-44-00-00-0A", A, true}, MacCase{"other_mac", B, A, false},
                    MacCase{"device_announces_dashes", A, "02-56-44-00-00-0a", true},
                    MacCase{"free_text_any_case", "Door-1", "door-1", true},
                    MacCase{"free_text_differs", "door-1", "door-2", false},
                    MacCase{"prefix_is_not_the_mac", "02:56:44:00:00", A, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CanonicalMac, TheFormDevicesAnnounce)
{
    EXPECT_EQ(CanonicalMac("0a-1b-2c-3d-4e-5f"), "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(CanonicalMac("0A:1B:2C:3D:4E:5F"), "0A:1B:2C:3D:4E:5F");
    for (const char* bad : {"", "hello", "0A:1B:2C:3D:4E", "0A:1B:2C:3D:4E:5F:", "0A:1B-2C:3D:4E:5F",
                            "0A;1B;2C;3D;4E;5F", "0A:1B:2C:3D:4E:5G", " 0A:1B:2C:3D:4E:5", "0A1B2C3D4E5F"})
        EXPECT_FALSE(CanonicalMac(bad)) << bad;
}

TEST(DroppedAnswersNote, SaysHowManyOrNothing)
{
    EXPECT_EQ(DroppedAnswersNote(0), "");
    EXPECT_EQ(DroppedAnswersNote(1), "vantrel-cli: 1 answers dropped by the system\n");
    EXPECT_EQ(DroppedAnswersNote(123456789012), "vantrel-cli: 123456789012 answers dropped by the system\n");
}

}   // namespace
