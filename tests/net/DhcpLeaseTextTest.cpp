// Finding the DHCP server in the lease data of the Linux network daemons.

#include "DhcpLeaseText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Each case pairs one lease text with the server address expected from it. Server() sends the text
// to the parser for its source, and the single parameterized test compares the two strings. The
// dotted-quad check that decides what counts as an address is also tested directly, without any
// lease text around it.
enum class Source { Networkd, NetworkManager, Dhclient };

struct Case {
    const char* name;
    Source source;
    std::string text;
    // Empty means that no server may be reported, which is also how the parsers answer for missing
    // or malformed data.
    std::string expected;
};

// The case's name in test listings instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Only the dhclient parser takes an interface name, fixed here to eth0, so dhclient texts must
// name eth0 for a lease to count.
std::string Server(const Case& c)
{
    switch (c.source) {
    case Source::Networkd: return dhcplease::ServerFromNetworkdLease(c.text);
    case Source::NetworkManager: return dhcplease::ServerFromNetworkManagerState(c.text);
    case Source::Dhclient: return dhcplease::ServerFromDhclientLeases(c.text, "eth0");
    }
    return {};
}

const std::string kDhclient = "lease {\n"
                              "  interface \"eth0\";\n"
                              "  fixed-address 192.168.1.50;\n"
                              "  option dhcp-server-identifier 192.168.1.1;\n"
                              "}\n"
                              "lease {\n"
                              "  interface \"eth1\";\n"
                              "  option dhcp-server-identifier 172.16.0.1;\n"
                              "}\n"
                              "lease {\n"
                              "  interface \"eth0\";\n"
                              "  option subnet-mask 255.255.255.0;\n"
                              "  option dhcp-server-identifier 192.168.1.254;\n"
                              "  renew 4 2024/05/02 10:00:00;\n"
                              "}\n";

class LeaseServer : public ::testing::TestWithParam<Case> {};

TEST_P(LeaseServer, Found) { EXPECT_EQ(Server(GetParam()), GetParam().expected); }

// The first text ends its server line with \r\n, so the carriage return must not end up in the
// result. NEXT_SERVER must not pass for SERVER_ADDRESS, and trailing text after an address rejects
// the whole value instead of being cut off. A dhclient lease without its closing brace does not
// count. Case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeaseServer,
    ::testing::Values(
        Case{"NetworkdServerAddress", Source::Networkd,
             "# This is private data. Do not parse.\nADDRESS=10.0.0.7\nSERVER_ADDRESS=10.0.0.1\r\nROUTER=10.0.0.254\n",
             "10.0.0.1"},
        Case{"NetworkdNoServer", Source::Networkd, "ADDRESS=10.0.0.7\nNEXT_SERVER=10.0.0.9\n", ""},
        Case{"NetworkdGarbageIsNotAnAddress", Source::Networkd, "SERVER_ADDRESS=10.0.0.1; rm -rf /\n", ""},
        Case{"NetworkManagerDhcp4Group", Source::NetworkManager,
             "[device]\nmanaged=true\n\n[dhcp4]\ndhcp_lease_time=3600\ndhcp_server_identifier=10.77.0.1\n",
             "10.77.0.1"},
        Case{"NetworkManagerPrefixedKey", Source::NetworkManager, "[dhcp4]\ndhcp4.dhcp_server_identifier=10.77.0.2\n",
             "10.77.0.2"},
        Case{"NetworkManagerKeyOutsideDhcp4Ignored", Source::NetworkManager,
             "[device]\ndhcp_server_identifier=10.77.0.3\n[dhcp6]\ndhcp_server_identifier=10.77.0.4\n", ""},
        Case{"DhclientNewestLeaseOfTheInterface", Source::Dhclient, kDhclient, "192.168.1.254"},
        Case{"DhclientOtherInterfaceOnly", Source::Dhclient,
             "lease {\n interface \"eth1\";\n option dhcp-server-identifier 172.16.0.1;\n}\n", ""},
        Case{"DhclientUnfinishedLeaseIgnored", Source::Dhclient,
             "lease {\n interface \"eth0\";\n option dhcp-server-identifier 10.1.1.1;\n", ""},
        Case{"Empty", Source::Networkd, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DottedQuad, AcceptsOnlyFourNumbersUpTo255)
{
    for (const char* good : {"0.0.0.0", "10.9.0.254", "255.255.255.255"})
        EXPECT_TRUE(dhcplease::IsDottedQuad(good)) << good;
    // 1.2.3.0004 fails although its last number is only 4, so the length of a number matters as
    // well as its value. Leading blanks and trailing characters fail too, as the whole string must
    // match.
    for (const char* bad : {"", "10.9.0", "10.9.0.256", "10.9.0.1.", "10.9..1", "1.2.3.4.5", "a.b.c.d", "1.2.3.0004",
                            " 1.2.3.4", "1.2.3.4x"})
        EXPECT_FALSE(dhcplease::IsDottedQuad(bad)) << bad;
}

}   // namespace
