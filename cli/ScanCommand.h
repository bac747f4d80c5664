#pragma once
// A scan from the console: a probe to each of the engine's two targets, as Scan
// alternates them in the window, and every answer collected, one record per MAC (the
// latest), in the order the devices were first heard.

#include "DeviceRecord.h"
#include "EngineSession.h"

#include <chrono>
#include <string>
#include <vector>

// Collects until `wait` has passed since the probes were queued, or earlier once every
// MAC of `wanted` has answered (when it is not empty).
std::vector<DeviceRecord> ScanDevices(EngineSession& session, std::chrono::milliseconds wait,
                                      const std::vector<std::string>& wanted = {});
