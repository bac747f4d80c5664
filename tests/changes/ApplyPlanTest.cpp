// Change plans: what a plan text reads as, which texts are refused, and which plans the
// change rules refuse before anything is sent, with the requests a good plan makes.

#include "ApplyPlan.h"
#include "ChangePlan.h"
#include "LocalText.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// MACs of the table's plans.
#define MA "02:56:44:00:00:0A"
// These are macros because string literals written side by side join into one at compile time,
// which lets a MAC stand in the middle of a plan text.
#define MB "02:56:44:00:00:0B"
#define MC "02:56:44:00:00:0C"
#define MD "02:56:44:00:00:0D"

// An empty `fault` is what marks a plan as one to accept, so a refused case must name some piece
// of its error; `macs` is not looked at then.
struct PlanCase {
    const char* name;
    std::string text;
    std::vector<std::string> macs;   // when accepted
    std::string fault;               // a piece of the first error, when refused
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// The table's tests are registered as Table/PlanParse, so the plain TEST further down that also
// uses the name PlanParse is a suite of its own and does not use this fixture.
class PlanParse : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanParse, ReadsOrRefuses)
{
    const PlanCase& c = GetParam();
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    const bool read = ParsePlan(c.text, lines, errors);
    // The message needs its own test for emptiness: a plan accepted against expectation brings no
    // error, and front() of an empty vector is undefined.
    ASSERT_EQ(read, c.fault.empty()) << (errors.empty() ? "" : errors.front());
    if (!read) {
        // A refusal has to say why; stopping here also keeps front() below off an empty vector.
        ASSERT_FALSE(errors.empty());
        // A piece of the text is enough, so the wording around it may change. It is sought in the
        // first error alone, so a plan with several faults is judged by the one reported first.
        EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
        return;
    }
    std::vector<std::string> macs;
    for (const PlanLine& line : lines)
        macs.push_back(line.mac);
    // Order counts as well as content: the lines must come back as the plan lists them.
    EXPECT_EQ(macs, c.macs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PlanParse,
    testing::Values(
        PlanCase{"macs_only", "mac\n02:56:44:00:00:01\n02:56:44:00:00:02\n", {"02:56:44:00:00:01", "02:56:44:00:00:02"}, ""},
        PlanCase{"crlf_bom_comments_blanks", "\xEF\xBB\xBFmac,ip\r\n# first\r\n\r\n " MA " , 10.0.0.1 \r\n" MB ",\r\n", {MA, MB}, ""},
        PlanCase{"columns_in_any_order", "ip,mac\n10.0.0.1," MA "\n", {MA}, ""},
        PlanCase{"quoted_cells", "mac,master\n\"" MA "\",\"1,2\"\n", {MA}, ""},
        PlanCase{"no_header", "", {}, "no header"},
        PlanCase{"header_without_mac", "ip,netmask\n10.0.0.1,255.0.0.0\n", {}, "no mac column"},
        // A scan's or an export's CSV is a plan: headings in any case, the columns a plan
        // has no use for read past, the export's names for the same settings.
        PlanCase{"unknown_columns_ignored", "Product,MAC,Version\nServer," MA ",1.0\n", {MA}, ""},
        PlanCase{"export_headings", "No,MAC,Address,Mode,HTTP port,HTTPS,HTTPS port\n 1," MA ",10.0.0.1,Static,80,On,443\n", {MA}, ""},
        PlanCase{"column_twice", "mac,ip,ip\n", {}, "column ip twice"},
        PlanCase{"one_setting_under_two_names", "mac,ip,Address\n", {}, "column Address twice"},
        PlanCase{"no_devices", "mac\n# none\n", {}, "names no device"},
        PlanCase{"line_without_mac", "mac,ip\n,10.0.0.1\n", {}, "line 2: no MAC"},
        PlanCase{"same_mac_twice_either_case", "mac\n02:56:44:00:00:0a\n02:56:44:00:00:0A\n", {}, "also on line 2"},
        PlanCase{"too_many_cells", "mac\n" MA "," MB "\n", {}, "more cells"},
        PlanCase{"bad_mode", "mac,mode\n" MA ",auto\n", {}, "mode is static or dhcp"},
        PlanCase{"https_words", "mac,https\n" MA ",TRUE\n" MB ",off\n" MC ",1\n" MD ",False\n", {MA, MB, MC, MD}, ""},
        PlanCase{"bad_https", "mac,https\n" MA ",yes\n", {}, "https is on or off"},
        PlanCase{"port_not_a_number", "mac,http_port\n" MA ",eighty\n", {}, "http_port is a number"},
        PlanCase{"open_quote", "mac\n\"" MA "\n", {}, "quote is not closed"},
        // As spreadsheets save a sheet: the delimiter of the header line (a European
        // locale's semicolon, or tabs), the empty rows left below the data, a cell quoted
        // because it holds the delimiter.
        PlanCase{"semicolons", "MAC;IP;Netmask\r\n" MA ";10.0.0.1;255.0.0.0\r\n" MB ";;\r\n", {MA, MB}, ""},
        PlanCase{"semicolon_inside_quotes", "mac;master\n" MA ";\"10.0.0.9;x\"\n", {MA}, ""},
        PlanCase{"comma_in_a_semicolon_plan", "mac;master\n" MA ";10,0\n", {MA}, ""},
        PlanCase{"tabs_and_an_empty_first_cell", "ip\tmac\n\t" MA "\n10.0.0.1\t" MB "\n", {MA, MB}, ""},
        PlanCase{"trailing_delimiter_rows", "mac,ip,netmask,gateway,https\n" MA ",,,,\n,,,,\n,,,,\r\n , , \n,,,,,,,,\n", {MA}, ""},
        PlanCase{"trailing_semicolon_rows", "mac;ip\n" MA ";\n;\n;;;;;;\n", {MA}, ""},
        PlanCase{"header_with_empty_headings", "mac,ip,,,\n" MA ",10.0.0.1,,,\n", {MA}, ""},
        // Files no spreadsheet user meant as CSV: said what they are.
        PlanCase{"xlsx_or_ods", "PK\x03\x04\x14\x00\x06\x00", {}, "zip file (an .xlsx or .ods workbook)"},
        PlanCase{"utf16_le_with_bom", std::string("\xFF\xFEm\0a\0c\0\n\0", 10), {}, "UTF-16 text"},
        PlanCase{"utf16_be_with_bom", std::string("\xFE\xFF\0m\0a\0c\0\n", 10), {}, "UTF-16 text"},
        PlanCase{"utf16_without_bom", std::string("m\0a\0c\0\n\0", 8), {}, "NUL bytes"},
        // A MAC the plan names as --mac would be refused is refused, not looked for.
        PlanCase{"mac_not_hex", "mac\nzz\n", {}, "line 2: MAC zz is not six pairs"},
        PlanCase{"mac_without_separators", "mac\n025644000001\n", {}, "MAC 025644000001 is not"},
        PlanCase{"mac_with_mixed_separators", "mac\n02:56-44:00:00:01\n", {}, "is not six pairs"},
        PlanCase{"mac_one_pair_short", "mac\n02:56:44:00:01\n", {}, "is not six pairs"}));
// clang-format on

TEST(PlanParse, CellsBecomeGivenSettingsAndEmptyCellsKeep)
{
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    // One line fills every column and the other leaves most of them empty, so both kinds of cell
    // are read under the same header.
    ASSERT_TRUE(ParsePlan("mac,mode,ip,netmask,gateway,dns1,dns2,master,https,http_port,https_port\n" MA
                          ",static,10.0.0.5,255.255.0.0,10.0.0.254,10.0.0.53,10.0.0.54,10.0.0.9,on,8080,8443\n" MB
                          ",dhcp,,,,,,,off,,\n",
                          lines, errors));
    // Stops the test here, as both elements are used below.
    ASSERT_EQ(lines.size(), 2u);
    const GivenSettings& a = lines[0].given;
    // The word static becomes mode 1, and dhcp on the second line mode 0.
    EXPECT_EQ(a.addressMode, 1);
    // In the order of the addressTexts slots, not looked up by name. The loop runs to
    // ADDRESS_FIELD_COUNT, so a new address field needs an entry here or the loop reads past the
    // array.
    const char* texts[] = {"10.0.0.5", "255.255.0.0", "10.0.0.254", "10.0.0.53", "10.0.0.54", "10.0.0.9"};
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        EXPECT_EQ(a.addressTexts[k], texts[k]) << k;
    EXPECT_EQ(a.httpsEnabled, true);
    // Ports stay text at this stage, HTTP in slot 0 and HTTPS in slot 1. Their range is judged
    // when the requests are built: 65536 is refused by BuildChanges.
    EXPECT_EQ(a.portTexts[0], "8080");
    EXPECT_EQ(a.portTexts[1], "8443");
    const GivenSettings& b = lines[1].given;
    EXPECT_EQ(b.addressMode, 0);
    // Off is a given value, unlike an empty cell, which leaves the setting without one; the same
    // holds for dhcp and mode 0 above.
    EXPECT_EQ(b.httpsEnabled, false);
    // An empty cell gives no text at all rather than an empty text, so the device keeps its value
    // instead of having it blanked.
    for (const auto& text : b.addressTexts)
        EXPECT_FALSE(text);
    EXPECT_FALSE(b.portTexts[0] || b.portTexts[1]);
    EXPECT_EQ(lines[1].lineNumber, 3);
}

// Devices as a scan hears them.
DeviceRecord Device(const char* mac, const char* ip, uint8_t mode = 1)
{
    // Devices made here differ in MAC, address and mode alone; mode 1, a static address, is the
    // default.
    return SampleDevice(mac).ShownAddress(ip).OnTheTestLan().Master("10.9.0.10").Mode(mode).ProbeTarget(1);
}

// Tests use these by position, kFound[2] among them, so add new ones at the end. The second is on
// DHCP, for the rule that such a device keeps a leniently read address; the third has a letter in
// its MAC, which the case-insensitive lookup needs.
const std::vector<DeviceRecord> kFound = {Device("02:56:44:00:00:01", "10.9.0.101"),
                                          Device("02:56:44:00:00:02", "10.9.0.102", 0),
                                          Device("02:56:44:00:00:0C", "10.9.0.103")};

// An ASSERT cannot be used in a function that returns a value, so a plan that does not parse is
// reported here and the caller goes on with whatever lines were read.
std::vector<PlanLine> Plan(const std::string& text)
{
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParsePlan(text, lines, errors)) << (errors.empty() ? "" : errors.front());
    return lines;
}

