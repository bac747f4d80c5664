#include "EngineFactory.h"

#include "CDiscoveryKolvane.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// Benchmarks play an ordinary user's desktop, whose kernel grants no more than its default
// receive queue, on a machine that would grant the full ask: this caps the ask there.
// Anything but a whole number of bytes from 1 up to the engine's own ask is ignored.
void CapReceiveBufferForBenchmarks(CDiscoveryBase& engine)
{
    const char* text = std::getenv(RECEIVE_BUFFER_CAP_ENV);
    if (text == nullptr)
        return;
    const std::string_view value(text);
    int bytes = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bytes);
    if (error == std::errc() && end == value.data() + value.size() && bytes > 0 && bytes < engine.receiveBufferBytes)
        engine.receiveBufferBytes = bytes;
}

}   // namespace

std::unique_ptr<CDiscoveryBase> MakeEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac)
{
    auto engine = std::make_unique<CDiscoveryKolvane>();
    engine->Configure(ip, mask, mac);
    CapReceiveBufferForBenchmarks(*engine);
    return engine;
}
