#pragma once
// The new settings of a network change as the user gave them (in the Network dialog's
// boxes, or on the command line), checked and written into the settings record of a
// device's request. One set of checks and refusal texts for every front end; only how
// the texts are gathered differs.

#include "DeviceRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The settings' fields in the order the checks read them.
enum class ChangeField { Ip, Netmask, Gateway, Dns1, Dns2, Master, HttpPort, HttpsPort };

inline constexpr std::size_t ADDRESS_FIELD_COUNT = 6;   // Ip to Master
inline constexpr std::size_t PORT_FIELD_COUNT = 2;      // HttpPort, HttpsPort

struct ChangeEntry {
    std::optional<uint8_t> addressMode;   // 1 static, 0 DHCP; none keeps the record's
    // Ip to Master, 8-bit as they would go into their fields.
    std::string addressTexts[ADDRESS_FIELD_COUNT];
    // The start address exactly as given: the dialog reads its box in full here, while
    // addressTexts[0] is what the box's field width lets through.
    std::string typedStart;
    // Whether the address is the change's at all: one a device keeps as it is needs no
    // check as a start address.
    bool startGiven = true;
    bool httpsEnabled = false;
    // Http, https: trimmed; empty or not only digits reads as 0.
    std::string portTexts[PORT_FIELD_COUNT];
};

struct ChangeRefusal {
    std::optional<ChangeField> field;   // the one at fault; none when it is the number of devices
    std::u16string message;
};

// Fields as a set: bit k for ChangeField k.
using FieldSet = unsigned;
inline constexpr FieldSet FieldBit(ChangeField field) { return 1u << static_cast<unsigned>(field); }
// The fields `refusals` name.
FieldSet RefusedFields(const std::vector<ChangeRefusal>& refusals);

// Writes `entry` into `settings` (pre-filled from the device) for a change of
// `devices` devices: the mode, the address texts, the HTTPS switch and the ports, each
// field only once it has passed its check; then checks the start address. Every check is
// made, and every refusal returned, so that all can be shown at once; a refused field
// keeps the value `settings` had. With none, `start` is the address the first request
// carries (when the entry gives it).
std::vector<ChangeRefusal> ReadChangeEntry(const ChangeEntry& entry, std::size_t devices, DeviceRecord& settings,
                                           uint32_t& start);

// "a.b.c.d" for request `index` of a change from `start`: counting upwards when
// `sequential`, else the same address for every device.
std::string RequestAddress(uint32_t start, std::size_t index, bool sequential);
