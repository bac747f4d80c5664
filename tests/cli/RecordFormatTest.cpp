// The console program's output forms: escaping, and one device in each form.

#include "LocalText.h"
#include "CsvWriter.h"
#include "RecordFormat.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the exact text that the output functions give for single strings, for devices and for the
// outcomes of changes. Records go through DeviceSheet and outcomes through OutcomeSheet; both make
// a Sheet, which WriteSheet then renders as JSON, CSV or an aligned table. Characters that would
// act on a terminal or in a spreadsheet are made harmless in a different way in each form, so most
// inputs are checked against more than one. Device tests start from Sample(), which returns a new
// record by value, so a test can overwrite fields without touching another.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string json;
    std::string csv;
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages; without
// it a failure would dump the struct's raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class Escaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, JsonAndCsv)
{
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
    EXPECT_EQ(CsvField(GetParam().text), GetParam().csv);
}

// CSV puts one U+FFFD (EF BF BD) per character, not per byte: C2 9B is one character and gives one
// mark. JSON escapes by UTF-16 unit, so F3 A0 81 81, which is U+E0041, becomes the pair udb40
// udc41. A lone 9B is no valid UTF-8 and is replaced even in JSON. A CSV field is quoted for a
// comma, a quote or a line end, but not for a tab alone, and the apostrophe that disarms a formula
// goes inside the quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, Escaping,
    testing::Values(EscapeCase{"plain", "10.9.0.1", "\"10.9.0.1\"", "10.9.0.1"},
                    EscapeCase{"quote_and_comma", "a\"b,c", "\"a\\\"b,c\"", "\"a\"\"b,c\""},
                    EscapeCase{"backslash", "a\\b", "\"a\\\\b\"", "a\\b"},
                    EscapeCase{"line_ends_and_tab", "a\r\nb\t", "\"a\\r\\nb\\t\"", "\"a\r\nb\t\""},
                    EscapeCase{"control",
                               std::string("a\x01"
                                           "b",
                                           3),
                               "\"a\\u0001b\"",
                               "a\xEF\xBF\xBD"
                               "b"},
                    EscapeCase{"utf8_kept", "\xEB\x8F\x84", "\"\xEB\x8F\x84\"", "\xEB\x8F\x84"},
                    EscapeCase{"window_title", "\x1B]0;PWNED\x07", "\"\\u001b]0;PWNED\\u0007\"",
                               "\xEF\xBF\xBD]0;PWNED\xEF\xBF\xBD"},
                    EscapeCase{"del_and_c1",
                               "\x7F\xC2\x9B"
                               "6n",
                               "\"\\u007f\\u009b6n\"",
                               "\xEF\xBF\xBD\xEF\xBF\xBD"
                               "6n"},
                    EscapeCase{"right_to_left_override",
                               "\xE2\x80\xAE"
                               "3.2.1",
                               "\"\\u202e3.2.1\"",
                               "\xEF\xBF\xBD"
                               "3.2.1"},
                    EscapeCase{"isolate_and_zero_width", "\xE2\x81\xA6\xE2\x80\x8B", "\"\\u2066\\u200b\"",
                               "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    EscapeCase{"tag_character", "\xF3\xA0\x81\x81", "\"\\udb40\\udc41\"", "\xEF\xBF\xBD"},
                    EscapeCase{"stray_byte", "a\x9B", "\"a\xEF\xBF\xBD\"", "a\xEF\xBF\xBD"},
                    EscapeCase{"formula", "=HYPERLINK(\"x\")", "\"=HYPERLINK(\\\"x\\\")\"",
                               "\"'=HYPERLINK(\"\"x\"\")\""},
                    EscapeCase{"dde", "+cmd|'/C calc'!A0", "\"+cmd|'/C calc'!A0\"", "'+cmd|'/C calc'!A0"},
                    EscapeCase{"tab_first", "\t-1", "\"\\t-1\"", "'\t-1"}));

// Each address and port has a value of its own, so a swapped column shows up in the expected text.
// The quote inside the version makes both forms escape it: JSON writes \" and CSV doubles it.
DeviceRecord Sample()
{
    return SampleDevice("02:56:44:AA:BB:CC")
        .ShownAddress("10.9.0.77")
        .Netmask("255.255.0.0")
        .Gateway("10.9.0.254")
        .Dns1("10.9.0.53")
        .Dns2("10.9.0.54")
        .Master("10.9.0.100")
        .Version("1.2\"3")
        .Mode(1)
        .Https(true)
        .Ports(8080, 8443)
        .Product(4, 7, 258)
        .Licensed(0);
}

