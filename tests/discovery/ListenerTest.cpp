// The listener inside the test LAN: what it hears, how it fails, and how it stops.

#include "Datagram.h"
#include "DeviceSide.h"
#include "RecordFields.h"
#include "DottedAddress.h"
#include "LanEngine.h"
#include "SocketErrors.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

class Listener : public testing::Test {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_F(Listener, BoundNotificationCarriesTheAddressAndStopIsQuiet)
{
    CFakeWindow window;
    auto engine = MakeEngine(window);
    EXPECT_EQ(engine->StartListen(), 1);
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    const auto bound = window.Posts().front();
    EXPECT_EQ(bound.lParam, static_cast<intptr_t>(engine->localAddress));
    EXPECT_EQ(bound.lParam & 0xFF, 10);   // the first octet of 10.9.0.1 is the lowest byte

    EXPECT_EQ(engine->StopListen(), 1);   // the listener is waiting for a datagram
    EXPECT_FALSE(engine->threadHandle.joinable());
    EXPECT_EQ(engine->listenSocket, CDiscoveryBase::NO_SOCKET);
    EXPECT_EQ(window.Posts().size(), 2u);
    EXPECT_EQ(CountStopNotices(window), 1u);
    EXPECT_EQ(engine->stopRequested, 0);   // cleared with the notice
}

// Answers reach the chosen interface as unicast, directed and limited broadcast, and are
// all heard; the same arriving on the other interface are not. The announcements come
// from no simulator and before any probe, so each is marked as heard before a probe.
TEST_F(Listener, HearsEveryAnswerOnTheChosenInterfaceAndNothingElse)
{
    CFakeWindow window;
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));

    // A socket of our own on the other interface's port 8911 shows when a datagram sent
    // there has been delivered; anything the listener took from it would come before the
    // next datagram on the chosen interface.
    HeldPort auxWitness("0.0.0.0", LISTEN_PORT, Lan().auxIf);
    ASSERT_TRUE(auxWitness.ok());

    const struct {
        const char* mac;
        std::string from, to;
        bool heard;
    } sends[] = {
        {"AA:00:00:00:00:01", Lan().auxDevIp, "255.255.255.255", false},
        {"AA:00:00:00:00:02", Lan().auxDevIp, Lan().auxIp, false},
        {"AA:00:00:00:00:03", Lan().devIp, Lan().pcIp, true},
        {"AA:00:00:00:00:04", Lan().devIp, Lan().pcBroadcast, true},
        {"AA:00:00:00:00:05", Lan().devIp, "255.255.255.255", true},
    };
    std::size_t heard = 0;
    for (const auto& send : sends) {
        SCOPED_TRACE(send.mac);
        ASSERT_EQ(SendFromDevices(TinyAnnouncement(send.mac, "10.9.0.77"), send.from, send.to, LISTEN_PORT), "");
        if (!send.heard) {
            ASSERT_GT(auxWitness.Receive(kWait), 0);
            continue;
        }
        ASSERT_TRUE(WaitForHandled(window, ++heard));
        const auto handled = window.HandledSends();
        ASSERT_EQ(handled.size(), heard);
        EXPECT_EQ(handled.back().message, WM_ENGINE_NOTIFY);
        EXPECT_EQ(handled.back().code, SCAN_MSG_DEVICE);
        EXPECT_STREQ(handled.back().record.mac, send.mac);
        EXPECT_STREQ(handled.back().record.currentIp, "10.9.0.77");
        EXPECT_EQ(handled.back().record.probeTarget, 255);
    }
}

struct BindFailureCase {
    const char* name;
    bool foreignAddress;   // else: the chosen address, its port 8911 held
};
void PrintTo(const BindFailureCase& c, std::ostream* os) { *os << c.name; }

