// The checks of a change plan: one table of settings and what each is found to be.

#include "LocalText.h"
#include "RecordFields.h"
#include "PlanChecks.h"
#include "FieldText.h"
#include "StringIds.h"
#include "Strings.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

DeviceRecord Device(int index)
{
    return SampleDevice("02:56:44:00:00:0" + std::to_string(index))
        .ShownAddress("10.9.0." + std::to_string(100 + index))
        .OnTheTestLan();
}

// What a request of the plan changes from its device's own settings.
struct Edit {
    std::string ip, netmask, gateway, dns1, master;
    int mode = 1;
    uint16_t httpPort = 80, httpsPort = 443;
};

ChangeRequest Request(int index, const Edit& e)
{
    ChangeRequest r{Device(index), Device(index)};
    if (!e.ip.empty())
        Put(r.settings.ipAddress, e.ip);
    if (!e.netmask.empty())
        Put(r.settings.netmask, e.netmask);
    if (!e.gateway.empty())
        Put(r.settings.gateway, e.gateway == "-" ? "" : e.gateway);
    if (!e.dns1.empty())
        Put(r.settings.dns1, e.dns1);
    if (!e.master.empty())
        Put(r.settings.masterAddress, e.master);
    r.settings.addressMode = static_cast<uint8_t>(e.mode);
    r.settings.httpPort = e.httpPort;
    r.settings.httpsPort = e.httpsPort;
    return r;
}

struct CheckCase {
    const char* name;
    std::vector<Edit> plan;   // device i gets plan[i]
    std::vector<KeptAddress> kept;
    std::vector<PlanFault> faults;   // in order
    std::u16string first;            // the first finding's sentence; empty: not compared
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class PlanCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PlanCheck, FindsWhatIsWrong)
{
    const CheckCase& c = GetParam();
    ChangePlan plan;
    for (std::size_t i = 0; i < c.plan.size(); ++i)
        plan.push_back(Request(static_cast<int>(i + 1), c.plan[i]));
    const std::vector<PlanFinding> findings = CheckPlan(plan, c.kept);
    std::vector<PlanFault> faults;
    for (const PlanFinding& f : findings)
        faults.push_back(f.fault);
    EXPECT_EQ(faults, c.faults);
    if (!c.first.empty() && !findings.empty()) {
        EXPECT_EQ(findings.front().message, c.first);
    }
}

