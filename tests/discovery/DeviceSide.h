#pragma once
// The devices' end of the test LAN, for datagrams the simulator does not send. On Linux
// a short thread enters the devices' network namespace and sends from there; a Windows
// test under Wine, which cannot enter it, runs the Linux build's discovery_device_send.

#include "Bytes.h"

#include <cstdint>
#include <optional>
#include <string>

// Sends `datagram` from `sourceIp` (an address in the devices' namespace, any port) to
// `destinationIp`:`port`. Returns an empty string, or what failed.
std::string SendFromDevices(const Bytes& datagram, const std::string& sourceIp, const std::string& destinationIp,
                            uint16_t port);

// A short announcement (72 bytes: header, MAC text, address) of a device.
Bytes TinyAnnouncement(const std::string& mac, const std::string& ip);

// The datagram as hexadecimal text, two digits a byte, and back (nothing for text that
// is not such).
std::string HexText(const Bytes& datagram);
std::optional<Bytes> FromHexText(const std::string& text);