// `expected` is the whole output, so adding, renaming or moving a device column breaks both cases.
struct FormatCase {
    const char* name;
    OutputFormat format;
    std::string expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DeviceOutput : public testing::TestWithParam<FormatCase> {};

TEST_P(DeviceOutput, EveryFieldOfTheAnnouncement)
{
    std::ostringstream out;
    // With no subnet and a single device no mark can apply, so flags is empty in both forms.
    WriteSheet(out, DeviceSheet({Sample()}, std::nullopt), GetParam().format);
    EXPECT_EQ(out.str(), GetParam().expected);
}

// The forms differ in more than punctuation: https is true in JSON but on in CSV, while licensed
// is false in both. Kind 4 and model 7 appear as numbers and again as names, in columns of their
// own. JSON lines end in \n, CSV lines in \r\n.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceOutput,
    testing::Values(
        FormatCase{"json", OutputFormat::Json,
                   "[\n  {\"mac\": \"02:56:44:AA:BB:CC\", \"address\": \"10.9.0.77\", \"mode\": \"static\", "
                   "\"netmask\": \"255.255.0.0\", \"gateway\": \"10.9.0.254\", \"dns1\": \"10.9.0.53\", "
                   "\"dns2\": \"10.9.0.54\", \"master\": \"10.9.0.100\", \"https\": true, \"http_port\": 8080, "
                   "\"https_port\": 8443, \"product_kind\": 4, \"product\": \"4 Door\", \"model\": 7, "
                   "\"model_name\": \"Elevator\", \"type\": 258, \"version\": \"1.2\\\"3\", \"licensed\": false, "
                   "\"flags\": \"\"}\n]\n"},
        FormatCase{"csv", OutputFormat::Csv,
                   "mac,address,mode,netmask,gateway,dns1,dns2,master,https,http_port,https_port,product_kind,product,"
                   "model,model_name,type,version,licensed,flags\r\n"
                   "02:56:44:AA:BB:CC,10.9.0.77,static,255.255.0.0,10.9.0.254,10.9.0.53,10.9.0.54,10.9.0.100,on,8080,"
                   "8443,4,4 Door,7,Elevator,258,\"1.2\"\"3\",false,\r\n"}));

// No devices still gives a complete JSON document, so a script can parse the result of an empty
// scan.
TEST(DeviceOutput, EmptyScanIsAnEmptyJsonArray)
{
    std::ostringstream out;
    WriteSheet(out, DeviceSheet({}, std::nullopt), OutputFormat::Json);
    EXPECT_EQ(out.str(), "[]\n");
}

// A column is as wide as its longest cell plus two spaces: the MAC takes 17 characters, so RESULT
// starts at offset 19 and "m" is followed by 18 spaces. The last column gets no padding.
TEST(DeviceOutput, TableAlignsColumnsUnderUpperCaseHeadings)
{
    Sheet sheet;
    sheet.columns = {"mac", "result"};
    sheet.rows = {{{"02:56:44:00:00:01"}, {"No reply"}}, {{"m"}, {"Network setup successful"}}};
    std::ostringstream out;
    WriteSheet(out, sheet, OutputFormat::Table);
    EXPECT_EQ(out.str(), "MAC                RESULT\n"
                         "02:56:44:00:00:01  No reply\n"
                         "m                  Network setup successful\n");
}

