#pragma once
// The devices' end of the test LAN, for datagrams the simulator does not send: a short
// thread enters the devices' network namespace and sends from there.

#include "Bytes.h"

#include <cstdint>
#include <string>

// Sends `datagram` from `sourceIp` (an address in the devices' namespace, any port) to
// `destinationIp`:`port`. Returns an empty string, or what failed.
std::string SendFromDevices(const Bytes& datagram, const std::string& sourceIp, const std::string& destinationIp,
                            uint16_t port);

// A short announcement (72 bytes: header, MAC text, address) of a device.
Bytes TinyAnnouncement(const std::string& mac, const std::string& ip);
