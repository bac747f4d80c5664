// The engine's sender inside the test LAN: probes and change requests leave in the order
// they were asked, at least 300 ms apart on the wire, after the calls have returned; each
// change request is followed by its notice; queued change requests can be cancelled; a
// hold keeps the queue as it is; and a stop drops what is still queued.

#include "LanEngine.h"
#include "LocalText.h"
#include "SocketErrors.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A device heard after a limited-broadcast probe, with the factory login.
DeviceRecord Device(int number)
{
    DeviceRecord r;
    ClearRecord(r);
    const std::string mac = "02:56:44:00:0F:" + std::to_string(10 + number);
    localtext::WriteField(r.mac, sizeof r.mac, mac);
    localtext::WriteField(r.currentIp, sizeof r.currentIp, "10.9.0.200");
    localtext::WriteField(r.ipAddress, sizeof r.ipAddress, "10.9.0.200");
    localtext::WriteField(r.userId, sizeof r.userId, "wrelk");
    localtext::WriteField(r.password, sizeof r.password, "wrelk");
    r.addressMode = 1;
    return r;
}

// The target MAC of a logged change request.
std::string TargetMac(const LoggedDatagram& d)
{
    return d.bytes.size() >= 52 ? std::string(localtext::ReadField(reinterpret_cast<const char*>(&d.bytes[32]), 20))
                                : "";
}

// "P" for a probe and "C" for a change request, per logged datagram.
std::string Kinds(const std::vector<LoggedDatagram>& logged)
{
    std::string kinds;
    for (const auto& d : logged)
        kinds += d.type == 1 ? 'P' : d.type == 2 ? 'C' : '?';
    return kinds;
}

// Queues "P" (a probe) and "C" (a change request for device i, i counting the letters).
void QueueJobs(CDiscoveryKolvane& engine, const std::string& jobs)
{
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i] == 'P')
            EXPECT_EQ(engine.SendProbe(), 1);
        else
            EXPECT_EQ(engine.SetNetwork(Device(static_cast<int>(i)), Device(static_cast<int>(i))), 1);
    }
}

// Waits (bounded) until the simulator has logged a datagram that arrived after `afterUs`.
bool WaitForArrivalAfter(const SimulatorProcess& simulator, int64_t afterUs)
{
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    for (;;) {
        for (const auto& d : simulator.Datagrams())
            if (d.timeUs > afterUs)
                return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Holds the sender thread in the post of the first change request's notice (that request
// has left) until the test opens the gate.
void HoldInTheFirstNotice(CFakeWindow& window, Gate& gate)
{
    window.SetPostHook([&gate](const CFakeWindow::Message& m) {
        if (m.wParam == SCAN_MSG_SENT)
            gate.Pass();
    });
}

// Queues a last probe and waits for `expected` datagrams in all: once the probe is logged,
// everything queued before it has come or never will.
std::vector<LoggedDatagram> WireUpToAMarkingProbe(CDiscoveryKolvane& engine, const SimulatorProcess& simulator,
                                                  std::size_t expected)
{
    EXPECT_EQ(engine.SendProbe(), 1);
    EXPECT_TRUE(simulator.WaitForLogLines(expected));
    return simulator.Datagrams();
}

class Sender : public testing::Test {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_F(Sender, DatagramsLeaveInOrderAtLeast300msApartAfterTheCallsHaveReturned)
{
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);

    QueueJobs(*engine, "PCPCP");
    const int64_t returned = NowUs();
    EXPECT_EQ(engine->targetIndex, 0);   // advanced by each call, not by the sends

    ASSERT_TRUE(simulator.WaitForLogLines(5));
    const auto got = simulator.Datagrams();
    ASSERT_EQ(Kinds(got), "PCPCP");
    EXPECT_EQ(TargetMac(got[1]), Device(1).mac);
    EXPECT_EQ(TargetMac(got[3]), Device(3).mac);
    const std::string probeTo[] = {"255.255.255.255", Lan().pcBroadcast, "255.255.255.255"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(got[2 * i].to, probeTo[i]);
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].from, Lan().pcIp + ":8901");
        ASSERT_GE(got[i].timeUs, 0);
        if (i > 0) {
            EXPECT_GE(got[i].timeUs - got[i - 1].timeUs, 300000);
        }
    }
    // The five datagrams span at least 1.2 s on the wire: the calls did not wait for them.
    EXPECT_LT(returned, got.back().timeUs);

    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_SENT, 2));
    EXPECT_EQ(NotifyValues(window, SCAN_MSG_SENT), (std::vector<intptr_t>{1, 1}));
}