using F = PlanFault;
const std::vector<KeptAddress> kOther = {{0x0A090007, u"02:56:44:00:00:99"}};   // 10.9.0.7

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PlanCheck,
    testing::Values(
        CheckCase{"own_settings_pass", {{}, {}}, {}, {}, u""},
        CheckCase{"netmask_with_gaps", {{.netmask = "255.0.255.0"}}, {}, {F::Invalid},
                  u"02:56:44:00:00:01: the Netmask 255.0.255.0 is not a netmask: its ones must come first and without "
                  u"gaps, as in 255.255.255.0."},
        CheckCase{"netmask_zero", {{.netmask = "0.0.0.0"}}, {}, {F::Invalid}, u""},
        CheckCase{"netmask_not_dotted", {{.netmask = "255.255.255"}}, {}, {F::Invalid},
                  u"02:56:44:00:00:01: the Netmask \u201c255.255.255\u201d is not a dotted IPv4 address such as "
                  u"192.168.0.10."},
        CheckCase{"dns_not_dotted", {{.dns1 = "dns.example"}}, {}, {F::Invalid}, u""},
        CheckCase{"master_with_leading_zero", {{.master = "10.9.0.010"}}, {}, {F::Invalid}, u""},
        CheckCase{"no_gateway_is_none", {{.gateway = "-"}, {.gateway = "0.0.0.0"}}, {}, {}, u""},
        CheckCase{"http_port_0", {{.httpPort = 0}}, {}, {F::Invalid},
                  u"02:56:44:00:00:01: the Http Port must be a number from 1 to 65535, not 0."},
        CheckCase{"https_port_0_in_dhcp_too", {{.mode = 0, .httpsPort = 0}}, {}, {F::Invalid}, u""},
        CheckCase{"dhcp_reads_no_address", {{.ip = "10.9.0.0", .netmask = "255.0.255.0", .mode = 0}}, {}, {}, u""},
        CheckCase{"network_address", {{.ip = "10.9.0.0"}}, {}, {F::Invalid},
                  u"02:56:44:00:00:01: the IP Address 10.9.0.0 is the network address of its subnet 10.9.0.0/24, "
                  u"not a device's."},
        CheckCase{"broadcast_address", {{.ip = "10.9.0.255"}}, {}, {F::Invalid}, u""},
        CheckCase{"point_to_point_mask_has_no_broadcast", {{.ip = "10.9.0.255", .netmask = "255.255.255.254",
                                                            .gateway = "-"}}, {}, {}, u""},
        CheckCase{"gateway_outside", {{.ip = "192.168.0.20"}}, {}, {F::GatewayOutside},
                  u"02:56:44:00:00:01: the Gateway 10.9.0.254 is outside the subnet 192.168.0.0/24 of the new "
                  u"address 192.168.0.20."},
        CheckCase{"two_get_one_address", {{.ip = "10.9.0.50"}, {.ip = "10.9.0.50"}, {.ip = "10.9.0.51"}}, {},
                  {F::SameAddress}, u"2 devices would all get 10.9.0.50."},
        CheckCase{"dhcp_devices_share_nothing", {{.ip = "10.9.0.50", .mode = 0}, {.ip = "10.9.0.50", .mode = 0}}, {},
                  {}, u""},
        CheckCase{"address_held_outside_the_change", {{.ip = "10.9.0.7"}}, kOther, {F::AddressHeld},
                  u"02:56:44:00:00:01: the new address 10.9.0.7 is held by the listed device 02:56:44:00:00:99, "
                  u"which this change leaves alone."},
        // Every finding at once: a device's invalid settings each, and its valid address
        // still compared with the others'.
        CheckCase{"invalid_come_first_and_the_address_is_still_compared",
                  {{.ip = "10.9.0.7", .netmask = "255.0.255.0"}, {.ip = "192.168.0.9"}}, kOther,
                  {F::Invalid, F::GatewayOutside, F::AddressHeld}, u""},
        CheckCase{"every_invalid_field_of_a_device",
                  {{.netmask = "255.0.255.0", .gateway = "10.9.0", .dns1 = "x", .master = "1.2.3.4.5",
                    .httpPort = 0, .httpsPort = 0}},
                  {}, {F::Invalid, F::Invalid, F::Invalid, F::Invalid, F::Invalid, F::Invalid},
                  u"02:56:44:00:00:01: the Gateway \u201c10.9.0\u201d is not a dotted IPv4 address such as "
                  u"192.168.0.10."},
        CheckCase{"four_faults_of_four_devices",
                  {{.ip = "10.9.0.255"}, {.httpPort = 0}, {.ip = "10.8.0.5"}, {.netmask = "255.0.255.0"}}, {},
                  {F::Invalid, F::Invalid, F::Invalid, F::GatewayOutside}, u""}));
// clang-format on

// The fields named in each finding, in order.
std::vector<std::optional<ChangeField>> FieldsOf(const std::vector<PlanFinding>& findings)
{
    std::vector<std::optional<ChangeField>> fields;
    for (const PlanFinding& f : findings)
        fields.push_back(f.field);
    return fields;
}

TEST(PlanCheck, EveryFaultOfADevice)
{
    const ChangePlan plan = {Request(
        1, {.ip = "10.9.0.0", .gateway = "x", .dns1 = "10.9.0.053", .master = "?", .httpPort = 0, .httpsPort = 0})};
    using CF = ChangeField;
    EXPECT_EQ(FieldsOf(CheckPlan(plan, {})),
              (std::vector<std::optional<ChangeField>>{CF::Gateway, CF::Dns1, CF::Master, CF::Ip, CF::HttpPort,
                                                       CF::HttpsPort}));
}

// A port is judged where the change sets it: a device that announced 0 (a DHCP device
// with HTTPS off) and keeps it passes; a 0 given is refused, also to a device that has 0.
TEST(PlanCheck, PortZeroOnlyWhereTheChangeSetsIt)
{
    ChangeRequest kept = Request(1, {.mode = 0});
    kept.device.httpsPort = 0;
    kept.settings.httpsPort = 0;
    ChangeRequest given = Request(2, {.mode = 0, .httpsPort = 0});
    ChangeRequest givenAgain = kept;
    Put(givenAgain.device.mac, "02:56:44:00:00:03");
    PlanSite site;
    site.kept = {FieldBit(ChangeField::HttpsPort), 0, 0};
    const std::vector<PlanFinding> findings = CheckPlan({kept, given, givenAgain}, {}, site);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].mac, "02:56:44:00:00:02");
    EXPECT_EQ(findings[0].field, ChangeField::HttpsPort);
    EXPECT_EQ(findings[1].mac, "02:56:44:00:00:03");
}

