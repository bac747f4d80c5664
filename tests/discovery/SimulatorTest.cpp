// The engine against the device simulator inside the test LAN: probes and change
// requests as the devices receive them, announcements and replies as the window gets them.

#include "Bytes.h"
#include "LanEngine.h"
#include "LocalText.h"
#include "SocketErrors.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>
#include <vector>

namespace {

void Set(char* field, std::size_t width, std::string_view text) { localtext::WriteField(field, width, text); }
#define SET(record, name, text) Set((record).name, sizeof(record).name, (text))

// Two devices with every announced field chosen, the second with a version that fills its
// field and a MAC text longer than a request's target field.
const std::vector<std::string> kDeviceArgs = {
    "--device",
    "mac=02:56:44:00:01:0A,ip=10.9.0.101,mask=255.255.255.0,gw=10.9.0.254,dns1=10.9.0.53,"
    "dns2=10.9.0.54,master=10.9.0.10,mode=static,https=on,http_port=8080,https_port=8443,"
    "kind=2,model=3,type=512,version=1.2.3,licensed=1",
    "--device",
    "mac=02-56-44-00-01-0B-EXTRA-LONG,ip=10.9.0.102,mask=255.255.0.0,gw=10.9.0.1,dns1=,"
    "dns2=,master=,mode=dhcp,https=off,http_port=80,https_port=0,kind=0,model=7,type=0,"
    "version=0123456789,licensed=0",
};

DeviceRecord Announced(int which, uint8_t probeTarget)
{
    DeviceRecord r;
    ClearRecord(r);
    if (which == 0) {
        SET(r, mac, "02:56:44:00:01:0A");
        SET(r, currentIp, "10.9.0.101");
        SET(r, ipAddress, "10.9.0.101");
        SET(r, netmask, "255.255.255.0");
        SET(r, gateway, "10.9.0.254");
        SET(r, dns1, "10.9.0.53");
        SET(r, dns2, "10.9.0.54");
        SET(r, masterAddress, "10.9.0.10");
        SET(r, version, "1.2.3");
        r.addressMode = 1;
        r.httpsEnabled = 1;
        r.httpPort = 8080;
        r.httpsPort = 8443;
        r.productKind = 2;
        r.model = 3;
        r.typeNumber = 512;
        r.licensed = 1;
    } else {
        SET(r, mac, "02-56-44-00-01-0B-EXTRA-LONG");
        SET(r, currentIp, "10.9.0.102");
        SET(r, ipAddress, "10.9.0.102");
        SET(r, netmask, "255.255.0.0");
        SET(r, gateway, "10.9.0.1");
        SET(r, version, "0123456789");
        r.httpPort = 80;
        r.model = 7;
    }
    r.probeTarget = probeTarget;
    return r;
}

bool SameRecord(const DeviceRecord& a, const DeviceRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Describe(const DeviceRecord& r)
{
    return std::string("mac=") + r.mac + " ip=" + r.currentIp + "/" + r.ipAddress + " mask=" + r.netmask
         + " gw=" + r.gateway + " dns=" + r.dns1 + "," + r.dns2 + " master=" + r.masterAddress + " version=" + r.version
         + " mode=" + std::to_string(r.addressMode) + " https=" + std::to_string(r.httpsEnabled)
         + " ports=" + std::to_string(r.httpPort) + "," + std::to_string(r.httpsPort)
         + " kind=" + std::to_string(r.productKind) + " model=" + std::to_string(r.model)
         + " type=" + std::to_string(r.typeNumber) + " licensed=" + std::to_string(r.licensed)
         + " target=" + std::to_string(r.probeTarget) + " result=" + std::to_string(r.changeResult);
}

const DeviceRecord* Find(const std::vector<CFakeWindow::Handled>& handled, std::size_t from, uintptr_t code,
                         const char* mac)
{
    for (std::size_t i = from; i < handled.size(); ++i)
        if (handled[i].code == code && std::strcmp(handled[i].record.mac, mac) == 0)
            return &handled[i].record;
    return nullptr;
}

Bytes ProbeBytes() { return Cat({Magic(), {0x01, 0x00}, {0x01}, {0x00, 0x00}, Field(Lan().pcMac, 20), Zeros(20)}); }

class WithSimulator : public testing::Test {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

// A repeated probe goes to the target of the last one, which stays current.
TEST_F(WithSimulator, ProbesAlternateBetweenTheTwoTargetsAndARepeatKeepsItsTarget)
{
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);
    EXPECT_EQ(engine->RepeatProbe(), 0);   // no probe yet: nothing to repeat
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine->SendProbe(), 1);
    EXPECT_EQ(engine->RepeatProbe(), 1);
    EXPECT_EQ(engine->targetIndex, 0);
    EXPECT_EQ(engine->SendProbe(), 1);
    EXPECT_EQ(engine->RepeatProbe(), 1);
    EXPECT_EQ(engine->targetIndex, 1);
    ASSERT_TRUE(simulator.WaitForLogLines(6));
    const auto got = simulator.Datagrams();
    const std::string to[] = {"255.255.255.255", Lan().pcBroadcast, "255.255.255.255",
                              "255.255.255.255", Lan().pcBroadcast, Lan().pcBroadcast};
    ASSERT_EQ(got.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].to, to[i]);
        EXPECT_EQ(got[i].from, Lan().pcIp + ":8901");
        EXPECT_EQ(got[i].bytes, ProbeBytes());
    }
    EXPECT_TRUE(window.Posts().empty());
}