// A pointer carries no array size, so the 20 is fixed here: use it for the address fields, which
// take 19 bytes of text. The login fields are read with their own sizeof instead.
std::string Field(const char* field) { return std::string(localtext::ReadField(field, 20)); }

// The test looks at `missing` first, then `refusal`, then `addresses`, so a case fills in just the
// one it is about.
struct BuildCase {
    const char* name;
    std::string plan;
    // The first address of a run handed out in plan order; without it each device keeps its own
    // address or takes the one on its line.
    std::optional<std::string> sequential;
    GivenSettings common;
    std::vector<std::string> addresses;   // the requests' addresses, when none is refused
    std::string refusal;                  // a piece of the first refusal
    std::size_t missing = 0;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

// Gives a netmask and leaves the other settings unset. The value of a ChangeField is also the slot
// in addressTexts.
GivenSettings Netmask(const char* mask)
{
    GivenSettings given;
    given.addressTexts[static_cast<std::size_t>(ChangeField::Netmask)] = mask;
    return given;
}

class BuildRequests : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildRequests, AsTheDialogWouldOrRefusesEveryDevice)
{
    const BuildCase& c = GetParam();
    // A value on the plan's line wins over the common one, and the common one over what the device
    // reported. That is why the overlong common netmask does no harm in the case whose line brings
    // 255.0.0.0.
    const ChangeBuild build = BuildChanges(Plan(c.plan), c.common, c.sequential, kFound, Login{"admin", "pw"});
    EXPECT_EQ(build.missing.size(), c.missing);
    // One unknown MAC holds back the whole plan: in the missing-device case the first device is
    // found, and still no request is made for it.
    if (c.missing) {
        EXPECT_TRUE(build.requests.empty());
        return;
    }
    if (!c.refusal.empty()) {
        // A refused request is kept, for the checks, with the fields refused marked.
        ASSERT_FALSE(build.refusals.empty());
        EXPECT_NE(build.refusals.front().find(c.refusal), std::string::npos) << build.refusals.front();
        // The two lists run in parallel, so the marks at an index belong to the request at the
        // same index.
        EXPECT_EQ(build.refusedFields.size(), build.requests.size());
        return;
    }
    // The streamed message is evaluated only if the check fails, and then there is a refusal for
    // front() to return.
    EXPECT_TRUE(build.refusals.empty()) << build.refusals.front();
    std::vector<std::string> addresses;
    for (const ChangeRequest& r : build.requests) {
        addresses.push_back(Field(r.settings.ipAddress));
        // The login is written into each request, not kept once for the plan.
        EXPECT_EQ(localtext::ReadField(r.settings.userId, sizeof r.settings.userId), "admin");
        EXPECT_EQ(localtext::ReadField(r.settings.password, sizeof r.settings.password), "pw");
    }
    EXPECT_EQ(addresses, c.addresses);
}