// The second request is queued while the engine is configured with an address that is not
// on this machine, so its bind fails; the notices come in the order of the requests.
TEST_F(Sender, EveryChangeRequestIsFollowedByItsNoticeInOrder)
{
    if (!ForeignAddressBindFails())
        GTEST_SKIP() << kForeignBindSkip;
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);

    EXPECT_EQ(engine->SetNetwork(Device(0), Device(0)), 1);
    engine->Configure(Utf16("10.9.0.77"), Utf16(Lan().pcMask), Utf16(Lan().pcMac));
    EXPECT_EQ(engine->SetNetwork(Device(1), Device(1)), 1);
    engine->Configure(Utf16(Lan().pcIp), Utf16(Lan().pcMask), Utf16(Lan().pcMac));
    EXPECT_EQ(engine->SetNetwork(Device(2), Device(2)), 1);

    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_SENT, 3));
    const auto posts = window.Posts();
    ASSERT_EQ(posts.size(), 4u);
    const CFakeWindow::Message want[] = {{WM_ENGINE_NOTIFY, SCAN_MSG_SENT, 1},
                                         {WM_ENGINE_NOTIFY, ERR_SEND, kAddressNotAvailable},
                                         {WM_ENGINE_NOTIFY, SCAN_MSG_SENT, -kAddressNotAvailable},
                                         {WM_ENGINE_NOTIFY, SCAN_MSG_SENT, 1}};
    for (std::size_t i = 0; i < posts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posts[i].message, want[i].message);
        EXPECT_EQ(posts[i].wParam, want[i].wParam);
        EXPECT_EQ(posts[i].lParam, want[i].lParam);
    }
    ASSERT_TRUE(simulator.WaitForLogLines(2));
    const auto got = simulator.Datagrams();
    ASSERT_EQ(Kinds(got), "CC");
    EXPECT_EQ(TargetMac(got[0]), Device(0).mac);
    EXPECT_EQ(TargetMac(got[1]), Device(2).mac);
}

