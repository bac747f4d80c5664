// A large site answering one scan: N simulated devices (default 500) answer one probe at
// once; how many reach a window that records every record, and when the first and the
// last arrive. ScaleBench goes on to thousands of devices.
//
//   scripts/testlan -- build/tests/discovery/discovery_scan_bench [N]

#include "LanEngine.h"
#include "TestLan.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Datagrams this network namespace dropped for a full receive queue.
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

}   // namespace

int main(int argc, char** argv)
{
    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 77;
    }
    const int devices = argc > 1 ? std::atoi(argv[1]) : 500;
    SimulatorProcess simulator({"--count", std::to_string(devices)});
    if (!simulator.Ready()) {
        std::fprintf(stderr, "simulator: %s\n", simulator.Error().c_str());
        return 1;
    }

    CFakeWindow window;
    std::mutex arrivalsLock;
    std::vector<Clock::time_point> arrivals;
    window.SetHandlerHook([&] {
        std::lock_guard lock(arrivalsLock);
        arrivals.push_back(Clock::now());
    });
    auto engine = MakeEngine(window);
    engine->StartListen();
    if (!WaitForNotify(window, SCAN_MSG_BOUND)) {
        std::fprintf(stderr, "the listener did not bind\n");
        return 1;
    }
    const int queueBytes = engine->grantedReceiveBuffer;
    const long droppedBefore = UdpReceiveBufferErrors();

    const Clock::time_point probe = Clock::now();
    engine->SendProbe();
    // Until every device has arrived, or nothing more has come for five seconds.
    std::size_t seen = 0;
    while (window.WaitUntil([&] { return window.HandledSends().size() > seen; }, std::chrono::seconds(5))) {
        seen = window.HandledSends().size();
        if (seen >= static_cast<std::size_t>(devices))
            break;
    }
    engine->StopListen();

    std::set<std::string> macs;
    for (const auto& handled : window.HandledSends())
        macs.insert(handled.record.mac);
    std::lock_guard lock(arrivalsLock);
    std::printf("devices answering one probe   %d\n", devices);
    std::printf("reached the window            %zu (%zu distinct MACs)\n", arrivals.size(), macs.size());
    std::printf("dropped by the receive queue  %ld\n", UdpReceiveBufferErrors() - droppedBefore);
    std::printf("listener receive queue        %d bytes\n", queueBytes);
    if (!arrivals.empty()) {
        const double last = Ms(arrivals.back() - probe);
        std::printf("first arrival after probe     %.0f ms\n", Ms(arrivals.front() - probe));
        std::printf("last arrival after probe      %.0f ms\n", last);
        std::printf("rate                          %.2f per second\n",
                    arrivals.size() > 1 ? (arrivals.size() - 1) * 1000.0 / Ms(arrivals.back() - arrivals.front())
                                        : 0.0);
    }
    return arrivals.size() == static_cast<std::size_t>(devices) ? 0 : 1;
}
