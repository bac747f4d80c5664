// The Windows adapter list, GetAdaptersInfo's chain of IP_ADAPTER_INFO, turned into the
// portable form and through the interface rules, on made-up chains.

#include "InterfaceList.h"
#include "InterfaceRows.h"
#include "IpAdapterInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

void Copy(char* field, std::size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width));
}
#define COPY(field, text) Copy((field), sizeof(field), (text))

// Builds chains as the system lays them out: adapters and further address entries
// linked by Next, all kept alive by the builder.
class Chain {
public:
    IP_ADAPTER_INFO& Add(DWORD index, const std::string& name, const std::string& description)
    {
        IP_ADAPTER_INFO& a = adapters_.emplace_back();
        std::memset(&a, 0, sizeof a);
        if (adapters_.size() > 1)
            adapters_[adapters_.size() - 2].Next = &a;
        a.Index = index;
        COPY(a.AdapterName, name);
        COPY(a.Description, description);
        a.AddressLength = 6;
        const BYTE mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, static_cast<BYTE>(index)};
        std::memcpy(a.Address, mac, 6);
        return a;
    }
    // The adapter's next address: the first goes into the adapter itself.
    void AddAddress(IP_ADAPTER_INFO& a, const std::string& ip, const std::string& mask)
    {
        IP_ADDR_STRING* entry = &a.IpAddressList;
        if (entry->IpAddress.String[0] != '\0') {
            while (entry->Next)
                entry = entry->Next;
            IP_ADDR_STRING& added = entries_.emplace_back();
            std::memset(&added, 0, sizeof added);
            entry->Next = &added;
            entry = &added;
        }
        COPY(entry->IpAddress.String, ip);
        COPY(entry->IpMask.String, mask);
    }
    const IP_ADAPTER_INFO* First() const { return adapters_.empty() ? nullptr : &adapters_.front(); }

private:
    std::deque<IP_ADAPTER_INFO> adapters_;   // a deque keeps the links valid as it grows
    std::deque<IP_ADDR_STRING> entries_;
};

TEST(IpAdapterInfo, EveryFieldTheRulesUse)
{
    Chain chain;
    IP_ADAPTER_INFO& lan = chain.Add(12, "{4D36E972-E325-11CE}", "Ethernet Adapter");
    lan.DhcpEnabled = 1;
    chain.AddAddress(lan, "192.168.7.20", "255.255.255.0");
    chain.AddAddress(lan, "10.1.2.3", "255.0.0.0");
    COPY(lan.GatewayList.IpAddress.String, "192.168.7.1");
    COPY(lan.DhcpServer.IpAddress.String, "192.168.7.53");

    const std::vector<AdapterInfo> adapters = AdaptersFromInfoList(chain.First());
    ASSERT_EQ(adapters.size(), 1u);
    const AdapterInfo& a = adapters[0];
    EXPECT_EQ(a.index, 12);
    EXPECT_EQ(a.name, "{4D36E972-E325-11CE}");
    EXPECT_EQ(a.description, "Ethernet Adapter");
    EXPECT_EQ(std::vector<uint8_t>(a.hardwareAddress, a.hardwareAddress + 6),
              (std::vector<uint8_t>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 12}));
    EXPECT_EQ(a.dhcpEnabled, 1);
    ASSERT_EQ(a.addresses.size(), 2u);
    EXPECT_EQ(a.addresses[0].address, "192.168.7.20");
    EXPECT_EQ(a.addresses[0].netmask, "255.255.255.0");
    EXPECT_EQ(a.addresses[1].address, "10.1.2.3");
    EXPECT_EQ(a.addresses[1].netmask, "255.0.0.0");
    EXPECT_EQ(a.firstGateway, "192.168.7.1");
    EXPECT_EQ(a.firstDhcpServer, "192.168.7.53");
}

