#pragma once
// An engine for the rules' tests: it records what the window and the Network dialog ask
// of it and never opens a socket. Probes only move targetIndex as the real engine does;
// the operations it does not replace answer as the real engine's do.

#include "CCheckListCtrl.h"
#include "CDiscoveryKolvane.h"
#include "DeviceRecord.h"
#include "FakeWindowLayer.h"
#include "LocalText.h"

#include <map>
#include <set>

#include <string>
#include <vector>

struct SetNetworkCall {
    DeviceRecord device;
    DeviceRecord settings;
    bool busyCursor;   // the wait cursor was up when the request went out
};

// Everything the engines of one test were asked to do.
struct EngineLog {
    int created = 0;
    int started = 0;
    int probes = 0;
    std::vector<int> repeatedProbes;   // targetIndex at each RepeatProbe
    int stopped = 0;
    int destroyed = 0;
    int rowsAtStop = -1;            // table rows when the last engine was stopped
    std::u16string ip, mask, mac;   // the last engine's configuration
    CDiscoveryBase* current = nullptr;
    std::vector<SetNetworkCall> setNetwork;
    int cancels = 0;                        // CancelChangeRequests calls
    int cancelRemoves = 0;                  // what each of them says it removed, and a hold counts
    std::vector<bool> holds;                // HoldSending calls, in order
    std::map<std::string, uint64_t> left;   // the sender's count of requests that left, by MAC
    std::set<std::string> unqueued;         // MACs whose change requests the queue does not take
};

class FakeEngine : public CDiscoveryKolvane {
public:
    // `table` is read when the engine stops, `system` when a change request goes out;
    // either may be absent.
    explicit FakeEngine(EngineLog& log, const CCheckListCtrl* table = nullptr, const FakeWindowSystem* system = nullptr)
        : log_(log), table_(table), system_(system)
    {
        ++log_.created;
        log_.current = this;
    }
    ~FakeEngine() override
    {
        ++log_.destroyed;
        if (log_.current == this)
            log_.current = nullptr;
    }

    int StartListen() override
    {
        ++log_.started;
        return 1;
    }
    int SendProbe() override
    {
        targetIndex = (targetIndex + 1) % 2;
        ++log_.probes;
        return 1;
    }
    int RepeatProbe() override
    {
        log_.repeatedProbes.push_back(targetIndex);
        return 1;
    }
    int SetNetwork(const DeviceRecord& device, const DeviceRecord& settings) override
    {
        log_.setNetwork.push_back({device, settings, system_ && system_->waitCursorDepth > 0});
        return log_.unqueued.contains(std::string(localtext::ReadField(device.mac, sizeof device.mac))) ? 0 : 1;
    }
    int CancelChangeRequests() override
    {
        ++log_.cancels;
        return log_.cancelRemoves;
    }
    int HoldSending(bool hold) override
    {
        log_.holds.push_back(hold);
        return log_.cancelRemoves;
    }
    uint64_t ChangeRequestsLeft(const DeviceRecord& device) override
    {
        const auto found = log_.left.find(std::string(localtext::ReadField(device.mac, sizeof device.mac)));
        return found == log_.left.end() ? 0 : found->second;
    }
    int StopListen() override
    {
        ++log_.stopped;
        log_.rowsAtStop = table_ ? table_->GetItemCount() : -1;
        return 1;
    }

private:
    EngineLog& log_;
    const CCheckListCtrl* table_;
    const FakeWindowSystem* system_;
};