class ListenerBindFailure : public testing::TestWithParam<BindFailureCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(ListenerBindFailure, IsReportedAndTheNextListenerBinds)
{
    const BindFailureCase& c = GetParam();
    if (c.foreignAddress && !ForeignAddressBindFails())
        GTEST_SKIP() << kForeignBindSkip;
    auto holder = std::make_unique<HeldPort>("0.0.0.0", LISTEN_PORT, c.foreignAddress ? "" : Lan().pcIf);
    if (c.foreignAddress)
        holder->Release();
    else
        ASSERT_TRUE(holder->ok());
    CFakeWindow window;
    auto engine = MakeEngine(window, c.foreignAddress ? "10.9.0.77" : Lan().pcIp);
    EXPECT_EQ(engine->StartListen(), 1);
    ASSERT_TRUE(WaitForNotify(window, ERR_BIND));
    // The socket layer's reason, for the window to name.
    EXPECT_EQ(window.Posts().front().lParam, c.foreignAddress ? kAddressNotAvailable : kAddressInUse);

    // The failed listener stays until StopListen: starting again makes no second one,
    // which would have failed once more.
    EXPECT_EQ(engine->StartListen(), 1);
    EXPECT_EQ(engine->StopListen(), 1);
    EXPECT_EQ(CountNotify(window, ERR_BIND), 1u);
    EXPECT_EQ(CountNotify(window, SCAN_MSG_BOUND), 0u);

    // After StopListen a new listener binds again.
    holder.reset();
    if (c.foreignAddress)
        engine->Configure(Utf16(Lan().pcIp), Utf16(Lan().pcMask), Utf16(Lan().pcMac));
    engine->StartListen();
    EXPECT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
}

INSTANTIATE_TEST_SUITE_P(Table, ListenerBindFailure,
                         testing::Values(BindFailureCase{"AddressNotOnThisMachine", true},
                                         BindFailureCase{"PortHeldOnTheInterface", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Listener, StartingTwiceMakesOneListener)
{
    CFakeWindow window;
    auto engine = MakeEngine(window);
    engine->StartListen();
    engine->StopListen();
    engine->StartListen();                 // clears stopRequested, makes a new listener
    EXPECT_EQ(engine->StartListen(), 1);   // a listener exists: nothing more
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND, 2));
    engine->StopListen();
    // A second listener would have failed to bind next to the first.
    EXPECT_EQ(CountNotify(window, ERR_BIND), 0u);
    EXPECT_EQ(CountNotify(window, SCAN_MSG_BOUND), 2u);
    EXPECT_EQ(CountStopNotices(window), 2u);
}

// Answers that wait for the window in the listener's queue, long and short in turn: each
// short one reads as it does decoded on its own, zero beyond its end, whatever the long
// one before it left in the receiver's buffers, and all come in the order they were sent.
TEST_F(Listener, AShortAnswerAfterALongOneReadsZeroBeyondItsEnd)
{
    Gate gate;
    CFakeWindow window;
    window.SetHandlerHook([&] { gate.Pass(); });
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));

    constexpr std::size_t kAnswers = 24;
    std::vector<Bytes> sent;
    for (std::size_t i = 0; i < kAnswers; ++i) {
        const std::string mac = "AA:00:00:00:01:" + std::to_string(10 + i);
        Bytes answer = TinyAnnouncement(mac, "10.9.0.77");
        if (i % 2 == 0)
            answer.resize(215, '7');   // every later field set
        sent.push_back(answer);
        ASSERT_EQ(SendFromDevices(answer, Lan().devIp, Lan().pcIp, LISTEN_PORT), "");
        if (i == 0) {
            ASSERT_TRUE(gate.WaitArrived());   // the rest wait behind the first
        }
    }
    gate.Open();
    ASSERT_TRUE(WaitForHandled(window, kAnswers));
    const auto handled = window.HandledSends();
    ASSERT_EQ(handled.size(), kAnswers);
    for (std::size_t i = 0; i < kAnswers; ++i) {
        SCOPED_TRACE(i);
        DeviceRecord alone;
        std::memset(&alone, 0, sizeof alone);
        ReadAnnouncement(sent[i], 0xFF, alone);   // heard before any probe
        const DeviceRecord& got = handled[i].record;
        EXPECT_EQ(Text(got.mac), Text(alone.mac));
        EXPECT_EQ(Text(got.netmask), Text(alone.netmask));
        EXPECT_EQ(Text(got.gateway), Text(alone.gateway));
        EXPECT_EQ(Text(got.dns2), Text(alone.dns2));
        EXPECT_EQ(Text(got.masterAddress), Text(alone.masterAddress));
        EXPECT_EQ(Text(got.version), Text(alone.version));
        EXPECT_EQ(got.httpsPort, alone.httpsPort);
        EXPECT_EQ(got.typeNumber, alone.typeNumber);
        EXPECT_EQ(got.licensed, alone.licensed);
        if (i % 2 == 1) {
            EXPECT_EQ(Text(got.netmask), "");
            EXPECT_EQ(got.licensed, 0);
        }
    }
    engine->StopListen();
}

