#pragma once
// What a change plan changes, one sentence per setting: "HTTPS: on for all 60 (20 now
// off)". The window asks with these before it sends; vantrel-cli --dry-run prints them.

#include "ChangePlan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sentence for each setting that the plan changes on at least one device, in the order
// mode, address, netmask, gateway, DNS 1 and 2, master, HTTPS, the two ports; none for a
// setting every device keeps. Device texts in them are made harmless for a screen.
std::vector<std::u16string> ChangeSummary(const ChangePlan& plan);

// How the summary and the dialog name a value: an address mode, and a text of a device's
// (harmless for a screen; "(none)" when empty).
std::u16string ModeName(uint8_t mode);
std::u16string ValueName(std::u16string_view text);