// A device's texts in each form: the terminal gets no control character, a spreadsheet
// no formula, and JSON every character, escaped where it acts.
TEST(DeviceOutput, HostileTextsInEachForm)
{
    DeviceRecord d = Sample();
    localtext::WriteField(d.version, sizeof d.version, "\x1B]0;PWNED\x07\x1B[2J");
    localtext::WriteField(d.gateway, sizeof d.gateway, "=1+1");
    std::ostringstream table, csv, json;
    WriteSheet(table, DeviceSheet({d}, std::nullopt), OutputFormat::Table);
    WriteSheet(csv, DeviceSheet({d}, std::nullopt), OutputFormat::Csv);
    WriteSheet(json, DeviceSheet({d}, std::nullopt), OutputFormat::Json);

    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise
    // be negative and count as control characters.
    for (char c : table.str())
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "byte " << static_cast<int>(c);
    // Just two spaces before false: the escaped version is the widest cell of its column, so the
    // width was taken after escaping.
    EXPECT_NE(table.str().find("\\x1b]0;PWNED\\x07\\x1b[2J  false"), std::string::npos) << table.str();
    EXPECT_NE(csv.str().find(",'=1+1,"), std::string::npos) << csv.str();
    EXPECT_NE(json.str().find("\"version\": \"\\u001b]0;PWNED\\u0007\\u001b[2J\""), std::string::npos) << json.str();
}

// The marks the window shows at addresses, in the last column of each form: outside the
// interface's subnet, shared with another device (named by its MAC, harmless as every
// cell is), or both, one reason after another.
TEST(DeviceOutput, FlagsMarkAddressesOutsideTheSubnetOrShared)
{
    // Devices differ only in MAC and address, the two fields the expected marks are built from.
    const auto device = [](const char* mac, const char* ip) {
        DeviceRecord d = Sample();
        localtext::WriteField(d.mac, sizeof d.mac, mac);
        localtext::WriteField(d.ipAddress, sizeof d.ipAddress, ip);
        return d;
    };
    const std::vector<DeviceRecord> devices = {
        device("02:56:44:00:00:01", "10.9.0.77"),   device("02:56:44:00:00:02", "192.168.1.5"),
        device("\x1B[2J\x07:03", "10.9.0.77"),      device("02:56:44:00:00:04", "10.9.0.8"),
        device("02:56:44:00:00:05", "192.168.1.5"),
    };
    // In the order of the devices. Device 0 names device 2, whose ESC and BEL each turn into
    // U+FFFD; devices 1 and 4 have both reasons, the subnet first.
    const std::vector<std::string> flags = {
        "Same address as \xEF\xBF\xBD[2J\xEF\xBF\xBD:03",
        "Outside this PC's subnet 10.9.0.0/24; Same address as 02:56:44:00:00:05",
        "Same address as 02:56:44:00:00:01",
        "",
        "Outside this PC's subnet 10.9.0.0/24; Same address as 02:56:44:00:00:02",
    };
    const Sheet sheet = DeviceSheet(devices, SubnetOf(u"10.9.0.2", u"255.255.255.0"));
    ASSERT_EQ(sheet.columns.back(), "flags");
    // Fatal, because the loop below indexes the rows by the position of the expected flags.
    ASSERT_EQ(sheet.rows.size(), flags.size());
    for (std::size_t k = 0; k < flags.size(); ++k)
        EXPECT_EQ(sheet.rows[k].back().text, flags[k]) << "device " << k;

    std::ostringstream table, csv, json;
    WriteSheet(table, sheet, OutputFormat::Table);
    WriteSheet(csv, sheet, OutputFormat::Csv);
    WriteSheet(json, sheet, OutputFormat::Json);
    for (const std::string& out : {table.str(), csv.str(), json.str()}) {
        // Device 2 carries ESC and BEL in its own mac cell too, so this covers that cell as well
        // as the mark naming it.
        EXPECT_EQ(out.find_first_of("\x1B\x07"), std::string::npos) << out;
        // This mark holds a semicolon but no comma or quote, so it reads the same in all three
        // forms.
        EXPECT_NE(out.find(flags[1]), std::string::npos) << out;
    }
    EXPECT_NE(table.str().find("FLAGS\n"), std::string::npos) << table.str();
    EXPECT_NE(csv.str().find(",false,\r\n"), std::string::npos) << csv.str();   // no mark: an empty cell
    EXPECT_NE(json.str().find("\"flags\": \"Same address as 02:56:44:00:00:01\"}"), std::string::npos) << json.str();

    // Without the interface's subnet only shared addresses are marked.
    EXPECT_EQ(DeviceSheet(devices, std::nullopt).rows[1].back().text, "Same address as 02:56:44:00:00:05");
}

