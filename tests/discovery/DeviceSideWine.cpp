#include "DeviceSide.h"

#include "LinuxProgram.h"

#include <chrono>

std::string SendFromDevices(const Bytes& datagram, const std::string& sourceIp, const std::string& destinationIp,
                            uint16_t port)
{
    LinuxProgram sender;
    std::string error;
    if (!sender.Start({VANTREL_DEVICE_SEND, sourceIp, destinationIp, std::to_string(port), HexText(datagram)}, error))
        return error;
    const std::optional<int> status = sender.Wait(std::chrono::seconds(10));
    if (!status)
        return "discovery_device_send did not end";
    return *status == 0
             ? ""
             : "discovery_device_send failed with status " + std::to_string(*status) + " (its reason is above)";
}
