#include "DeviceSimulator.h"

#include "DeviceWire.h"

#include <utility>

DeviceSimulator::DeviceSimulator(std::vector<SimDevice> devices, std::string userId, std::string password)
    : devices_(std::move(devices)),
      // The request carries the login in 50-byte fields, so compare what fits there.
      userId_(devwire::FieldText(userId, 50)), password_(devwire::FieldText(password, 50))
{
}

void DeviceSimulator::Announce(std::size_t index, const Send& send) const
{
    if (index >= devices_.size())
        return;
    devwire::Announcement out;
    devwire::WriteAnnouncement(devices_[index], out);
    send(out);
}

void DeviceSimulator::Handle(std::span<const uint8_t> datagram, const Send& send)
{
    switch (devwire::Classify(datagram)) {
    case devwire::Kind::Probe:
        for (std::size_t i = 0; i < devices_.size(); ++i)
            Announce(i, send);
        break;
    case devwire::Kind::ChangeRequest: {
        const devwire::ChangeRequest request = devwire::ReadChangeRequest(datagram);
        const bool loginMatches = request.userId == userId_ && request.password == password_;
        devwire::ChangeReply out;
        for (SimDevice& device : devices_) {
            // targetMac is a 20-byte field: the sender cut our MAC text to 19 bytes.
            if (devwire::FieldText(device.mac, 20) != request.targetMac || device.answersChanges == 0)
                continue;
            if (loginMatches) {
                device.addressMode = request.addressMode;
                // On DHCP the simulated server hands the device its old address again.
                if (request.addressMode != 0)
                    device.ip = request.ipAddress;
                device.netmask = request.netmask;
                device.gateway = request.gateway;
                device.dns1 = request.dns1;
                device.dns2 = request.dns2;
                device.httpsEnabled = request.httpsEnabled;
                device.httpPort = request.httpPort;
                device.httpsPort = request.httpsPort;
                device.master = request.master;
            }
            devwire::WriteChangeReply(device, loginMatches ? kApplied : kLoginRefused, out);
            send(out);
        }
        break;
    }
    case devwire::Kind::Other: break;
    }
}
