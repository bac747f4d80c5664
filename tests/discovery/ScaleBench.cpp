// A large site answering one probe: 1,500, 5,000 and 10,000 simulated devices, (a) all at
// once with the engine's default receive queue ask, and (b) each within 250 ms of the probe
// (devsim --spread 250) through a queue of the system's default size (212992 bytes asked).
// For each: the answers that reached a counting window, those lost, and the time from the
// probe to the last delivery, as the median of a few rounds. Then how long StopListen takes
// in the middle of a 10,000-answer flood whose first answer the window never takes, and
// with forty datagrams waiting to be sent.
//
//   scripts/testlan -- build/tests/discovery/discovery_scale_bench [ROUNDS]

#include "CDiscoveryKolvane.h"
#include "DeviceRecord.h"
#include "EngineEvent.h"
#include "LanEngine.h"
#include "Protocol.h"
#include "TestLan.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Counts what the engine delivers and when the last delivery came. In `Refuse` mode it
// takes nothing: every send waits until the engine gives it up, as the real window does
// while its thread is inside StopListen.
class CountingWindow : public CNotifyWindow {
public:
    enum class Mode { Take, Refuse };
    explicit CountingWindow(Mode mode = Mode::Take) : mode_(mode) {}

    void Post(uint32_t, uintptr_t wParam, intptr_t) override
    {
        if (wParam == SCAN_MSG_BOUND)
            bound_ = true;
    }
    bool Send(uint32_t, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) override
    {
        if (mode_ == Mode::Refuse) {
            waiting_ = true;
            while (!abandon.stop_requested())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            return false;
        }
        // What the real window does with them: a copy of each record.
        const EngineBatch single{1, nullptr};
        const EngineBatch& batch = wParam == SCAN_MSG_BATCH ? *reinterpret_cast<const EngineBatch*>(lParam) : single;
        for (std::size_t i = 0; i < batch.count; ++i) {
            DeviceRecord copy;
            const DeviceRecord* record =
                batch.events ? &batch.events[i].record : reinterpret_cast<const DeviceRecord*>(lParam);
            std::memcpy(&copy, record, sizeof copy);
        }
        last_ = Clock::now().time_since_epoch().count();
        delivered_ += batch.count;
        return true;
    }
    bool Exists() const override { return true; }

    bool Bound() const { return bound_; }
    bool Waiting() const { return waiting_; }
    std::size_t Delivered() const { return delivered_; }
    Clock::time_point Last() const { return Clock::time_point(Clock::duration(last_.load())); }

private:
    const Mode mode_;
    std::atomic<bool> bound_{false};
    std::atomic<bool> waiting_{false};
    std::atomic<std::size_t> delivered_{0};
    std::atomic<Clock::rep> last_{0};
};

