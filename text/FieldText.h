#pragma once
// Reading a box the way the record fields take it: at most a given number of UTF-16
// units, then the 8-bit form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The first `units` UTF-16 units of `text`, one fewer when the cut would split a
// surrogate pair, so that no character is broken.
std::u16string_view LeadingUnits(std::u16string_view text, std::size_t units);

// The 8-bit form of LeadingUnits(text, units).
std::string LeadingUnits8(std::u16string_view text, std::size_t units);

// A NUL-terminated 8-bit field of a record, as the user interface shows it.
std::u16string FieldText(const char* field, std::size_t width);
template <std::size_t N>
std::u16string FieldText(const char (&field)[N])
{
    return FieldText(field, N);
}

// A number as decimal digits, with a minus sign when negative.
std::u16string DecimalText(int64_t value);
