// The rules that turn an adapter list into interface records, on made-up lists.

#include "InterfaceList.h"
#include "InterfaceRows.h"
#include "LocalText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

AdapterInfo Adapter(int32_t index, std::string name, std::vector<AdapterAddress> addresses, std::string gateway,
                    int32_t dhcp = 0, std::string dhcpServer = "")
{
    AdapterInfo a;
    a.index = index;
    a.name = name;
    a.description = std::move(name);
    const uint8_t mac[6] = {0x02, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(index)};
    std::copy(mac, mac + 6, a.hardwareAddress);
    a.addresses = std::move(addresses);
    a.firstGateway = std::move(gateway);
    a.dhcpEnabled = dhcp;
    a.firstDhcpServer = std::move(dhcpServer);
    return a;
}

struct Case {
    const char* name;
    std::vector<AdapterInfo> adapters;
    std::vector<Row> expected;
    std::vector<bool> withGateway = {};   // HasGateway of each record; empty: every one has
};

// The case's name in test listings instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> Cases()
{
    std::vector<Case> cases;

    cases.push_back(
        {"TwoAddressesOnOneAdapterInOrder",
         {Adapter(2, "eth0", {{"192.168.1.20", "255.255.255.0"}, {"10.1.2.3", "255.0.0.0"}}, "192.168.1.1")},
         {{2, "eth0", "eth0 ( 192.168.1.20 ) ", 0, "02:00:00:00:00:02", "192.168.1.20", "255.255.255.0", "192.168.1.1",
           ""},
          {2, "eth0", "eth0 ( 10.1.2.3 ) ", 0, "02:00:00:00:00:02", "10.1.2.3", "255.0.0.0", "192.168.1.1", ""}}});

    // A laptop on Wi-Fi with a cable to an isolated device switch: the cable is offered
    // too, after the links with a gateway.
    cases.push_back(
        {"LinksWithoutGatewayComeAfterThoseWithOne",
         {Adapter(1, "lo", {{"127.0.0.1", "255.0.0.0"}}, "0.0.0.0"),
          Adapter(3, "aux0", {{"10.8.0.1", "255.255.255.0"}, {"10.8.1.1", "255.255.255.0"}}, "0.0.0.0"),
          Adapter(4, "lan0", {{"10.9.0.1", "255.255.255.0"}}, "10.9.0.254")},
         {{4, "lan0", "lan0 ( 10.9.0.1 ) ", 0, "02:00:00:00:00:04", "10.9.0.1", "255.255.255.0", "10.9.0.254", ""},
          {3, "aux0", "aux0 ( 10.8.0.1 ) ", 0, "02:00:00:00:00:03", "10.8.0.1", "255.255.255.0", "0.0.0.0", ""},
          {3, "aux0", "aux0 ( 10.8.1.1 ) ", 0, "02:00:00:00:00:03", "10.8.1.1", "255.255.255.0", "0.0.0.0", ""}},
         {true, false, false}});

    // An isolated device switch: no link has a gateway. Those with an address are offered
    // then, loopback never.
    cases.push_back(
        {"NoGatewayAnywhereOffersTheLinksWithoutOne",
         {Adapter(1, "lo", {{"127.0.0.1", "255.0.0.0"}}, "0.0.0.0"),
          Adapter(3, "aux0", {{"0.0.0.0", "0.0.0.0"}, {"10.8.0.1", "255.255.255.0"}}, "0.0.0.0")},
         {{3, "aux0", "aux0 ( 10.8.0.1 ) ", 0, "02:00:00:00:00:03", "10.8.0.1", "255.255.255.0", "0.0.0.0", ""}},
         {false}});

    cases.push_back({"OnlyLoopbackOffersNothing", {Adapter(1, "lo", {{"127.0.0.1", "255.0.0.0"}}, "0.0.0.0")}, {}});

    cases.push_back(
        {"EmptyGatewayDoesNotExclude",
         {Adapter(5, "eth1", {{"172.16.0.9", "255.255.0.0"}}, "")},
         {{5, "eth1", "eth1 ( 172.16.0.9 ) ", 0, "02:00:00:00:00:05", "172.16.0.9", "255.255.0.0", "", ""}}});

    cases.push_back(
        {"UnassignedAddressIsSkippedOthersStay",
         {Adapter(6, "eth2", {{"0.0.0.0", "0.0.0.0"}, {"10.0.0.5", "255.255.255.0"}}, "10.0.0.1")},
         {{6, "eth2", "eth2 ( 10.0.0.5 ) ", 0, "02:00:00:00:00:06", "10.0.0.5", "255.255.255.0", "10.0.0.1", ""}}});

    {
        // Description and name differ here, so the label shows which one it uses.
        AdapterInfo lan = Adapter(7, "{4D36E972}", {{"10.0.0.2", "255.255.255.0"}}, "10.0.0.1");
        lan.description = "LAN";
        const uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
        std::copy(mac, mac + 6, lan.hardwareAddress);
        cases.push_back({"LabelSpacingAndUpperCaseMac",
                         {lan},
                         {{7, "{4D36E972}", "LAN ( 10.0.0.2 ) ", 0, "00:1A:2B:3C:4D:5E", "10.0.0.2", "255.255.255.0",
                           "10.0.0.1", ""}}});
    }

    cases.push_back(
        {"DhcpServerOnlyWithDhcp",
         {Adapter(8, "static0", {{"10.0.1.2", "255.255.255.0"}}, "10.0.1.1", 0, "10.0.1.1"),
          Adapter(9, "leased0", {{"10.0.2.2", "255.255.255.0"}}, "10.0.2.1", 1, "10.0.2.53")},
         {{8, "static0", "static0 ( 10.0.1.2 ) ", 0, "02:00:00:00:00:08", "10.0.1.2", "255.255.255.0", "10.0.1.1", ""},
          {9, "leased0", "leased0 ( 10.0.2.2 ) ", 1, "02:00:00:00:00:09", "10.0.2.2", "255.255.255.0", "10.0.2.1",
           "10.0.2.53"}}});

    cases.push_back({"NoAdapters", {}, {}});

    {
        // Texts that do not convert are stored empty; the rest of the record stays. (These
        // bytes are no text in UTF-8, nor in code page 949; a single-byte code page has
        // no such bytes.)
        AdapterInfo odd = Adapter(10, "x", {{"10.0.3.2", "255.255.255.0"}}, "10.0.3.1");
        odd.name = "bad\xC3";
        odd.description = "\xFF\xFE";
        cases.push_back(
            {"UnconvertibleTextsStoredEmpty",
             {odd},
             {{10, "", " ( 10.0.3.2 ) ", 0, "02:00:00:00:00:0A", "10.0.3.2", "255.255.255.0", "10.0.3.1", ""}}});
    }
    {
        // Texts too long for their fields keep what fits with the NUL: 1023 and 511 units.
        AdapterInfo wide = Adapter(11, std::string(2000, 'n'), {{"10.0.4.2", "255.255.255.0"}}, "10.0.4.1");
        wide.description = std::string(600, 'd');
        cases.push_back({"LongTextsCutToTheirFields",
                         {wide},
                         {{11, std::string(1023, 'n'), std::string(511, 'd'), 0, "02:00:00:00:00:0B", "10.0.4.2",
                           "255.255.255.0", "10.0.4.1", ""}}});
    }
    const std::u16string emoji = u"\U0001F600";   // two UTF-16 units
    std::u16string emojiBack;
    if (localtext::FromLocal8(localtext::ToLocal8(emoji), emojiBack) && emojiBack == emoji) {
        // A character outside the basic plane whose second half would not fit the label is
        // dropped whole. (UTF-8 has such characters; no ANSI code page has any.)
        AdapterInfo wide = Adapter(12, "wide", {{"10.0.5.2", "255.255.255.0"}}, "10.0.5.1");
        wide.description = std::string(510, 'd') + localtext::ToLocal8(emoji);
        cases.push_back({"CharacterOutsideTheBasicPlaneNotSplit",
                         {wide},
                         {{12, "wide", std::string(510, 'd'), 0, "02:00:00:00:00:0C", "10.0.5.2", "255.255.255.0",
                           "10.0.5.1", ""}}});
    }
    return cases;
}

