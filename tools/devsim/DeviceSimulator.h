#pragma once
// The devices' behaviour, apart from sockets: a probe is answered with one announcement
// per device; a change request is applied by the device it addresses when its login
// matches, and answered with a change reply either way.

#include "SimDevice.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class DeviceSimulator {
public:
    static constexpr uint8_t kApplied = 0;
    static constexpr uint8_t kLoginRefused = 1;

    using Send = std::function<void(std::span<const uint8_t> datagram)>;

    DeviceSimulator(std::vector<SimDevice> devices, std::string userId, std::string password);

    // Answers one received datagram through `send`; anything but a probe or a change
    // request to one of our MACs gets no answer.
    void Handle(std::span<const uint8_t> datagram, const Send& send);

    // The announcement of device `index` (of Devices()) through `send`: its answer to a
    // probe, for an answer that was put off.
    void Announce(std::size_t index, const Send& send) const;

    const std::vector<SimDevice>& Devices() const { return devices_; }

private:
    std::vector<SimDevice> devices_;
    std::string userId_;
    std::string password_;
};
