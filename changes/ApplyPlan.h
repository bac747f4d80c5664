#pragma once
// A change plan for many devices: CSV in UTF-8, a header line naming the columns, then one
// line per device. The cells are split at the header line's delimiter: comma, semicolon
// or tab, as spreadsheets write them. Columns: mac (required, six hex pairs), mode
// (static|dhcp), ip, netmask, gateway, dns1, dns2, master, https (on|off), http_port,
// https_port; an empty cell keeps the device's value. Blank lines, lines of empty cells
// and lines starting with '#' are skipped; a workbook or UTF-16 text is refused as such.

#include "ChangePlan.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most a plan file may hold; a larger one is refused unread.
inline constexpr std::size_t MAX_PLAN_BYTES = 4 * 1024 * 1024;

// False with every fault in `errors` ("line N: ...") when the text is not such a plan.
bool ParsePlan(std::string_view text, std::vector<PlanLine>& lines, std::vector<std::string>& errors);
