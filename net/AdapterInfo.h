#pragma once
// The system's adapter list, as one platform function returns it. Texts are 8-bit as
// the system reports them; the rules that pick usable addresses live in InterfaceList.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AdapterAddress {
    std::string address;   // dotted quad
    std::string netmask;   // dotted quad
};

struct AdapterInfo {
    int32_t index = 0;
    std::string name;          // system name
    std::string description;   // shown in the label; the interface name here
    uint8_t hardwareAddress[6] = {};
    int32_t dhcpEnabled = 0;                 // the address was leased with a finite lifetime
    std::vector<AdapterAddress> addresses;   // in the system's order
    std::string firstGateway;                // default route's gateway, "0.0.0.0" when none
    std::string firstDhcpServer;             // where the system records it, else empty
};

// The adapter list of this machine, or nothing when it cannot be obtained.
std::optional<std::vector<AdapterInfo>> ReadSystemAdapters();
