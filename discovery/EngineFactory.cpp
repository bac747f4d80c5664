#include "EngineFactory.h"

#include "CDiscoveryKolvane.h"

std::unique_ptr<CDiscoveryBase> MakeEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac)
{
    auto engine = std::make_unique<CDiscoveryKolvane>();
    engine->Configure(ip, mask, mac);
    return engine;
}
