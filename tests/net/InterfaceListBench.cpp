// How long filling the interface list takes: the rules on a made-up list, and the whole
// read of this machine's (or test LAN's) adapters.

#include "InterfaceList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times the interface list at three depths: the rules alone on generated adapters, the system read
// alone, and both together through the default Enumerate(). Comparing the last two shows roughly
// what the rules add to a real read.
std::vector<AdapterInfo> MadeUpAdapters(int adapters, int addressesEach)
{
    std::vector<AdapterInfo> list;
    for (int a = 0; a < adapters; ++a) {
        AdapterInfo info;
        info.index = a + 1;
        info.name = info.description = "eth" + std::to_string(a);
        // Adapters 0, 4, 8 and so on get no gateway, so both groups occur: with 4 adapters one
        // lacks it, with 64 sixteen do.
        info.firstGateway = a % 4 == 0 ? "0.0.0.0" : "10." + std::to_string(a) + ".0.254";
        for (int i = 0; i < addressesEach; ++i)
            info.addresses.push_back({"10." + std::to_string(a) + ".0." + std::to_string(i + 1), "255.255.255.0"});
        list.push_back(std::move(info));
    }
    return list;
}

void BM_EnumerateMadeUpList(benchmark::State& state)
{
    const auto adapters = MadeUpAdapters(static_cast<int>(state.range(0)), 4);
    InterfaceList list;
    for (auto _ : state) {
        // The lambda copies the whole adapter vector on each pass, so the measured time includes
        // that copy; building the adapters stays outside the loop.
        benchmark::DoNotOptimize(list.Enumerate([&] { return std::optional(adapters); }));
    }
    state.counters["records"] = static_cast<double>(list.size());
    state.counters["record_bytes"] = sizeof(InterfaceRecord);
}
BENCHMARK(BM_EnumerateMadeUpList)->Arg(4)->Arg(64);

void BM_ReadSystemAdapters(benchmark::State& state)
{
    std::size_t count = 0;
    for (auto _ : state) {
        const auto adapters = ReadSystemAdapters();
        // A failed read counts as 0 adapters, so a zero in the results may mean failure.
        count = adapters ? adapters->size() : 0;
        benchmark::DoNotOptimize(count);
    }
    state.counters["adapters"] = static_cast<double>(count);
}
BENCHMARK(BM_ReadSystemAdapters);

void BM_EnumerateSystem(benchmark::State& state)
{
    // The list outlives the loop, so passes after the first refill a list already used.
    InterfaceList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Enumerate());
    state.counters["records"] = static_cast<double>(list.size());
}
BENCHMARK(BM_EnumerateSystem);

}   // namespace

BENCHMARK_MAIN();
