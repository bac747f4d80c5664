#pragma once
// Answers to a probe built before it comes (--burst): one announcement per device, kept
// ready so that a probe is answered by handing them all to the socket at once, as fast as
// the link takes them, with no work between two datagrams.

#include "DeviceWire.h"
#include "SimDevice.h"

#include <cstdint>
#include <span>
#include <vector>

class AnswerBurst {
public:
    // Builds the announcements anew: at the start, and whenever a device has changed.
    void Build(const std::vector<SimDevice>& devices);

    // Every device's announcement, in the devices' order.
    std::span<const std::span<const uint8_t>> Datagrams() const { return views_; }

private:
    std::vector<devwire::Announcement> answers_;
    std::vector<std::span<const uint8_t>> views_;
};
