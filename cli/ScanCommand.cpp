/*
 * Gathers the devices that answer a probe. ScanDevices queues two probes, then takes the session's
 * events in batches until Take returns false or the wanted MACs have been heard. Devices that
 * answer without being wanted are returned as well.
 */
#include "ScanCommand.h"

#include "LocalText.h"
#include "MacText.h"
#include "Protocol.h"

#include <unordered_map>

namespace {

std::string MacKey(const DeviceRecord& record) { return std::string(localtext::ReadField(record.mac, sizeof record.mac)); }

}  // namespace

std::vector<DeviceRecord> ScanDevices(EngineSession& session, std::chrono::milliseconds wait,
                                      const std::vector<std::string>& wanted)
{
    session.Engine().SendProbe();   // the limited broadcast first, as the window's first probe
    session.Engine().SendProbe();   // then the interface's directed broadcast, as the next Scan
    const auto deadline = std::chrono::steady_clock::now() + wait;

    std::vector<DeviceRecord> devices;
    std::unordered_map<std::string, std::size_t> byMac;
    std::vector<bool> seen(wanted.size(), false);
    std::size_t seenCount = 0;
    std::vector<ConsoleEvent> events;
    while (wanted.empty() || seenCount < wanted.size()) {
        events.clear();
        if (!session.Take(events, deadline))
            break;
        for (const ConsoleEvent& event : events) {
            if (event.code != SCAN_MSG_DEVICE)
                continue;
            const std::string mac = MacKey(event.record);
            // A known MAC keeps its first index: answers from A, B and A again give A index 0 and
            // B index 1, and the third answer replaces devices[0].
            const auto [found, added] = byMac.try_emplace(mac, devices.size());
            if (added)
                devices.push_back(event.record);
            else
                devices[found->second] = event.record;
            for (std::size_t k = 0; k < wanted.size(); ++k) {
                // seen stops a repeated answer from being counted twice. A MAC listed twice in
                // wanted is ticked off twice by one answer, so duplicates do not hold up the end.
                if (!seen[k] && SameMac(wanted[k], mac)) {
                    seen[k] = true;
                    ++seenCount;
                }
            }
        }
    }
    return devices;
}