TEST(IpAdapterInfo, HardwareAddressesOfOtherLengths)
{
    const struct {
        const char* name;
        UINT length;
        std::vector<uint8_t> shown;
    } cases[] = {
        {"eight bytes: the first six", 8, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x01}},
        {"four bytes: the rest zero", 4, {0x00, 0x1A, 0x2B, 0x3C, 0x00, 0x00}},
        {"none", 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        IP_ADAPTER_INFO& a = chain.Add(1, "{A}", "A");
        a.Address[6] = a.Address[7] = 0xEE;
        a.AddressLength = c.length;
        const auto adapters = AdaptersFromInfoList(chain.First());
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(std::vector<uint8_t>(adapters[0].hardwareAddress, adapters[0].hardwareAddress + 6), c.shown);
    }
}

// Texts that fill their whole field have no NUL; they are read up to the field's end.
TEST(IpAdapterInfo, TextsThatFillTheirFields)
{
    Chain chain;
    IP_ADAPTER_INFO& a = chain.Add(3, std::string(sizeof a.AdapterName, 'n'), std::string(sizeof a.Description, 'd'));
    std::memset(a.IpAddressList.IpAddress.String, '1', sizeof a.IpAddressList.IpAddress.String);
    const auto adapters = AdaptersFromInfoList(chain.First());
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].name, std::string(sizeof a.AdapterName, 'n'));
    EXPECT_EQ(adapters[0].description, std::string(sizeof a.Description, 'd'));
    ASSERT_EQ(adapters[0].addresses.size(), 1u);
    EXPECT_EQ(adapters[0].addresses[0].address, std::string(sizeof a.IpAddressList.IpAddress.String, '1'));
}

TEST(IpAdapterInfo, EmptyChain) { EXPECT_TRUE(AdaptersFromInfoList(nullptr).empty()); }

// A list as Windows reports it: an adapter without a gateway ("0.0.0.0"), one whose
// cable is out (address "0.0.0.0"), and one with an empty gateway text. Through the rules
// the offered records keep the system's order and its texts, those with a gateway first.
TEST(IpAdapterInfo, ThroughTheInterfaceRules)
{
    Chain chain;
    IP_ADAPTER_INFO& wifi = chain.Add(4, "{B1}", "Wireless");
    chain.AddAddress(wifi, "192.168.1.40", "255.255.255.0");
    COPY(wifi.GatewayList.IpAddress.String, "192.168.1.1");
    wifi.DhcpEnabled = 1;
    COPY(wifi.DhcpServer.IpAddress.String, "192.168.1.1");
    IP_ADAPTER_INFO& lab = chain.Add(7, "{B2}", "Lab");
    chain.AddAddress(lab, "10.50.0.2", "255.255.0.0");
    COPY(lab.GatewayList.IpAddress.String, "0.0.0.0");
    IP_ADAPTER_INFO& unplugged = chain.Add(9, "{B3}", "Unplugged");
    chain.AddAddress(unplugged, "0.0.0.0", "0.0.0.0");
    COPY(unplugged.GatewayList.IpAddress.String, "10.0.0.1");
    IP_ADAPTER_INFO& bare = chain.Add(11, "{B4}", "Bare");
    chain.AddAddress(bare, "172.20.0.5", "255.255.0.0");

    InterfaceList list;
    ASSERT_EQ(list.Enumerate([&] { return std::optional(AdaptersFromInfoList(chain.First())); }), 1);
    const std::vector<Row> expected = {
        {4, "{B1}", "Wireless ( 192.168.1.40 ) ", 1, "00:1A:2B:3C:4D:04", "192.168.1.40", "255.255.255.0",
         "192.168.1.1", "192.168.1.1"},
        {11, "{B4}", "Bare ( 172.20.0.5 ) ", 0, "00:1A:2B:3C:4D:0B", "172.20.0.5", "255.255.0.0", "", ""},
        {7, "{B2}", "Lab ( 10.50.0.2 ) ", 0, "00:1A:2B:3C:4D:07", "10.50.0.2", "255.255.0.0", "0.0.0.0", ""},
    };
    EXPECT_EQ(Rows(list), expected);
}

}   // namespace
