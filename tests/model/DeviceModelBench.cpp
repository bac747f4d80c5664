// Figures of the device table on its own, without a view: a sort by each kind of column
// over a full table, a filter, a Result change under a filter on the Result, hearing
// devices that are already listed, and new devices into a sorted table.

#include "ColumnTable.h"
#include "DeviceModel.h"
#include "LocalText.h"
#include "SampleDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

DeviceRecord NumberedDevice(int i)
{
    char mac[32];
    char ip[20];
    char version[16];
    // Discovery order is not address order: the sort has work to do.
    const int spread = (i * 7919) % 65536;
    std::snprintf(mac, sizeof mac, "02:56:44:%02X:%02X:%02X", (i >> 16) & 0xFF, (i >> 8) & 0xFF, i & 0xFF);
    std::snprintf(ip, sizeof ip, "10.9.%d.%d", spread / 256, spread % 256);
    std::snprintf(version, sizeof version, "2.%d.%d", i % 13, i % 7);
    return SampleDevice(mac).Address(ip).Version(version).Product(i % 3, 0, i % 40);
}

DeviceModel FullModel(int rows)
{
    DeviceModel model(FillRecordCells, static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        model.Hear(NumberedDevice(i));
    return model;
}

void BM_Sort(benchmark::State& state, int column)
{
    DeviceModel model = FullModel(static_cast<int>(state.range(0)));
    bool descending = false;
    for (auto _ : state) {
        model.SetSort({column, descending});
        descending = !descending;
        benchmark::DoNotOptimize(model.Shown().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Filter(benchmark::State& state, SortState order)
{
    DeviceModel model = FullModel(static_cast<int>(state.range(0)));
    model.SetSort(order);
    const char16_t* typed[] = {u"10.9.3", u""};
    int k = 0;
    for (auto _ : state) {
        model.SetFilter(typed[k ^= 1]);
        benchmark::DoNotOptimize(model.Shown().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HearListed(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    DeviceModel model = FullModel(rows);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.Hear(NumberedDevice(i)));
        i = (i + 1) % rows;
    }
    state.SetItemsProcessed(state.iterations());
}

// New devices into an empty table sorted by a column (or in the discovery order): each
// goes where the order puts it, as the first probe's answers come in.
void BM_HearNew(benchmark::State& state, SortState order)
{
    const int rows = static_cast<int>(state.range(0));
    std::vector<DeviceRecord> heard;
    for (int i = 0; i < rows; ++i)
        heard.push_back(NumberedDevice(i));
    for (auto _ : state) {
        state.PauseTiming();
        DeviceModel model(FillRecordCells, static_cast<std::size_t>(rows));
        model.SetSort(order);
        state.ResumeTiming();
        for (const DeviceRecord& record : heard)
            benchmark::DoNotOptimize(model.Hear(record));
        state.PauseTiming();
        if (model.ShownCount() != rows)
            state.SkipWithError("a row went missing");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// New devices that all announce one address (a batch fresh from the factory): every row
// after the first shares it.
void BM_HearSharedAddress(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DeviceModel model(FillRecordCells, static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            DeviceRecord record = NumberedDevice(i);
            localtext::WriteField(record.ipAddress, sizeof record.ipAddress, "192.168.0.100");
            benchmark::DoNotOptimize(model.Hear(record));
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

}   // namespace

// A filter on the Result over a full table whose rows all read so: one row's Result
// changes, takes it out of the shown rows, and back in with the next.
void BM_ResultUnderResultFilter(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    DeviceModel model = FullModel(rows);
    for (int device = 0; device < rows; ++device)
        model.SetResult(device, u"No reply");
    model.SetFilter(u"no reply");
    int device = 0;
    for (auto _ : state) {
        model.SetResult(device, u"Network setup successful");
        model.SetResult(device, u"No reply");
        device = (device + 1) % rows;
    }
    if (model.ShownCount() != rows)
        state.SkipWithError("a row went missing");
}

BENCHMARK_CAPTURE(BM_Sort, address, COL_ADDRESS)->Arg(1000)->Arg(20000);
BENCHMARK_CAPTURE(BM_Sort, version, COL_VERSION)->Arg(1000)->Arg(20000);
BENCHMARK_CAPTURE(BM_Sort, type_number, COL_TYPE)->Arg(1000)->Arg(20000);
BENCHMARK_CAPTURE(BM_Filter, discovery_order, SortState{})->Arg(1000)->Arg(20000);
BENCHMARK_CAPTURE(BM_Filter, by_address, SortState{COL_ADDRESS, false})->Arg(1000)->Arg(20000);
BENCHMARK(BM_HearListed)->Arg(20000);
BENCHMARK_CAPTURE(BM_HearNew, discovery_order, SortState{})->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HearNew, by_address, SortState{COL_ADDRESS, false})->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HearNew, by_address_descending, SortState{COL_ADDRESS, true})
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultUnderResultFilter)->Arg(1000)->Arg(20000);
BENCHMARK(BM_HearSharedAddress)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
