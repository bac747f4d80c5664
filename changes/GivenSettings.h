#pragma once
// New settings as a user gives them for a change (on the command line or in a plan's
// cells): each one may be given or not, and what is not given keeps the device's value.

#include "ChangeEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct GivenSettings {
    std::optional<uint8_t> addressMode;                             // 1 static, 0 DHCP
    std::optional<std::string> addressTexts[ADDRESS_FIELD_COUNT];   // in ChangeField order
    std::optional<bool> httpsEnabled;
    std::optional<std::string> portTexts[PORT_FIELD_COUNT];
};

// Whether any setting is given.
bool AnyGiven(const GivenSettings& given);

// `line`'s values over `common`'s.
GivenSettings Overlay(const GivenSettings& common, const GivenSettings& line);

// The HTTPS switch as every file of ours may write it: on/off, true/false, 1/0, in any
// case; nothing for any other text.
std::optional<bool> ParseSwitchText(std::string_view text);

// How the switch is written wherever a file or the console shows it.
inline constexpr std::string_view SwitchText(bool on) { return on ? "on" : "off"; }