const std::string kThree = "mac\n02:56:44:00:00:01\n02:56:44:00:00:0C\n02:56:44:00:00:02\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, BuildRequests,
    testing::Values(
        BuildCase{"lines_keep_their_own_addresses", "mac,ip\n02:56:44:00:00:01,\n02:56:44:00:00:0C,10.9.0.7\n", {}, {},
                  {"10.9.0.101", "10.9.0.7"}, ""},
        BuildCase{"mac_in_other_case_is_found", "mac\n02:56:44:00:00:0c\n", {}, {}, {"10.9.0.103"}, ""},
        BuildCase{"sequential_in_plan_order", kThree, "10.9.0.200", {}, {"10.9.0.200", "10.9.0.201", "10.9.0.202"}, ""},
        BuildCase{"sequential_to_254_refused", kThree, "10.9.0.252", {}, {}, "Max IP Number Is 254"},
        BuildCase{"sequential_not_a_plain_address", kThree, "10.9.0.300", {}, {}, "Please Check IP Address"},
        BuildCase{"sequential_plan_with_settings_refused", "mac,ip\n02:56:44:00:00:01,10.0.0.1\n", "10.9.0.9", {}, {},
                  "MACs only"},
        BuildCase{"line_at_254_refused", "mac,ip\n02:56:44:00:00:01,10.9.0.20\n02:56:44:00:00:0C,10.9.0.254\n", {}, {},
                  {}, "02:56:44:00:00:0C: Please Check IP Address, Max IP Number Is 254"},
        BuildCase{"port_above_16_bits_refused", "mac,https_port\n02:56:44:00:00:01,65536\n", {}, {}, {},
                  "Https Port must be a number from 0 to 65535."},
        BuildCase{"address_text_wider_than_its_field", "mac\n02:56:44:00:00:01\n", {},
                  Netmask("255.255.255.255.255.0"), {}, "The Netmask text is too long"},
        BuildCase{"common_setting_line_overrides", "mac,netmask\n02:56:44:00:00:01,255.0.0.0\n", {},
                  Netmask("255.255.255.255.255.0"), {"10.9.0.101"}, ""},
        BuildCase{"dhcp_device_keeps_lenient_address", "mac,ip\n02:56:44:00:00:02,10.0.0.300\n", {}, {}, {"10.0.1.44"},
                  ""},
        BuildCase{"missing_device_sends_nothing", "mac\n02:56:44:00:00:01\n02:56:44:00:00:99\n", {}, {}, {}, "", 1}));