// Answers sent to the PC's address, to 255.255.255.255 and to the link's broadcast
// address all become notifications, each record carrying the target of the probe
// that was current when it came.
class Announcements : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(Announcements, BecomeDeviceNotificationsWithTheProbeTarget)
{
    std::vector<std::string> args = kDeviceArgs;
    args.insert(args.end(), {"--answer", GetParam()});
    SimulatorProcess simulator(args);
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));

    for (uint8_t target : {0, 1}) {
        SCOPED_TRACE(target);
        const std::size_t before = window.HandledSends().size();
        engine->SendProbe();
        ASSERT_TRUE(WaitForHandled(window, before + 2));
        const auto handled = window.HandledSends();
        for (int which : {0, 1}) {
            const DeviceRecord want = Announced(which, target);
            const DeviceRecord* got = Find(handled, before, SCAN_MSG_DEVICE, want.mac);
            ASSERT_NE(got, nullptr) << want.mac;
            EXPECT_TRUE(SameRecord(*got, want)) << "got  " << Describe(*got) << "\nwant " << Describe(want);
        }
        for (const auto& h : handled)
            EXPECT_EQ(h.message, WM_ENGINE_NOTIFY);
    }
    engine->StopListen();
}

INSTANTIATE_TEST_SUITE_P(AnswerModes, Announcements, testing::Values("direct", "broadcast", "directed"),
                         [](const auto& info) { return std::string(info.param); });

