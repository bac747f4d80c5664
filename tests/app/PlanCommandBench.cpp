// Figures of a site plan in the window, on the recording layer and a fake engine (no
// toolkit, no network): how long the window's thread is held from opening a plan of
// every listed device to its one question (read, checked, previewed), and how long the
// as-built list of the whole table takes to make.
//
//   build/tests/app/app_PlanCommandBench

#include "MainWindowKit.h"

#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string MacOfDevice(int k)
{
    char mac[18];
    std::snprintf(mac, sizeof mac, "02:56:44:%02X:%02X:%02X", (k >> 16) & 0xFF, (k >> 8) & 0xFF, k & 0xFF);
    return mac;
}

// 10.A.B.C with C from 1 to 250, so that no address is a network's or a broadcast's.
std::string AddressOfDevice(int k, int base)
{
    const int n = k + base;
    return "10." + std::to_string(n / (250 * 250) % 250 + 1) + "." + std::to_string(n / 250 % 250) + "."
         + std::to_string(n % 250 + 1);
}

// A window listing `devices` devices, and a plan giving each a new address and gateway.
struct Site {
    explicit Site(int devices)
    {
        w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, 0x0A00A8C0);
        w.window->Pump();
        w.dialog->session.settings.maxDevices = static_cast<std::size_t>(devices);
        std::string plan = "mac,ip,netmask,gateway\n";
        for (int k = 0; k < devices; ++k) {
            w.Announce(Device(MacOfDevice(k).c_str(), AddressOfDevice(k, 0).c_str()));
            plan += MacOfDevice(k) + "," + AddressOfDevice(k, devices) + ",255.0.0.0,10.0.0.1\n";
        }
        w.window->TypeText(IDC_USER_ID, u"installer");
        file = dir.Write("plan.csv", plan);
    }
    TempDir dir;
    MainWindowUnderTest w;
    std::string file;
};

void BM_OpenPlanToQuestion(benchmark::State& state)
{
    Site site(static_cast<int>(state.range(0)));
    if (site.w.dialog->DeviceCount() != state.range(0)) {
        state.SkipWithError("the table did not take every device");
        return;
    }
    std::size_t asked = 0;
    for (auto _ : state) {
        site.w.dialog->plan.Open(site.file);   // answered No: nothing is sent, the preview goes
        asked = site.w.window->questions.size();
    }
    if (asked != static_cast<std::size_t>(state.iterations()) || !site.w.log.setNetwork.empty())
        state.SkipWithError("the plan did not come to its one question");
    state.counters["devices"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenPlanToQuestion)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AsBuiltList(benchmark::State& state)
{
    Site site(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = site.w.dialog->AsBuiltText().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["devices"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AsBuiltList)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

BENCHMARK_MAIN();
