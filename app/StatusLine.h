#pragma once
// The status line while nothing is being sent: the bind text, then the table's counts.

#include <string>
#include <string_view>

// What sets the status line's parts apart.
inline constexpr std::u16string_view STATUS_SEPARATOR = u"   \u00B7   ";

// "<bind>   ·   12 devices, 3 checked"; with a filter, "5 of 12 devices, ...". The
// counts are of the shown rows. An empty bind text gives the counts alone. A note (what
// was wrong with the settings) comes last, after another dot.
std::u16string StatusText(std::u16string_view bind, int shown, int total, int checked, std::u16string_view note = {});
