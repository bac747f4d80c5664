// The as-built list: what it holds of each device, its last change from the change log
// (the rotated file before the current one, the latest line of a MAC winning), and that
// it reads back as a plan giving every device the settings it has now.

#include "ApplyPlan.h"
#include "AsBuiltList.h"
#include "ChangeLog.h"
#include "ChangeLogReader.h"
#include "ColumnTable.h"
#include "CsvWriter.h"
#include "CsvReader.h"
#include "DeviceTexts.h"
#include "LocalText.h"
#include "StringIds.h"
#include "Strings.h"
#include "TempDir.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <string>
#include <vector>

namespace {

// Builds a record from cleared memory, so fields not set here stay empty. dns2 is one of them,
// which gives the round trip below an empty cell to carry. Only the MAC, address, mode and HTTPS
// differ between the devices of these tests.
DeviceRecord Device(const char* mac, const char* ip, uint8_t mode, bool https)
{
    DeviceRecord r;
    ClearRecord(r);
    // The width is passed along because inside the lambda the field is a bare pointer, whose
    // sizeof would be that of the pointer and not of the array.
    const auto put = [](char* field, std::size_t width, const char* text) {
        localtext::WriteField(field, width, text);
    };
    put(r.mac, sizeof r.mac, mac);
    put(r.ipAddress, sizeof r.ipAddress, ip);
    put(r.netmask, sizeof r.netmask, "255.255.255.0");
    put(r.gateway, sizeof r.gateway, "10.9.0.254");
    put(r.dns1, sizeof r.dns1, "10.9.0.53");
    put(r.masterAddress, sizeof r.masterAddress, "10.9.0.100");
    put(r.version, sizeof r.version, "=2.4.1");   // a text a spreadsheet would run
    r.addressMode = mode;
    r.httpsEnabled = https ? 1 : 0;
    r.httpPort = 8080;
    r.httpsPort = 8443;
    r.productKind = 4;
    r.model = 7;
    r.typeNumber = 512;
    r.licensed = 1;
    return r;
}

// A line that does not parse gives no cells at all, so a check of the count has to come before any
// cell is indexed.
std::vector<std::string> Cells(const std::string& line) { return CsvCells(line).value_or(std::vector<std::string>{}); }

// Splits at each CRLF, quoted or not, and drops the ending. It relies on the last line ending in
// CRLF too, and adds no empty line after it, so a heading and three devices count as four.
std::vector<std::string> Lines(const std::string& csv)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Settings equal the device's own, so entries differ only in what the callers pass: MAC, time and
// result.
ChangeLogEntry Entry(const char* mac, std::chrono::seconds sinceEpoch, std::u16string result)
{
    ChangeLogEntry entry;
    entry.time = std::chrono::system_clock::time_point(sinceEpoch);
    entry.interfaceAddress = u"10.9.0.1";
    entry.request.device = Device(mac, "10.9.0.20", 1, false);
    entry.request.settings = entry.request.device;
    entry.result = std::move(result);
    return entry;
}

// Three devices, each made to show a different case: a logged change with a shared address, no
// change with DHCP, and an unknown mode outside the subnet. The rows are expected in the order the
// devices were heard.
TEST(AsBuilt, EachDeviceWithItsLastChangeAndMarks)
{
    DeviceModel table(FillRecordCells, 100);
    table.Hear(Device("02:56:44:00:00:01", "10.9.0.21", 1, true));
    table.Hear(Device("02:56:44:00:00:02", "10.9.0.21", 0, false));     // the same address: marked
    table.Hear(Device("02:56:44:00:00:03", "192.168.7.9", 2, false));   // outside the subnet, an odd mode
    table.SetSubnet(SubnetOf(u"10.9.0.1", u"255.255.255.0"));
    LastChanges changes;
    changes["02:56:44:00:00:01"] = {u"2027-01-03T22:00:00Z", u"Network setup successful"};

    const std::vector<std::string> lines = Lines(AsBuiltCsv(AsBuilt(table, changes)));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "mac,product,model,type,version,licensed,mode,address,netmask,gateway,dns1,dns2,https,"
                        "http_port,https_port,master,result,result_time,marks");
    const std::vector<std::string> first = Cells(lines[1]);
    ASSERT_EQ(first.size(), 19u);
    EXPECT_EQ(first[0], "02:56:44:00:00:01");
    EXPECT_EQ(first[1], utf8::FromUtf16(ProductText(4)));
    EXPECT_EQ(first[2], utf8::FromUtf16(ModelText(7)));
    EXPECT_EQ(first[3], "512");
    EXPECT_EQ(first[4], "'=2.4.1") << "a device's text is never a formula";
    EXPECT_EQ(first[6], "static");
    EXPECT_EQ(first[12], "on");
    EXPECT_EQ(first[16], "Network setup successful");
    EXPECT_EQ(first[17], "2027-01-03T22:00:00Z");
    EXPECT_EQ(first[18], utf8::FromUtf16(FormatString(IDS_SAME_ADDRESS_AS, {u"02:56:44:00:00:02"})));
    EXPECT_EQ(Cells(lines[2])[6], "dhcp");
    EXPECT_EQ(Cells(lines[2])[16], "") << "no change logged";
    EXPECT_EQ(Cells(lines[3])[6], "") << "an odd mode is left as it is";
    EXPECT_EQ(Cells(lines[3])[18],
              utf8::FromUtf16(FlagText(AddressNumber(u"192.168.7.9"), SubnetOf(u"10.9.0.1", u"255.255.255.0"), u"")));
}

