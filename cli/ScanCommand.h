#pragma once
// A scan from the console: a probe to each of the engine's two targets, as Scan
// alternates them in the window, and every answer collected, one record per MAC (the
// latest), in the order the devices were first heard, at most as many as the window's
// table holds.

#include "AsBuiltList.h"
#include "DeviceModel.h"
#include "DeviceRecord.h"
#include "EngineSession.h"
#include "Settings.h"
#include "RecordFormat.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr std::size_t DEFAULT_MAX_DEVICES = static_cast<std::size_t>(MAX_DEVICES_SETTING.fallback);

// The devices heard so far, kept in `devices` (the session's), which the list empties
// first. A new MAC past `maxDevices` is left out, and the first one left out is reported
// once on `notes` ("Device list full (N)"); known MACs still update. A MAC of `wanted` is
// always taken, full or not: a change must find its devices.
class ScanList {
public:
    ScanList(DeviceModel& devices, std::size_t maxDevices, const std::vector<std::string>& wanted, std::ostream& notes);

    void Add(const DeviceRecord& record);
    bool AllWanted() const { return !wanted_.empty() && seenCount_ == wanted_.size(); }
    bool Full() const { return full_; }
    std::vector<DeviceRecord> Devices() const;

private:
    std::unordered_map<std::string, bool> wanted_;   // by MacKey: whether heard
    std::ostream& notes_;
    DeviceModel& table_;   // by the MAC text as sent, as the window's rows
    std::size_t seenCount_ = 0;
    bool full_ = false;
};

// The note for answers the system dropped before the listener could take them, e.g.
// "vantrel-cli: 12 answers dropped by the system" and a newline; empty for none.
std::string DroppedAnswersNote(uint64_t dropped);

// Whether a scan may end as soon as every wanted MAC has answered, or collects the whole
// site (a change checks its new addresses against every other device).
enum class ScanEnd { WhenAllWanted, AtTheDeadline };

// Collects until `wait` has passed since the probes were queued, or, with
// ScanEnd::WhenAllWanted, earlier once every MAC of `wanted` has answered (when it is not
// empty). Whatever the engine queues, it returns once the deadline has passed. Answers
// the listener lost are reported on standard error (DroppedAnswersNote).
std::vector<DeviceRecord> ScanDevices(EngineSession& session, std::chrono::milliseconds wait,
                                      const std::vector<std::string>& wanted = {},
                                      std::size_t maxDevices = DEFAULT_MAX_DEVICES,
                                      ScanEnd end = ScanEnd::WhenAllWanted);

// The as-built list of the scanned devices (AsBuiltList.h), as the session's model holds
// them (their addresses marked against its subnet, the interface's, as the window marks
// them), each one's last change from `changes`.
Sheet AsBuiltSheet(const DeviceModel& devices, const LastChanges& changes);
