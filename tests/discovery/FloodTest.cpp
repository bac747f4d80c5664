// Thousands of devices answering one probe at once, inside the test LAN: the listener
// loses none of them while the window is busy, and stops at once in the middle of them.

#include "LanEngine.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <ostream>
#include <set>
#include <string>
#include <thread>

namespace {

// The window holds the first answer until the simulator has sent every answer, so all of
// them have to wait in the engine meanwhile. All at once they need the large kernel queue
// the engine asks for by default; spread over 250 ms they must get through a queue of the
// system's default size, which holds a few hundred: only a receiver that keeps taking
// them while the window is busy loses none.

struct FloodCase {
    const char* name;
    int receiveBufferBytes;   // 0: the engine's default
    int spreadMs;
};
void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class Flood : public testing::TestWithParam<FloodCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(Flood, EveryAnswerReachesTheWindowWhileItIsBusy)
{
    const FloodCase& c = GetParam();
#ifdef _WIN32
    // Under Wine every receive is a round trip to its server, and a stall of the busy
    // machine of a tenth of a second overflows the small queue (measured: spread over
    // 250 ms a few percent of 3,000 lost; over a second, now and then a few hundred).
    // The default ask holds them all.
    if (c.receiveBufferBytes > 0)
        GTEST_SKIP() << "the system default queue is too small under Wine";
#endif
    constexpr std::size_t kDevices = 3000;
    SimulatorProcess simulator({"--count", std::to_string(kDevices), "--spread", std::to_string(c.spreadMs)});
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    Gate gate;
    CFakeWindow window;
    window.SetHandlerHook([&] { gate.Pass(); });
    auto engine = MakeEngine(window);
    if (c.receiveBufferBytes > 0)
        engine->receiveBufferBytes = c.receiveBufferBytes;
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    EXPECT_GT(engine->grantedReceiveBuffer, 0);

    engine->SendProbe();
    ASSERT_TRUE(gate.WaitArrived());
    ASSERT_TRUE(simulator.WaitForLogLines(1));
    // The simulator sends the answers that are due before it reads its next datagram, and
    // the last of them is due at most the spread after the probe came.
    const std::chrono::microseconds lastDue(simulator.Datagrams().front().timeUs + c.spreadMs * 1000);
    std::this_thread::sleep_until(std::chrono::system_clock::time_point(lastDue));
    HeldPort pc(Lan().pcIp, 0);
    const uint8_t marker[] = {'m', 'a', 'r', 'k'};
    ASSERT_TRUE(pc.SendTo(marker, Lan().devIp, DEVICE_PORT));
    ASSERT_TRUE(simulator.WaitForLogLines(2));
    gate.Open();

    ASSERT_TRUE(WaitForHandled(window, kDevices)) << window.HandledSends().size() << " answers";
    std::set<std::string> macs;
    for (const auto& handled : window.HandledSends()) {
        EXPECT_EQ(handled.code, SCAN_MSG_DEVICE);
        macs.insert(handled.record.mac);
    }
    EXPECT_EQ(macs.size(), kDevices);
    EXPECT_EQ(engine->droppedDatagrams, 0u);
    engine->StopListen();
    EXPECT_EQ(CountNotify(window, ERR_RECV), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, Flood,
                         testing::Values(FloodCase{"AllAtOnceAskingTheDefault", 0, 0},
                                         FloodCase{"SpreadThroughTheSystemDefaultQueue", 212992, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

// The simulator's burst: every answer built before the probe and sent many to a system
// call, as fast as the link takes them.
class Burst : public testing::Test {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }

    // The MAC the simulator gives its device `index` (seed 0).
    static std::string SimulatedMac(std::size_t index)
    {
        char mac[18];
        std::snprintf(mac, sizeof mac, "02:56:44:00:%.2X:%.2X", static_cast<unsigned>((index >> 8) & 0xFF),
                      static_cast<unsigned>(index & 0xFF));
        return mac;
    }
};

// With the window holding the first answer, the whole burst waits in the kernel and the
// listener's queue, and reaches the window in the order it was sent.
TEST_F(Burst, ReachesTheWindowWholeInTheOrderSent)
{
    constexpr std::size_t kDevices = 2000;
    SimulatorProcess simulator({"--count", std::to_string(kDevices), "--burst"});
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    Gate gate;
    CFakeWindow window;
    window.SetHandlerHook([&] { gate.Pass(); });
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    engine->SendProbe();
    ASSERT_TRUE(gate.WaitArrived());
    // The simulator sends the whole burst before it reads its next datagram.
    HeldPort pc(Lan().pcIp, 0);
    const uint8_t marker[] = {'m', 'a', 'r', 'k'};
    ASSERT_TRUE(pc.SendTo(marker, Lan().devIp, DEVICE_PORT));
    ASSERT_TRUE(simulator.WaitForLogLines(2));
    gate.Open();

    ASSERT_TRUE(WaitForHandled(window, kDevices)) << window.HandledSends().size() << " answers";
    const auto handled = window.HandledSends();
    ASSERT_EQ(handled.size(), kDevices);
    std::size_t outOfPlace = 0;
    for (std::size_t i = 0; i < kDevices; ++i)
        outOfPlace += handled[i].record.mac == SimulatedMac(i) ? 0 : 1;
    EXPECT_EQ(outOfPlace, 0u) << "first: " << handled.front().record.mac << ", last: " << handled.back().record.mac;
    EXPECT_EQ(engine->droppedDatagrams, 0u);
    EXPECT_EQ(engine->systemDroppedDatagrams, 0u);
    engine->StopListen();
}

// Through the smallest receive queue the system grants, a burst overflows it: whatever
// does not reach the window is counted as dropped by the system, none goes unsaid.
TEST_F(Burst, WhatDoesNotArriveIsCountedAsDroppedByTheSystem)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no count of the datagrams it drops";
#endif
    constexpr std::size_t kDevices = 5000;
    SimulatorProcess simulator({"--count", std::to_string(kDevices), "--burst"});
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);
    engine->receiveBufferBytes = 1;   // the system raises it to its least
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    engine->SendProbe();
    const auto accounted = [&] {
        return window.HandledSends().size() + engine->systemDroppedDatagrams + engine->droppedDatagrams;
    };
    ASSERT_TRUE(window.WaitUntil([&] { return accounted() >= kDevices; }, kWait))
        << window.HandledSends().size() << " handled, " << engine->systemDroppedDatagrams << " dropped";
    engine->StopListen();
    EXPECT_EQ(accounted(), kDevices);
    EXPECT_EQ(engine->droppedDatagrams, 0u);
    RecordProperty("dropped_by_the_system", std::to_string(engine->systemDroppedDatagrams));
}

// Nobody handles the window's messages: the first answer waits in the window, the rest
// pile up behind it, and the owner stops or destroys the engine in the middle of it.
struct FloodStopCase {
    const char* name;
    bool destroy;
};
void PrintTo(const FloodStopCase& c, std::ostream* os) { *os << c.name; }

class FloodStop : public testing::TestWithParam<FloodStopCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(FloodStop, NeitherHangsNorDeliversAnythingMore)
{
    SimulatorProcess simulator({"--count", "10000"});
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window(CFakeWindow::Handling::WhenPumped);
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    engine->SendProbe();
    ASSERT_TRUE(window.WaitUntil([&] { return window.WaitingSends() == 1; }, kWait));

    auto stop = std::async(std::launch::async, [&] {
        if (GetParam().destroy)
            engine.reset();
        else
            engine->StopListen();
    });
    const bool returned = stop.wait_for(kWait) == std::future_status::ready;
    if (!returned)
        window.PumpUntil([&] { return stop.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, kWait);
    stop.get();
    ASSERT_TRUE(returned) << "the stop waited for the window or the flood";

    window.PumpUntil([] { return true; }, std::chrono::milliseconds(0));
    EXPECT_TRUE(window.HandledSends().empty());
    EXPECT_EQ(window.AbandonedSends(), 1u);
    EXPECT_EQ(CountNotify(window, ERR_RECV), 0u);
    EXPECT_EQ(CountStopNotices(window), GetParam().destroy ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, FloodStop,
                         testing::Values(FloodStopCase{"StopListen", false}, FloodStopCase{"Destroy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