// A round trip: list to CSV, CSV to plan lines, plan lines to change requests. Columns that are no
// settings, such as version and marks, must not make the plan fail.
TEST(AsBuilt, ReadsBackAsAPlanOfEveryDevicesSettingsNow)
{
    DeviceModel table(FillRecordCells, 100);
    const DeviceRecord devices[] = {Device("02:56:44:00:00:01", "10.9.0.21", 1, true),
                                    Device("02:56:44:00:00:02", "10.9.0.22", 0, false)};
    for (const DeviceRecord& device : devices)
        table.Hear(device);
    // The mark goes in front as it would in a saved file; the parser has to pass over it to
    // recognise the first heading, mac.
    const std::string csv = std::string(UTF8_BOM) + AsBuiltCsv(AsBuilt(table, {}));

    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParsePlan(csv, lines, errors)) << testing::PrintToString(errors);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const DeviceRecord& d = devices[k];
        const GivenSettings& given = lines[k].given;
        EXPECT_EQ(lines[k].mac, localtext::ReadField(d.mac, sizeof d.mac));
        EXPECT_EQ(given.addressMode, d.addressMode);
        EXPECT_EQ(given.httpsEnabled, d.httpsEnabled != 0);
        // The order here must follow the indexes of addressTexts, as each field is compared with
        // the text at the same index.
        const char* const fields[ADDRESS_FIELD_COUNT] = {d.ipAddress, d.netmask, d.gateway,
                                                         d.dns1,      d.dns2,    d.masterAddress};
        for (std::size_t f = 0; f < ADDRESS_FIELD_COUNT; ++f) {
            // The array holds pointers, so sizeof cannot supply the field width and it is written
            // out.
            const std::string_view now = localtext::ReadField(fields[f], 20);
            // An empty cell keeps the device's value, which is the same thing.
            EXPECT_EQ(given.addressTexts[f].value_or(""), now) << "field " << f;
        }
        EXPECT_EQ(given.portTexts[0], "8080");
        EXPECT_EQ(given.portTexts[1], "8443");
    }

    // Built over the devices as found, the plan changes nothing on any of them.
    const ChangeBuild build = BuildChanges(lines, {}, std::nullopt, {devices[0], devices[1]}, {});
    // With no common settings, start address or login given, any difference could come only from
    // the plan lines themselves.
    ASSERT_TRUE(build.refusals.empty()) << testing::PrintToString(build.refusals);
    for (const ChangeRequest& request : build.requests)
        EXPECT_TRUE(ChangedSettings(request).empty());
}

// Three lines go in, two of them for one device, and two entries must come out. The device whose
// only line is in the rotated file has to be kept.
TEST(LastChanges, TheLatestLineOfEachMacAcrossTheRotatedLog)
{
    TempDir dir;
    const std::string log = (dir.Path() / "changes.csv").string();
    ASSERT_TRUE(AppendChangeLog(log + ".1", Entry("02:56:44:00:00:01", std::chrono::seconds(100), u"No reply")));
    ASSERT_TRUE(AppendChangeLog(log + ".1", Entry("02:56:44:00:00:02", std::chrono::seconds(150), u"Not sent, ok")));
    // The dashes are deliberate: this line must count for the same device as the colon form at 100
    // seconds, and the lookups below use colons.
    ASSERT_TRUE(
        AppendChangeLog(log, Entry("02-56-44-00-00-01", std::chrono::seconds(200), u"Network setup successful")));

    const LastChanges last = LastChangesOf(log);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last.at("02:56:44:00:00:01").result, u"Network setup successful");
    // 200 seconds after the epoch is 3 minutes 20 seconds, so the time too comes from the later
    // line.
    EXPECT_EQ(last.at("02:56:44:00:00:01").time, u"1970-01-01T00:03:20Z");
    EXPECT_EQ(last.at("02:56:44:00:00:02").result, u"Not sent, ok") << "a quoted comma";

    EXPECT_TRUE(LastChangesOf((dir.Path() / "none.csv").string()).empty());
#ifndef _WIN32
    // A pipe at the log's name has no writer: the list is made without it, not waited for.
    const std::string pipe = (dir.Path() / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(LastChangesOf(pipe).empty());
#endif
    EXPECT_TRUE(LastChangesOf("").empty());
    LastChanges fromJunk;
    // Three kinds of bad line: cells that are no log entry, a quote never closed, and empty cells.
    // None may leave an entry behind.
    ReadLastChanges("no,log,here\n\"unclosed\n,,,\n", fromJunk);
    EXPECT_TRUE(fromJunk.empty());
}

}   // namespace