class EnumerateRules : public ::testing::TestWithParam<Case> {};

TEST_P(EnumerateRules, OneRecordPerQualifyingAddressInOrder)
{
    const Case& c = GetParam();
    InterfaceList list;
    ASSERT_EQ(list.Enumerate([&] { return std::optional(c.adapters); }), 1);
    EXPECT_EQ(Rows(list), c.expected);
    std::vector<bool> withGateway;
    for (std::size_t i = 0; i < list.size(); ++i)
        withGateway.push_back(list.HasGateway(i));
    EXPECT_EQ(withGateway, c.withGateway.empty() ? std::vector<bool>(list.size(), true) : c.withGateway);
}

INSTANTIATE_TEST_SUITE_P(Lists, EnumerateRules, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterfaceList, RepeatedEnumerateKeepsExactlyOneSet)
{
    const std::vector<AdapterInfo> adapters = {
        Adapter(2, "eth0", {{"192.168.1.20", "255.255.255.0"}, {"10.1.2.3", "255.0.0.0"}}, "192.168.1.1"),
        Adapter(3, "eth1", {{"10.9.0.1", "255.255.255.0"}}, "10.9.0.254")};
    InterfaceList list;
    ASSERT_EQ(list.Enumerate([&] { return std::optional(adapters); }), 1);
    const std::vector<Row> first = Rows(list);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(list.Enumerate([&] { return std::optional(adapters); }), 1);
    EXPECT_EQ(Rows(list), first);
}

TEST(InterfaceList, FailureToReadTheAdaptersGivesZeroAndAnEmptyList)
{
    const std::vector<AdapterInfo> adapters = {Adapter(2, "eth0", {{"10.0.0.2", "255.255.255.0"}}, "10.0.0.1")};
    InterfaceList list;
    ASSERT_EQ(list.Enumerate([&] { return std::optional(adapters); }), 1);
    ASSERT_EQ(list.size(), 1u);

    EXPECT_EQ(list.Enumerate([] { return std::optional<std::vector<AdapterInfo>>(); }), 0);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.Enumerate(InterfaceList::AdapterSource()), 0);
    EXPECT_EQ(list.size(), 0u);
}

}   // namespace