// What a device keeps is not judged, but a field the change sets is compared with it: a
// gateway given outside the kept subnet, and an address given that a device of the change
// keeps.
TEST(PlanCheck, KeptFieldsAreComparedNotJudged)
{
    ChangeRequest keeps = Request(1, {.ip = "10.9.0.50", .netmask = "255.0.255.0", .gateway = "10.9.1.1"});
    keeps.device = keeps.settings;   // as it announced them
    ChangeRequest moves = Request(2, {.ip = "10.9.0.50", .gateway = "10.9.1.1"});
    const FieldSet all = (1u << 8) - 1;
    PlanSite site;
    site.kept = {all, all & ~(FieldBit(ChangeField::Ip) | FieldBit(ChangeField::Gateway))};
    const std::vector<PlanFinding> findings = CheckPlan({keeps, moves}, {}, site);
    std::vector<std::pair<PlanFault, std::string>> seen;
    for (const PlanFinding& f : findings)
        seen.emplace_back(f.fault, f.mac);
    EXPECT_EQ(seen, (std::vector<std::pair<PlanFault, std::string>>{{PlanFault::GatewayOutside, "02:56:44:00:00:02"},
                                                                    {PlanFault::AddressHeld, "02:56:44:00:00:02"}}));
}

// The PC's own address is refused for any device, naming the interface; the address then
// takes no further part (no second finding that it is shared or held).
TEST(PlanCheck, ThePcsOwnAddressIsRefusedNamingTheInterface)
{
    const std::optional<OwnAddress> own = OwnAddressOf(u"10.9.0.1", u"veth-pc ( 10.9.0.1 ) ");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->address, 0x0A090001u);
    EXPECT_EQ(own->interfaceName, u"veth-pc");
    const ChangePlan plan = {Request(1, {.ip = "10.9.0.1"}), Request(2, {.ip = "10.9.0.1"}),
                             Request(3, {.ip = "10.9.0.2", .mode = 0}), Request(4, {.ip = "10.9.0.3"})};
    const std::vector<PlanFinding> findings = CheckPlan(plan, {{0x0A090001, u"AA"}}, {own, {}});
    std::vector<PlanFault> faults;
    for (const PlanFinding& f : findings)
        faults.push_back(f.fault);
    EXPECT_EQ(faults, (std::vector<PlanFault>{PlanFault::OwnAddress, PlanFault::OwnAddress}));
    EXPECT_EQ(findings[0].message, FormatString(IDS_OWN_ADDRESS, {u"02:56:44:00:00:01", u"10.9.0.1", u"veth-pc"}));
    EXPECT_EQ(FormatString(IDS_OWN_ADDRESS, Language::English, {u"m", u"a", u"i"}),
              u"m: the new address a is this PC's own address on i.");
    EXPECT_TRUE(IsRefusal(PlanFault::OwnAddress));
    EXPECT_FALSE(OwnAddressOf(u"", u"lo ( ) "));
}

// The fields an entry refused already (too long, out of range) are not judged again, and a
// refused address is compared with no other.
TEST(PlanCheck, FieldsRefusedBeforeAreNotJudgedAgain)
{
    const ChangePlan plan = {Request(1, {.ip = "10.9.0.7", .netmask = "255.255.255.255.0", .httpPort = 0}),
                             Request(2, {.ip = "10.9.0.7", .netmask = "255.0.255.0"})};
    PlanSite site;
    site.refused = {FieldBit(ChangeField::Ip) | FieldBit(ChangeField::Netmask) | FieldBit(ChangeField::HttpPort)};
    const std::vector<PlanFinding> findings = CheckPlan(plan, kOther, site);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].mac, "02:56:44:00:00:02");
    EXPECT_EQ(findings[0].field, ChangeField::Netmask);
    EXPECT_EQ(findings[1].fault, PlanFault::AddressHeld);   // only device 2's: no shared address
    EXPECT_EQ(findings[1].mac, "02:56:44:00:00:02");
}

TEST(ListedLines, TenLinesThenHowManyMore)
{
    std::vector<std::u16string> lines;
    EXPECT_EQ(ListedLines(lines), u"");
    for (int i = 1; i <= 10; ++i)
        lines.push_back(u"line " + DecimalText(i));
    const std::u16string ten = ListedLines(lines);
    EXPECT_EQ(ten.substr(0, 14), u"line 1\nline 2\n");
    EXPECT_TRUE(ten.ends_with(u"\nline 10")) << std::string(ten.begin(), ten.end());
    lines.push_back(u"line 11");
    lines.push_back(u"line 12");
    EXPECT_EQ(ListedLines(lines), ten + FormatString(IDS_LINES_MORE, {u"2"}));
    EXPECT_EQ(FormatString(IDS_LINES_MORE, Language::English, {u"2"}), u"\nand 2 more");
}

}   // namespace