// A change request as the device receives it, byte for byte, at the address the
// device's record picks, and the device's reply as the window gets it.
struct ChangeCase {
    const char* name;
    uint8_t probeTarget;
    const char* to;   // "broadcast" for the interface's directed broadcast
    const char* login;
    int32_t result;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangeRequest : public testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(ChangeRequest, ReachesTheDeviceAndItsReplyTheWindow)
{
    const ChangeCase& c = GetParam();
    std::vector<std::string> args = kDeviceArgs;
    args.insert(args.end(), {"--login", "installer:s3cret"});
    SimulatorProcess simulator(args);
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));

    DeviceRecord device = Announced(1, c.probeTarget);   // the one whose MAC text is too long
    DeviceRecord settings = Announced(0, 0);             // the first checked row's record, edited
    SET(settings, ipAddress, "10.9.0.150");
    SET(settings, netmask, "255.255.255.128");
    SET(settings, gateway, "10.9.0.129");
    SET(settings, dns1, "10.9.0.130");
    SET(settings, dns2, "");
    SET(settings, masterAddress, "10.9.0.11");
    settings.addressMode = 1;
    settings.httpsEnabled = 0;
    settings.httpPort = 81;
    settings.httpsPort = 444;
    const std::string login(c.login);
    SET(settings, userId, login.substr(0, login.find(':')));
    SET(settings, password, login.substr(login.find(':') + 1));

    EXPECT_EQ(engine->SetNetwork(device, settings), 1);
    ASSERT_TRUE(simulator.WaitForLogLines(1));
    const LoggedDatagram got = simulator.Datagrams().front();
    EXPECT_EQ(got.to, std::string(c.to) == "broadcast" ? Lan().pcBroadcast : std::string(c.to));
    EXPECT_EQ(got.from, Lan().pcIp + ":8901");
    const Bytes want = Cat({
        Magic(),
        {0x01, 0x00},
        {0x02},
        {0x0A, 0x01},                       // header: type 2, payload 266
        Field(Lan().pcMac, 20),             // 12  senderMac
        Field("02-56-44-00-01-0B-E", 20),   // 32  targetMac: 19 characters of the device's
        Field(Lan().pcIp, 20),              // 52  PC address
        Field("10.9.0.101", 20),            // 72  currentIp of the settings record
        {0x01},                             // 92  addressMode
        Field("10.9.0.150", 20),            // 93  ipAddress
        Field("255.255.255.128", 20),       // 113 netmask
        Field("10.9.0.129", 20),            // 133 gateway
        Field("10.9.0.130", 20),            // 153 dns1
        Zeros(20),                          // 173 dns2
        {0x00},                             // 193 httpsEnabled
        {0x51, 0x00},                       // 194 httpPort 81
        {0xBC, 0x01},                       // 196 httpsPort 444
        Field("10.9.0.11", 20),             // 198 masterAddress
        Field(settings.userId, 50),         // 218 userId
        Field(settings.password, 50),       // 268 password
    });
    ASSERT_EQ(want.size(), 318u);
    EXPECT_EQ(got.len, 318u);
    EXPECT_EQ(got.bytes, want);

    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_SENT));
    EXPECT_EQ(NotifyValues(window, SCAN_MSG_SENT), std::vector<intptr_t>{1});   // it left

    ASSERT_TRUE(WaitForHandled(window, 1));
    const auto reply = window.HandledSends().front();
    EXPECT_EQ(reply.code, SCAN_MSG_SET_RESULT);
    DeviceRecord wantReply;
    ClearRecord(wantReply);
    SET(wantReply, mac, device.mac);
    SET(wantReply, currentIp, c.result == 0 ? "10.9.0.150" : "10.9.0.102");
    wantReply.changeResult = c.result;
    EXPECT_TRUE(SameRecord(reply.record, wantReply)) << "got " << Describe(reply.record);
    engine->StopListen();
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeRequest,
                         testing::Values(ChangeCase{"LimitedBroadcast", 0, "255.255.255.255", "installer:s3cret", 0},
                                         ChangeCase{"DirectedBroadcast", 1, "broadcast", "installer:s3cret", 0},
                                         ChangeCase{"HeardBeforeAnyProbe", 255, "255.255.255.255", "installer:s3cret",
                                                    0},
                                         ChangeCase{"WrongLogin", 0, "255.255.255.255", "installer:guess", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An address text that does not parse: the listener hears every interface and the
// senders leave from the wildcard address, by the default route.
TEST_F(WithSimulator, UnparsableAddressListensAndSendsFromEveryAddress)
{
    SimulatorProcess simulator(kDeviceArgs);
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window, "10.9.0.one");
    EXPECT_EQ(engine->localAddress, 0u);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    EXPECT_EQ(window.Posts().front().lParam, 0);

    EXPECT_EQ(engine->SendProbe(), 1);
    ASSERT_TRUE(WaitForHandled(window, 2));
    ASSERT_TRUE(simulator.WaitForLogLines(1));
    EXPECT_EQ(simulator.Datagrams().front().to, "255.255.255.255");
    EXPECT_EQ(simulator.Datagrams().front().from, Lan().pcIp + ":8901");   // the route's source address

    EXPECT_EQ(engine->SetNetwork(window.HandledSends().front().record, Announced(0, 0)), 1);
    ASSERT_TRUE(simulator.WaitForLogLines(2));
    const Bytes request = simulator.Datagrams()[1].bytes;
    ASSERT_EQ(request.size(), 318u);
    EXPECT_EQ(Bytes(request.begin() + 52, request.begin() + 72), Field("0.0.0.0", 20));   // PC address
    engine->StopListen();
}

// Another socket holds the PC's address and port 8901: every send fails with the socket
// layer's reason, nothing leaves, the change request's notice says so, and the probe
// target still moves on.
TEST_F(WithSimulator, SendsFailWhenThePortIsHeld)
{
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);
    HeldPort holder(Lan().pcIp, DEVICE_PORT);
    ASSERT_TRUE(holder.ok());

    EXPECT_EQ(engine->SendProbe(), 1);
    EXPECT_EQ(engine->targetIndex, 0);
    EXPECT_EQ(engine->SetNetwork(Announced(0, 0), Announced(0, 0)), 1);   // queued
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_SENT));
    const auto posts = window.Posts();
    ASSERT_EQ(posts.size(), 3u);
    for (const auto& post : posts)
        EXPECT_EQ(post.message, WM_ENGINE_NOTIFY);
    const uintptr_t codes[] = {ERR_SEND, ERR_SEND, SCAN_MSG_SENT};
    const intptr_t values[] = {kAddressInUse, kAddressInUse, -kAddressInUse};   // not sent, and why
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posts[i].wParam, codes[i]);
        EXPECT_EQ(posts[i].lParam, values[i]);
    }

    // Once the port is free the next probe, to the other target, is the first datagram
    // the devices see.
    holder.Release();
    EXPECT_EQ(engine->SendProbe(), 1);
    ASSERT_TRUE(simulator.WaitForLogLines(1));
    EXPECT_EQ(simulator.Datagrams().front().to, Lan().pcBroadcast);
    EXPECT_EQ(window.Posts().size(), 3u);
}

}   // namespace
