// Decoding an announcement and building a change request: time per datagram, and heap
// allocations per datagram (expected: none), counted by a replaced operator new.

#include "Bytes.h"
#include "Datagram.h"
#include "LocalText.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
}

// The replacements pair malloc with free; GCC cannot see that they belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const Bytes kAnnouncement = Cat({
    Magic(),
    {0x01, 0x00},
    {0x11},
    {0xA3, 0x00},
    Field("02:56:4B:00:00:2A", 32),
    Zeros(8),
    Field("10.9.0.100", 20),
    Zeros(20),
    {0x01},
    Field("255.255.255.0", 20),
    Field("10.9.0.254", 20),
    Field("10.9.0.53", 20),
    Field("8.8.4.4", 20),
    {0x01},
    {0x50, 0x00},
    {0xBB, 0x01},
    Field("10.9.0.10", 20),
    {0x04},
    {0x00},
    {0x05},
    {0x00},
    {0x2C, 0x01},
    Field("2.31.7", 10),
    {0x01},
});

void CountAllocations(benchmark::State& state, std::size_t before)
{
    state.counters["allocs_per_datagram"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

// What the listener does with one received announcement: the accept test, then the decoder.
void BM_DecodeAnnouncement(benchmark::State& state)
{
    const std::span<const uint8_t> received(kAnnouncement);
    DeviceRecord record;
    const std::size_t before = allocations;
    for (auto _ : state) {
        if (ClassifyDatagram(received) == DatagramKind::Announcement)
            ReadAnnouncement(received, 0, record);
        benchmark::DoNotOptimize(record);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_DecodeAnnouncement);

// What SetNetwork builds before it sends: the PC's MAC text converted, then the 318 bytes.
void BM_BuildChangeRequest(benchmark::State& state)
{
    const std::u16string_view localMac = u"02:56:54:00:00:01";
    DeviceRecord device, settings;
    ReadAnnouncement(kAnnouncement, 0, device);
    settings = device;
    localtext::WriteField(settings.userId, sizeof settings.userId, "installer");
    localtext::WriteField(settings.password, sizeof settings.password, "a long enough password");
    SetNetworkDatagram datagram;
    const std::size_t before = allocations;
    for (auto _ : state) {
        char mac[19];
        const std::size_t n = localtext::ToLocal8(localMac, mac, sizeof mac);
        WriteSetNetwork(datagram, {mac, n}, 0x0100090A, device, settings);
        benchmark::DoNotOptimize(datagram);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_BuildChangeRequest);

}   // namespace

BENCHMARK_MAIN();