// Datagrams this network namespace dropped for a full kernel receive queue.
long UdpReceiveBufferErrors()
{
    std::ifstream snmp("/proc/net/snmp");
    std::string names, values, line;
    while (std::getline(snmp, line)) {
        if (line.rfind("Udp: ", 0) != 0)
            continue;
        if (names.empty())
            names = line;
        else
            values = line;
    }
    std::istringstream n(names), v(values);
    std::string name, value;
    while (n >> name && v >> value)
        if (name == "RcvbufErrors")
            return std::stol(value);
    return -1;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::unique_ptr<CDiscoveryKolvane> Engine(CNotifyWindow& window)
{
    auto engine = std::make_unique<CDiscoveryKolvane>();
    engine->Configure(Utf16(Lan().pcIp), Utf16(Lan().pcMask), Utf16(Lan().pcMac));
    engine->notifyWindow = &window;
    engine->notifyMessage = WM_ENGINE_NOTIFY;
    engine->stopWindow = &window;
    engine->stopMessage = WM_ENGINE_STOPPED;
    return engine;
}

struct Round {
    std::size_t delivered = 0;
    long lost = 0;
    uint64_t droppedByEngine = 0;
    long droppedByKernel = 0;
    double lastMs = 0;
    int granted = 0;
};

Round OneScan(int devices, int spreadMs, int askBytes)
{
    Round r;
    SimulatorProcess simulator({"--count", std::to_string(devices), "--spread", std::to_string(spreadMs)});
    if (!simulator.Ready()) {
        std::fprintf(stderr, "simulator: %s\n", simulator.Error().c_str());
        std::exit(1);
    }
    CountingWindow window;
    auto engine = Engine(window);
    if (askBytes > 0)
        engine->receiveBufferBytes = askBytes;
    engine->StartListen();
    if (!WaitFor([&] { return window.Bound(); }, std::chrono::seconds(10))) {
        std::fprintf(stderr, "the listener did not bind\n");
        std::exit(1);
    }
    const long kernelBefore = UdpReceiveBufferErrors();
    const Clock::time_point probe = Clock::now();
    engine->SendProbe();
    // Until every answer has come, or nothing more has come for two seconds.
    for (std::size_t seen = 0;;) {
        const std::size_t before = seen;
        WaitFor([&] { return window.Delivered() >= static_cast<std::size_t>(devices); }, std::chrono::seconds(2));
        seen = window.Delivered();
        if (seen >= static_cast<std::size_t>(devices) || seen == before)
            break;
    }
    engine->StopListen();
    r.delivered = window.Delivered();
    r.lost = devices - static_cast<long>(r.delivered);
    r.droppedByEngine = engine->droppedDatagrams;
    r.droppedByKernel = UdpReceiveBufferErrors() - kernelBefore;
    r.lastMs = r.delivered > 0 ? Ms(window.Last() - probe) : 0;
    r.granted = engine->grantedReceiveBuffer;
    return r;
}

double StopDuringFlood()
{
    SimulatorProcess simulator({"--count", "10000"});
    CountingWindow window(CountingWindow::Mode::Refuse);
    auto engine = Engine(window);
    engine->StartListen();
    WaitFor([&] { return window.Bound(); }, std::chrono::seconds(10));
    engine->SendProbe();
    WaitFor([&] { return window.Waiting(); }, std::chrono::seconds(10));
    const auto start = Clock::now();
    engine->StopListen();
    return Ms(Clock::now() - start);
}

double StopWithSendQueue()
{
    SimulatorProcess simulator;
    CountingWindow window;
    auto engine = Engine(window);
    DeviceRecord device;
    ClearRecord(device);
    std::strcpy(device.mac, "02:56:44:00:0F:01");
    for (int i = 0; i < 40; ++i) {
        if (i % 2)
            engine->SendProbe();
        else
            engine->SetNetwork(device, device);
    }
    // In the middle of a spacing wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    const auto start = Clock::now();
    engine->StopListen();
    return Ms(Clock::now() - start);
}

}   // namespace

int main(int argc, char** argv)
{
    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 77;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const struct {
        const char* name;
        int spreadMs;
        int askBytes;
    } scenarios[] = {
        {"(a) all at once, default ask (4 MiB)", 0, 0},
        {"(b) spread 250 ms, 212992 bytes asked", 250, 212992},
    };
    std::printf("medians of %d rounds\n\n", rounds);
    std::printf("%-40s %7s %14s %9s %6s %14s %14s %12s\n", "scenario", "devices", "granted queue", "delivered", "lost",
                "engine dropped", "kernel dropped", "last at (ms)");
    bool allDelivered = true;
    for (const auto& s : scenarios) {
        for (const int devices : {1500, 5000, 10000}) {
            std::vector<Round> results;
            for (int i = 0; i < rounds; ++i)
                results.push_back(OneScan(devices, s.spreadMs, s.askBytes));
            auto pick = [&](auto field) {
                std::vector<decltype(field(results[0]))> v;
                for (const Round& r : results)
                    v.push_back(field(r));
                return Median(v);
            };
            const std::size_t delivered = pick([](const Round& r) { return r.delivered; });
            std::printf(
                "%-40s %7d %14d %9zu %6ld %14llu %14ld %12.0f\n", s.name, devices,
                pick([](const Round& r) { return r.granted; }), delivered, pick([](const Round& r) { return r.lost; }),
                static_cast<unsigned long long>(pick([](const Round& r) { return r.droppedByEngine; })),
                pick([](const Round& r) { return r.droppedByKernel; }), pick([](const Round& r) { return r.lastMs; }));
            allDelivered = allDelivered && delivered == static_cast<std::size_t>(devices);
        }
    }
    std::vector<double> flood, queue;
    for (int i = 0; i < rounds; ++i) {
        flood.push_back(StopDuringFlood());
        queue.push_back(StopWithSendQueue());
    }
    std::printf("\nStopListen in a 10,000-answer flood      %.1f ms\n", Median(flood));
    std::printf("StopListen with 40 datagrams queued      %.1f ms\n", Median(queue));
    return allDelivered ? 0 : 1;
}