// clang-format on

// Every refusal of every line, not the first one only; the refused fields keep the device's
// values and are marked so that no check judges them again.
TEST(BuildRequests, EveryRefusalOfEveryLine)
{
    // The first line breaks three rules at once: a netmask of 21 characters and two ports above
    // 65535. The second has a mask with a gap in it, which BuildChanges lets through, and a good
    // port.
    const ChangeBuild build =
        BuildChanges(Plan("mac,netmask,http_port,https_port\n02:56:44:00:00:01,255.255.255.255.255.0,65536,70000\n"
                          "02:56:44:00:00:0C,255.0.255.0,8080,\n"),
                     {}, std::nullopt, kFound, Login{"u", "p"});
    // The whole list is compared, so the order counts too: netmask, HTTP port, HTTPS port.
    EXPECT_EQ(build.refusals,
              (std::vector<std::string>{
                  "02:56:44:00:00:01: The Netmask text is too long for the device: it may take at most 19 bytes, and "
                  "each character outside plain ASCII takes two to four.",
                  "02:56:44:00:00:01: Http Port must be a number from 0 to 65535.",
                  "02:56:44:00:00:01: Https Port must be a number from 0 to 65535."}));
    // The refused line still has its request, so two are expected; the checks below index both.
    ASSERT_EQ(build.requests.size(), 2u);
    // One set of bits per request: three for the first line, none for the second, whose odd mask
    // is not refused at this stage.
    EXPECT_EQ(
        build.refusedFields,
        (std::vector<FieldSet>{
            FieldBit(ChangeField::Netmask) | FieldBit(ChangeField::HttpPort) | FieldBit(ChangeField::HttpsPort), 0}));
    EXPECT_EQ(Field(build.requests[0].settings.netmask), "255.255.255.0");
    // 80 is the device's own port. 65536 cut to 16 bits would have left 0 here.
    EXPECT_EQ(build.requests[0].settings.httpPort, 80);
    EXPECT_EQ(Field(build.requests[1].settings.netmask), "255.0.255.0");   // for the checks to find
    // A refusal on one line does not stop the settings of another from being filled in.
    EXPECT_EQ(build.requests[1].settings.httpPort, 8080);
}

