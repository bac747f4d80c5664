#pragma once
// The one place that names the engine the programs run: configured for an interface's
// address, netmask and MAC texts (UTF-16, at most 32 characters each), not yet listening.

#include "CDiscoveryBase.h"

#include <memory>
#include <string_view>

// For benchmarks only: a number of bytes that caps the listener's receive queue ask, to
// play a system that grants no more (212992 on a stock Linux).
inline constexpr char RECEIVE_BUFFER_CAP_ENV[] = "VANTREL_BENCH_RECEIVE_BUFFER";

std::unique_ptr<CDiscoveryBase> MakeEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac);
