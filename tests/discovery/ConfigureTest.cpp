// What Configure makes of the interface's texts, and the engine's state before it.

#include "CDiscoveryKolvane.h"
#include "FakeWindow.h"
#include "DottedAddress.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

std::string Dotted(uint32_t address)
{
    char text[16];
    FormatDottedDecimal(address, text, sizeof text);
    return text;
}

TEST(Engine, StartsWithEveryMemberAtItsDefault)
{
    CDiscoveryKolvane engine;
    EXPECT_EQ(engine.listenSocket, CDiscoveryBase::NO_SOCKET);
    EXPECT_FALSE(engine.threadHandle.joinable());
    EXPECT_EQ(engine.threadId, 0u);
    EXPECT_EQ(engine.targetIndex, 0);
    EXPECT_EQ(engine.targets[0], 0u);
    EXPECT_EQ(engine.targets[1], 0u);
    EXPECT_EQ(engine.localAddress, 0u);
    EXPECT_EQ(engine.notifyWindow, nullptr);
    EXPECT_EQ(engine.notifyMessage, 0u);
    EXPECT_EQ(engine.stopWindow, nullptr);
    EXPECT_EQ(engine.stopMessage, 16u);
    EXPECT_EQ(engine.stopRequested, 0);
    EXPECT_EQ(engine.localMacText[0], u'\0');
    EXPECT_EQ(engine.receiveBufferBytes, 4194304);
    EXPECT_EQ(engine.grantedReceiveBuffer, 0);
    EXPECT_EQ(engine.droppedDatagrams, 0u);
    EXPECT_EQ(engine.CancelChangeRequests(), 0);   // nothing queued
}

struct ConfigureCase {
    const char* name;
    std::u16string ip;
    std::u16string mask;
    const char* localAddress;
    const char* directed;
};
// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// the raw bytes.
void PrintTo(const ConfigureCase& c, std::ostream* os) { *os << c.name; }

class Configure : public testing::TestWithParam<ConfigureCase> {};

TEST_P(Configure, SetsAddressAndTargets)
{
    const ConfigureCase& c = GetParam();
    CDiscoveryKolvane engine;
    engine.Configure(c.ip, c.mask, u"02:56:54:00:00:01");
    EXPECT_EQ(Dotted(engine.localAddress), c.localAddress);
    EXPECT_EQ(Dotted(engine.targets[0]), "255.255.255.255");
    EXPECT_EQ(Dotted(engine.targets[1]), c.directed);
    EXPECT_EQ(engine.targetIndex, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Configure,
    testing::Values(ConfigureCase{"class_b", u"10.1.2.3", u"255.255.0.0", "10.1.2.3", "10.1.255.255"},
                    ConfigureCase{"class_c", u"192.168.0.5", u"255.255.255.0", "192.168.0.5", "192.168.0.255"},
                    ConfigureCase{"odd_mask", u"172.16.5.77", u"255.255.255.240", "172.16.5.77", "172.16.5.79"},
                    ConfigureCase{"zero_mask", u"10.1.2.3", u"0.0.0.0", "10.1.2.3", "255.255.255.255"},
                    ConfigureCase{"both_empty", u"", u"", "0.0.0.0", "255.255.255.255"},
                    ConfigureCase{"mask_unparsable", u"10.1.2.3", u"255.255.0", "10.1.2.3", "255.255.255.255"},
                    ConfigureCase{"address_unparsable", u"10.1.2", u"255.255.255.0", "0.0.0.0", "0.0.0.255"},
                    ConfigureCase{"octet_too_big", u"10.1.2.256", u"255.255.255.0", "0.0.0.0", "0.0.0.255"},
                    ConfigureCase{"five_parts", u"10.1.2.3.4", u"255.255.255.0", "0.0.0.0", "0.0.0.255"},
                    ConfigureCase{"space", u" 10.1.2.3", u"255.255.255.0 ", "0.0.0.0", "255.255.255.255"},
                    ConfigureCase{"sign", u"+10.1.2.3", u"255.255.-1.0", "0.0.0.0", "255.255.255.255"},
                    ConfigureCase{"empty_part", u"10..2.3", u"255.255.255.", "0.0.0.0", "255.255.255.255"},
                    ConfigureCase{"long_octet", u"10.1.2.0003", u"255.255.255.0", "0.0.0.0", "0.0.0.255"},
                    ConfigureCase{"fullwidth_digit", u"\uFF11\uFF10.1.2.3", u"255.255.255.0", "0.0.0.0", "0.0.0.255"},
                    ConfigureCase{"cidr", u"10.1.2.3/24", u"/24", "0.0.0.0", "255.255.255.255"},
                    ConfigureCase{"lone_surrogate", u"10.1.2.\xD800", u"255.255.255.0", "0.0.0.0", "0.0.0.255"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, ConfigureKeepsAtMost32CharactersOfTheMacText)
{
    CDiscoveryKolvane engine;
    const std::u16string long40(40, u'A');
    engine.Configure(u"10.1.2.3", u"255.0.0.0", long40);
    EXPECT_EQ(std::u16string(engine.localMacText), std::u16string(32, u'A'));
}

TEST(Engine, StopListenWithoutListenerReturnsAtOnceAndPostsNothing)
{
    CFakeWindow window;
    CDiscoveryKolvane engine;
    engine.Configure(u"10.1.2.3", u"255.0.0.0", u"02:56:54:00:00:01");
    engine.notifyWindow = &window;
    engine.stopWindow = &window;
    EXPECT_EQ(engine.StopListen(), 1);
    EXPECT_TRUE(window.Posts().empty());
    EXPECT_EQ(engine.stopRequested, 1);   // until the next StartListen
}

TEST(Engine, OperationsOfOtherFamiliesGiveTheirConstant)
{
    CDiscoveryKolvane engine;
    CDiscoveryBase& base = engine;
    DeviceRecord record{};
    const int results[] = {base.ReservedOp4(record),  base.ReservedOp5(record),  base.ReservedOp6(record),
                           base.ReservedOp7(record),  base.ReservedOp8(record),  base.ReservedOp9(record),
                           base.ReservedOp10(record), base.ReservedOp11(record), base.ReservedOp12(record),
                           base.ReservedOp13(record), base.ReservedOp14(record), base.ReservedOp15(record),
                           base.ReservedOp17(record), base.ReservedOp18(record), base.ReservedOp19(record)};
    const int want[] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(results), std::end(results), std::begin(want)));
}

}   // namespace
