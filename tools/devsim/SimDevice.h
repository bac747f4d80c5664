#pragma once
// One simulated device: what it announces, and what a change request may change.

#include <cstdint>
#include <string>

struct SimDevice {
    std::string mac;   // "02:56:44:00:00:01"; the key a change request is addressed by
    std::string ip;
    std::string netmask;
    std::string gateway;
    std::string dns1;
    std::string dns2;
    std::string master;        // master address
    std::string version;       // firmware version, up to 10 bytes (its wire field has no room for a NUL)
    uint8_t addressMode = 1;   // 1 static, 0 DHCP
    uint8_t httpsEnabled = 0;
    uint16_t httpPort = 80;
    uint16_t httpsPort = 443;
    uint8_t productKind = 1;   // 0 server; 1, 2, 4 door controllers
    uint8_t model = 1;         // 1..3 editions, 5 door, 7 elevator
    uint16_t typeNumber = 1;
    uint8_t licensed = 1;
    uint8_t answersChanges = 1;   // 0: announces itself but neither applies nor answers change requests

    bool operator==(const SimDevice&) const = default;
};
