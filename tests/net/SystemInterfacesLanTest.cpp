// The real adapter reading, on the pc side of the private test LAN: lan0 has the
// default route, aux0 has none, lo is up.
//
// VANTREL_EXPECT_SECOND_IP: this run's LAN was made with a second address on lan0.
// VANTREL_NET_PRIVATE_LAN=1: this run owns its LAN and may change it (LanLinkStates).

#include "InterfaceList.h"
#include "InterfaceRows.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

int32_t Index(const std::string& name) { return static_cast<int32_t>(::if_nametoindex(name.c_str())); }

// What lan0 offers as a record for `ip`; its default route goes via 10.9.0.254.
Row Lan0Row(const std::string& ip)
{
    const TestLanEnv& lan = TestLan();
    std::string mac = lan.pcMac;
    for (char& c : mac)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {Index(lan.pcIf), lan.pcIf, lan.pcIf + " ( " + ip + " ) ", 0, mac, ip, lan.pcMask, "10.9.0.254", ""};
}

const AdapterInfo* Find(const std::vector<AdapterInfo>& adapters, const std::string& name)
{
    for (const AdapterInfo& a : adapters)
        if (a.name == name)
            return &a;
    return nullptr;
}

TEST(LanInterfaces, LinksWithADefaultRouteComeFirstThenTheOthers)
{
    REQUIRE_TEST_LAN();
    std::string second = Env("VANTREL_EXPECT_SECOND_IP");
    if (!second.empty())
        ASSERT_EQ(TestLan().secondIp, second) << "this run's LAN lacks the second address";
    else
        second = TestLan().secondIp;

    InterfaceList list;
    ASSERT_EQ(list.Enumerate(), 1);
    std::vector<Row> expected = {Lan0Row(TestLan().pcIp)};
    if (!second.empty())
        expected.push_back(Lan0Row(second));
    // aux0, without a gateway, as a cable to an isolated device switch; loopback never.
    expected.push_back({Index(TestLan().auxIf), TestLan().auxIf, TestLan().auxIf + " ( " + TestLan().auxIp + " ) ", 0,
                        "02:56:54:00:00:02", TestLan().auxIp, "255.255.255.0", "0.0.0.0", ""});
    EXPECT_EQ(Rows(list), expected);

    const auto adapters = ReadSystemAdapters();
    ASSERT_TRUE(adapters);
    const AdapterInfo* aux = Find(*adapters, TestLan().auxIf);
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->firstGateway, "0.0.0.0");
    ASSERT_EQ(aux->addresses.size(), 1u);
    EXPECT_EQ(aux->addresses[0].address, TestLan().auxIp);
    const AdapterInfo* lo = Find(*adapters, "lo");
    ASSERT_NE(lo, nullptr);
    EXPECT_EQ(lo->firstGateway, "0.0.0.0");
}

int Shell(const char* command) { return std::system(command); }

// Changes aux0 of a LAN that belongs to this run alone: a leased address with a lease
// file, a default route of its own, then the link taken down.
TEST(LanLinkStates, LeaseGatewayAndDownLink)
{
    REQUIRE_TEST_LAN();
    if (Env("VANTREL_NET_PRIVATE_LAN") != "1")
        GTEST_SKIP() << "changes the LAN; runs only in a LAN of its own";
    ASSERT_EQ(TestLan().auxIf, "aux0");
    ASSERT_EQ(TestLan().auxIp, "10.8.0.1");

    // The lease file goes to a private /run, so the machine's own stays untouched.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    ASSERT_EQ(::mount("vantrel-run", "/run", "tmpfs", 0, "mode=0755"), 0);
    for (const char* dir : {"/run/systemd", "/run/systemd/netif", "/run/systemd/netif/leases"})
        ASSERT_EQ(::mkdir(dir, 0755), 0) << dir;
    std::ofstream("/run/systemd/netif/leases/" + std::to_string(Index("aux0")))
        << "ADDRESS=10.8.0.7\nSERVER_ADDRESS=10.8.0.2\n";

    ASSERT_EQ(Shell("ip addr add 10.8.0.7/24 dev aux0 valid_lft 3600 preferred_lft 3600"), 0);
    ASSERT_EQ(Shell("ip route add default via 10.8.0.254 dev aux0 metric 50"), 0);

    InterfaceList list;
    ASSERT_EQ(list.Enumerate(), 1);
    const int32_t aux = Index("aux0");
    const std::string mac = "02:56:54:00:00:02";
    std::vector<Row> expected = {
        Lan0Row(TestLan().pcIp),
        {aux, "aux0", "aux0 ( 10.8.0.1 ) ", 1, mac, "10.8.0.1", "255.255.255.0", "10.8.0.254", "10.8.0.2"},
        {aux, "aux0", "aux0 ( 10.8.0.7 ) ", 1, mac, "10.8.0.7", "255.255.255.0", "10.8.0.254", "10.8.0.2"}};
    EXPECT_EQ(Rows(list), expected);

    ASSERT_EQ(Shell("ip link set aux0 down"), 0);
    ASSERT_EQ(list.Enumerate(), 1);
    expected.resize(1);
    EXPECT_EQ(Rows(list), expected);
    const auto adapters = ReadSystemAdapters();
    ASSERT_TRUE(adapters);
    const AdapterInfo* down = Find(*adapters, "aux0");
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->addresses.empty());
}

}   // namespace