// Settings come from two sources here, the gateway from the plan's line and HTTPS with its port
// from the common settings; the rest has to stay as the device reported it.
TEST(BuildRequests, FieldsNotGivenKeepTheDevicesValues)
{
    GivenSettings common;
    common.httpsEnabled = true;
    common.portTexts[1] = "8443";
    const ChangeBuild build =
        BuildChanges(Plan("mac,gateway\n02:56:44:00:00:0C,10.9.0.1\n"), common, std::nullopt, kFound, Login{"u", "p"});
    ASSERT_EQ(build.requests.size(), 1u);
    // Starts as a copy of the record that was heard and changes just the given fields and the
    // login, so a change to some other field shows up in the comparison.
    DeviceRecord expected = kFound[2];
    localtext::WriteField(expected.gateway, sizeof expected.gateway, "10.9.0.1");
    localtext::WriteField(expected.userId, sizeof expected.userId, "u");
    localtext::WriteField(expected.password, sizeof expected.password, "p");
    expected.httpsEnabled = 1;
    expected.httpsPort = 8443;
    // Compares every byte, including padding and what follows the end of a text in its field, so
    // `expected` has to be written field by field with WriteField over the same record. A failure
    // does not say which field differs.
    EXPECT_EQ(std::memcmp(&build.requests[0].settings, &expected, sizeof expected), 0);
    // The request also carries the record as it was heard, which the new settings must not touch.
    EXPECT_EQ(std::memcmp(&build.requests[0].device, &kFound[2], sizeof expected), 0);
}

}   // namespace
