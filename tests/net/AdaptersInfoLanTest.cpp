// The real adapter reading on Windows (GetAdaptersInfo, under Wine), on the pc side of
// the private test LAN: lan0 has the default route, aux0 has none. Wine lists the
// namespace's links with their Linux names as descriptions.
//
// VANTREL_EXPECT_SECOND_IP: this run's LAN was made with a second address on lan0.
// VANTREL_NET_PRIVATE_LAN=1: this run owns its LAN and may change it (LanLinkStates).

#include "InterfaceList.h"
#include "InterfaceRows.h"
#include "LinuxProgram.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

const AdapterInfo* Described(const std::vector<AdapterInfo>& adapters, const std::string& description)
{
    for (const AdapterInfo& a : adapters)
        if (a.description == description)
            return &a;
    return nullptr;
}

std::string UpperMac(std::string mac)
{
    for (char& c : mac)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return mac;
}

// The record the rules make of `adapter`'s address `ip`. Index, system name and DHCP
// flag are the system's own (under Wine the DHCP flag is set for static addresses too),
// the rest is what the LAN was built with.
Row Record(const AdapterInfo& adapter, const std::string& mac, const std::string& ip, const std::string& gateway)
{
    return {adapter.index,       adapter.name,  adapter.description + " ( " + ip + " ) ",
            adapter.dhcpEnabled, UpperMac(mac), ip,
            "255.255.255.0",     gateway,       adapter.dhcpEnabled ? adapter.firstDhcpServer : ""};
}

TEST(LanInterfaces, LinksWithADefaultRouteComeFirstThenTheOthers)
{
    REQUIRE_TEST_LAN();
    std::string second = Env("VANTREL_EXPECT_SECOND_IP");
    if (!second.empty())
        ASSERT_EQ(TestLan().secondIp, second) << "this run's LAN lacks the second address";
    else
        second = TestLan().secondIp;

    const auto adapters = ReadSystemAdapters();
    ASSERT_TRUE(adapters);
    const AdapterInfo* lan = Described(*adapters, TestLan().pcIf);
    ASSERT_NE(lan, nullptr);
    EXPECT_GT(lan->index, 0);
    EXPECT_FALSE(lan->name.empty());
    EXPECT_EQ(lan->firstGateway, "10.9.0.254");

    const AdapterInfo* aux = Described(*adapters, TestLan().auxIf);
    ASSERT_NE(aux, nullptr);
    InterfaceList list;
    ASSERT_EQ(list.Enumerate(), 1);
    std::vector<Row> expected = {Record(*lan, TestLan().pcMac, TestLan().pcIp, "10.9.0.254")};
    if (!second.empty())
        expected.push_back(Record(*lan, TestLan().pcMac, second, "10.9.0.254"));
    // The link without a gateway after it: an isolated device switch on a second cable.
    expected.push_back(Record(*aux, "02:56:54:00:00:02", TestLan().auxIp, "0.0.0.0"));
    EXPECT_EQ(Rows(list), expected);

    EXPECT_EQ(aux->firstGateway, "0.0.0.0");
    ASSERT_EQ(aux->addresses.size(), 1u);
    EXPECT_EQ(aux->addresses[0].address, TestLan().auxIp);
    EXPECT_EQ(aux->addresses[0].netmask, "255.255.255.0");
}

// Changes aux0 of a LAN that belongs to this run alone: a second address and a default
// route of its own make it offered, each address with the route's gateway. (A link taken
// down keeps its addresses under Wine, unlike Windows, so that is not tried here.)
TEST(LanLinkStates, AddressAndGatewayOnTheOtherLink)
{
    REQUIRE_TEST_LAN();
    if (Env("VANTREL_NET_PRIVATE_LAN") != "1")
        GTEST_SKIP() << "changes the LAN; runs only in a LAN of its own";
    ASSERT_EQ(TestLan().auxIf, "aux0");
    ASSERT_EQ(TestLan().auxIp, "10.8.0.1");

    const std::vector<std::vector<std::string>> commands = {
        {"ip", "addr", "add", "10.8.0.7/24", "dev", "aux0"},
        {"ip", "route", "add", "default", "via", "10.8.0.254", "dev", "aux0", "metric", "50"},
    };
    for (const auto& command : commands) {
        LinuxProgram ip;
        std::string error;
        ASSERT_TRUE(ip.Start(command, error)) << error;
        EXPECT_EQ(ip.Wait(std::chrono::seconds(10)), 0) << command[1];
    }

    const auto adapters = ReadSystemAdapters();
    ASSERT_TRUE(adapters);
    const AdapterInfo* lan = Described(*adapters, "lan0");
    const AdapterInfo* aux = Described(*adapters, "aux0");
    ASSERT_NE(lan, nullptr);
    ASSERT_NE(aux, nullptr);
    const std::string auxMac = "02:56:54:00:00:02";
    InterfaceList list;
    ASSERT_EQ(list.Enumerate(), 1);
    const std::vector<Row> expected = {Record(*lan, TestLan().pcMac, TestLan().pcIp, "10.9.0.254"),
                                       Record(*aux, auxMac, "10.8.0.1", "10.8.0.254"),
                                       Record(*aux, auxMac, "10.8.0.7", "10.8.0.254")};
    EXPECT_EQ(Rows(list), expected);
}

}   // namespace