// The window's handler runs on the delivering thread and holds it until the owner has
// begun to stop the listener. Datagrams already received are not handled any more.
TEST_F(Listener, StopWhileDeliveringHandlesNothingMore)
{
    CFakeWindow window;
    auto engine = MakeEngine(window);
    std::atomic<bool> stopping{false};
    window.SetHandlerHook([&] {
        while (engine->threadId != 0 && !stopping)
            std::this_thread::yield();
    });
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    for (const char* mac : {"AA:00:00:00:00:01", "AA:00:00:00:00:02", "AA:00:00:00:00:03"})
        ASSERT_EQ(SendFromDevices(TinyAnnouncement(mac, "10.9.0.77"), Lan().devIp, Lan().pcIp, LISTEN_PORT), "");
    ASSERT_TRUE(window.WaitUntil([&] { return window.HandlerRunning(); }, kWait));
    auto stop = std::async(std::launch::async, [&] { return engine->StopListen(); });
    const bool returned = stop.wait_for(kWait) == std::future_status::ready;
    stopping = true;
    EXPECT_TRUE(returned);
    EXPECT_EQ(stop.get(), 1);
    // Only the delivery under way, which may carry the answers that had arrived by then.
    EXPECT_EQ(window.HandledCalls(), 1u);
    EXPECT_LE(window.HandledSends().size(), 3u);
    EXPECT_EQ(CountNotify(window, ERR_RECV), 0u);
    EXPECT_EQ(CountStopNotices(window), 1u);
}

// The owner's thread is the window's thread: while it stops or destroys the engine it
// cannot handle a notification the listener is sending. The send is given up, its
// handler never runs (so the listener's record is never read after it is gone), and
// the stop neither hangs nor reports a failure.
struct StopCase {
    const char* name;
    bool destroy;
    bool inFlight;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ListenerStop : public testing::TestWithParam<StopCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(ListenerStop, NeitherHangsNorLetsTheWindowReadTheRecord)
{
    const StopCase& c = GetParam();
    CFakeWindow window(CFakeWindow::Handling::WhenPumped);
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    if (c.inFlight) {
        ASSERT_EQ(
            SendFromDevices(TinyAnnouncement("AA:00:00:00:00:01", "10.9.0.77"), Lan().devIp, Lan().pcIp, LISTEN_PORT),
            "");
        ASSERT_TRUE(window.WaitUntil([&] { return window.WaitingSends() == 1; }, kWait));
    }

    // Stopped from another thread so that a hang fails the test instead of blocking it;
    // nobody handles the window's messages meanwhile.
    auto stop = std::async(std::launch::async, [&] {
        if (c.destroy)
            engine.reset();
        else
            engine->StopListen();
    });
    const bool returned = stop.wait_for(kWait) == std::future_status::ready;
    if (!returned)
        window.PumpUntil([&] { return stop.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, kWait);
    stop.get();
    ASSERT_TRUE(returned) << "the stop waited for the window";

    window.PumpUntil([] { return true; }, std::chrono::milliseconds(0));   // the window's thread comes back
    EXPECT_TRUE(window.HandledSends().empty());
    EXPECT_EQ(window.AbandonedSends(), c.inFlight ? 1u : 0u);
    EXPECT_EQ(CountNotify(window, ERR_RECV), 0u);
    EXPECT_EQ(CountStopNotices(window), c.destroy ? 0u : 1u);   // only StopListen asks for the notice
}

INSTANTIATE_TEST_SUITE_P(Table, ListenerStop,
                         testing::Values(StopCase{"StopListenWhileWaiting", false, false},
                                         StopCase{"StopListenWithNotificationInFlight", false, true},
                                         StopCase{"DestroyWhileWaiting", true, false},
                                         StopCase{"DestroyWithNotificationInFlight", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