// The sender is held in the notice of the first change request, which has left; what
// CancelChangeRequests removes then never leaves, and the probes still do.
struct CancelCase {
    const char* name;
    const char* jobs;   // the first is always a change request
    int removed;
    const char* wire;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelChangeRequests : public testing::TestWithParam<CancelCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(CancelChangeRequests, RemovesOnlyTheQueuedOnes)
{
    const CancelCase& c = GetParam();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    Gate gate;
    CFakeWindow window;
    HoldInTheFirstNotice(window, gate);
    auto engine = MakeEngine(window);

    QueueJobs(*engine, c.jobs);
    ASSERT_TRUE(gate.WaitArrived());
    EXPECT_EQ(engine->CancelChangeRequests(), c.removed);
    EXPECT_EQ(engine->CancelChangeRequests(), 0);
    gate.Open();

    const std::string wire = std::string(c.wire) + "P";
    const auto got = WireUpToAMarkingProbe(*engine, simulator, wire.size());
    EXPECT_EQ(Kinds(got), wire);
    EXPECT_EQ(TargetMac(got.front()), Device(0).mac);
    EXPECT_EQ(NotifyValues(window, SCAN_MSG_SENT).size(),
              static_cast<std::size_t>(std::count(wire.begin(), wire.end(), 'C')));
}

INSTANTIATE_TEST_SUITE_P(Table, CancelChangeRequests,
                         testing::Values(CancelCase{"ChangesBetweenProbes", "CPCPC", 2, "CPP"},
                                         CancelCase{"OnlyProbesBehind", "CPP", 0, "CPP"},
                                         CancelCase{"OnlyChangesBehind", "CCC", 2, "C"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sender is held in the notice of the first change request, which has left, and a
// hold begins: it counts the change requests still queued, and nothing more leaves while it
// lasts, however long past the spacing. Then what is released leaves in order, what is
// cancelled never does, and a stop ends the hold with the queue.
enum class HoldEnd { Release, Cancel, Stop };
struct HoldCase {
    const char* name;
    HoldEnd end;
    const char* wire;   // before the probe that marks the end
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldSending : public testing::TestWithParam<HoldCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(HoldSending, KeepsTheQueueUntilItEnds)
{
    const HoldCase& c = GetParam();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    Gate gate;
    CFakeWindow window;
    HoldInTheFirstNotice(window, gate);
    auto engine = MakeEngine(window);

    QueueJobs(*engine, "CPCC");
    ASSERT_TRUE(gate.WaitArrived());
    EXPECT_EQ(engine->HoldSending(true), 2);
    gate.Open();
    EXPECT_FALSE(simulator.WaitForLogLines(2, 3 * DatagramSender::SPACING)) << "a datagram left while held";
    EXPECT_EQ(engine->HoldSending(true), 2);   // all still queued

    switch (c.end) {
    case HoldEnd::Release: EXPECT_EQ(engine->HoldSending(false), 2); break;
    case HoldEnd::Cancel:
        EXPECT_EQ(engine->CancelChangeRequests(), 2);
        EXPECT_EQ(engine->HoldSending(false), 0);
        break;
    case HoldEnd::Stop: engine->StopListen(); break;
    }
    const std::string wire = std::string(c.wire) + "P";
    const auto got = WireUpToAMarkingProbe(*engine, simulator, wire.size());
    EXPECT_EQ(Kinds(got), wire);
    for (std::size_t i = 1; i < got.size(); ++i)
        EXPECT_GE(got[i].timeUs - got[i - 1].timeUs, 300000) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, HoldSending,
                         testing::Values(HoldCase{"Released", HoldEnd::Release, "CPCC"},
                                         HoldCase{"Cancelled", HoldEnd::Cancel, "CP"},
                                         HoldCase{"Stopped", HoldEnd::Stop, "C"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Forty datagrams take at least 11.7 s to leave; stopping or destroying the engine while
// they wait neither waits for them nor lets any of them leave afterwards.
struct SendStopCase {
    const char* name;
    bool destroy;
};
void PrintTo(const SendStopCase& c, std::ostream* os) { *os << c.name; }

class SenderStop : public testing::TestWithParam<SendStopCase> {
protected:
    void SetUp() override { REQUIRE_TEST_LAN(); }
};

TEST_P(SenderStop, DropsTheQueueAndSendsNothingAfterwards)
{
    const SendStopCase& c = GetParam();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    CFakeWindow window;
    auto engine = MakeEngine(window);
    engine->StartListen();
    ASSERT_TRUE(WaitForNotify(window, SCAN_MSG_BOUND));
    std::string jobs;
    for (int i = 0; i < 40; ++i)
        jobs += i % 2 ? 'P' : 'C';
    QueueJobs(*engine, jobs);
    ASSERT_TRUE(simulator.WaitForLogLines(1));   // the sender is at work

    auto stop = std::async(std::launch::async, [&] {
        if (c.destroy)
            engine.reset();
        else
            engine->StopListen();
    });
    ASSERT_EQ(stop.wait_for(kWait), std::future_status::ready) << "the stop waited for the queue";
    stop.get();
    const int64_t stopped = NowUs();
    EXPECT_EQ(CountStopNotices(window), c.destroy ? 0u : 1u);

    // A probe from a fresh sender marks the end of what the devices will ever get.
    CFakeWindow otherWindow;
    auto after = c.destroy ? MakeEngine(otherWindow) : std::move(engine);
    if (!c.destroy) {
        EXPECT_EQ(after->CancelChangeRequests(), 0);   // nothing was left queued
    }
    after->SendProbe();
    ASSERT_TRUE(WaitForArrivalAfter(simulator, stopped));
    ASSERT_TRUE(simulator.WaitForLogLines(1));
    const auto got = simulator.Datagrams();
    std::size_t beforeStop = 0;
    for (const auto& d : got)
        beforeStop += d.timeUs <= stopped ? 1 : 0;
    EXPECT_EQ(beforeStop, got.size() - 1) << "only the marking probe came after the stop";
    EXPECT_LT(beforeStop, jobs.size());
    const std::string kinds = Kinds(got);
    EXPECT_EQ(kinds, jobs.substr(0, beforeStop) + "P");
    EXPECT_EQ(NotifyValues(window, SCAN_MSG_SENT).size(),
              static_cast<std::size_t>(std::count(kinds.begin(), kinds.end() - 1, 'C')));
}

INSTANTIATE_TEST_SUITE_P(Table, SenderStop,
                         testing::Values(SendStopCase{"StopListen", false}, SendStopCase{"Destroy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
