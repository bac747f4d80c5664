#pragma once
// One device as every component sees it. Plain bytes only, so that a byte copy is a
// complete copy: records cross from the listener thread to the window as copies.

#include <cstdint>
#include <cstring>
#include <type_traits>

struct DeviceRecord {
    char mac[32];           // row key: the MAC text exactly as the device sent it
    int32_t changeResult;   // last change reply: 0 applied, anything else refused
    uint8_t shown;          // 1 once the table has shown this record
    char currentIp[20];     // address reported in the last announcement or reply
    char userId[50];        // device login, sent with change requests
    char password[50];
    char ipAddress[20];   // shown address; in the settings record the new address
    char version[20];
    char masterAddress[20];
    char netmask[20];
    char gateway[20];
    char dns1[20];
    char dns2[20];
    uint8_t httpsEnabled;
    uint16_t httpPort;
    uint16_t httpsPort;
    uint8_t productKind;   // 0 server; 1, 2, 4 door controllers
    uint8_t model;         // 1..3 editions, 5 door, 7 elevator
    uint8_t addressMode;   // 1 static, 0 DHCP
    uint8_t licensed;
    uint16_t typeNumber;
    uint8_t probeTarget;   // 0 limited, 1 directed broadcast, 255 heard before any probe
};

static_assert(std::is_trivially_copyable_v<DeviceRecord>);
static_assert(std::is_standard_layout_v<DeviceRecord>);

// Every byte zero, padding included, so that equal contents compare equal byte for byte.
inline void ClearRecord(DeviceRecord& record) { std::memset(&record, 0, sizeof record); }
