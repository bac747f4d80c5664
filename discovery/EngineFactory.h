#pragma once
// The one place that names the engine the programs run: configured for an interface's
// address, netmask and MAC texts (UTF-16, at most 32 characters each), not yet listening.

#include "CDiscoveryBase.h"

#include <memory>
#include <string_view>

std::unique_ptr<CDiscoveryBase> MakeEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac);