// The table's cells one by one, aligned on what is shown: an escape takes the room of its
// four characters, U+FFFD of one.
TEST(DeviceOutput, TableShowsActingCharactersVisiblyAndAlignsOnThem)
{
    Sheet sheet;
    sheet.columns = {"mac", "version"};
    sheet.rows = {{{"\x1B[2J"}, {"1"}},
                  {{"\xC2\x9B"
                    "1"},
                   {"2"}},
                  {{"a\x7F"}, {"3"}},
                  {{"\xE2\x80\xAE"
                    "3.2.1"},
                   {"4"}},
                  {{"ok"}, {"\x07"}}};
    std::ostringstream out;
    WriteSheet(out, sheet, OutputFormat::Table);
    // The widest mac cell is \x1b[2J, 7 characters as shown, so the second column starts at offset
    // 9. U+FFFD followed by 3.2.1 is 8 bytes but 6 characters and gets 3 spaces; padding by bytes
    // would give it one.
    EXPECT_EQ(out.str(), "MAC      VERSION\n"
                         "\\x1b[2J  1\n"
                         "\\x9b1    2\n"
                         "a\\x7f    3\n"
                         "\xEF\xBF\xBD"
                         "3.2.1   4\n"
                         "ok       \\x07\n");
}

}   // namespace

namespace {

// Every change's status word, as scripts read it: set by the run, or else taken from
// whether the device answered success or nothing at all.
struct OutcomeCase {
    // Also the test's name in GoogleTest, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    ChangeOutcome outcome;
    // The expected row without its line end; its last field serves as the expected JSON status
    // too.
    std::string csvLine;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class OutcomeStatusColumn : public testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeStatusColumn, InJsonAndCsv)
{
    std::ostringstream csv;
    WriteSheet(csv, OutcomeSheet({GetParam().outcome}), OutputFormat::Csv);
    EXPECT_EQ(csv.str(), "mac,address,result,succeeded,status\r\n" + GetParam().csvLine + "\r\n");
    std::ostringstream json;
    WriteSheet(json, OutcomeSheet({GetParam().outcome}), OutputFormat::Json);
    // Takes what follows the last comma: a row ending in "No reply,false,no_reply" gives no_reply.
    // This relies on status being the last column and holding no comma.
    const std::string status = GetParam().csvLine.substr(GetParam().csvLine.rfind(',') + 1);
    EXPECT_NE(json.str().find(", \"status\": \"" + status + "\"}"), std::string::npos) << json.str();
}

// Fixes the MAC and address, so cases differ only in the result text, the success flag and the
// status.
ChangeOutcome Outcome(std::u16string result, bool succeeded, std::optional<OutcomeStatus> status)
{
    return ChangeOutcome{"02:56:44:00:00:01", "10.9.0.9", std::move(result), succeeded, status};
}

// With no status given, success reads ok, the text "No reply" reads no_reply and another failure
// reads failed. A given status goes before the text: "No reply" with Failed reads failed. An empty
// result leaves its cell empty, hence the two commas in a row.
INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeStatusColumn,
    testing::Values(OutcomeCase{"ok_from_success", Outcome(u"Network setup successful", true, std::nullopt),
                                "02:56:44:00:00:01,10.9.0.9,Network setup successful,true,ok"},
                    OutcomeCase{"no_reply_from_its_text", Outcome(u"No reply", false, std::nullopt),
                                "02:56:44:00:00:01,10.9.0.9,No reply,false,no_reply"},
                    OutcomeCase{"failed_otherwise", Outcome(u"Failed to set network", false, std::nullopt),
                                "02:56:44:00:00:01,10.9.0.9,Failed to set network,false,failed"},
                    OutcomeCase{"not_sent_given", Outcome(u"Not sent", false, OutcomeStatus::NotSent),
                                "02:56:44:00:00:01,10.9.0.9,Not sent,false,not_sent"},
                    OutcomeCase{"not_found_given", Outcome(u"", false, OutcomeStatus::NotFound),
                                "02:56:44:00:00:01,10.9.0.9,,false,not_found"},
                    OutcomeCase{"refused_given", Outcome(u"", false, OutcomeStatus::Refused),
                                "02:56:44:00:00:01,10.9.0.9,,false,refused"},
                    OutcomeCase{"given_wins", Outcome(u"No reply", false, OutcomeStatus::Failed),
                                "02:56:44:00:00:01,10.9.0.9,No reply,false,failed"}),
    [](const auto& info) { return std::string(info.param.name); });

}   // namespace
