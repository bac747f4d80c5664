#pragma once
// Writing texts into the fixed UTF-16 fields of InterfaceRecord: always NUL-terminated,
// never past the field, and never ending in half of a surrogate pair.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf16field {

// The 8-bit system text as UTF-16, or empty when it is not valid in the local 8-bit
// character set (a half-converted name would be worse than none).
std::u16string FromSystemText(std::string_view text);

// Copies `text` into a field of `width` units: cut to at most width - 1 units, NUL after
// it, the rest of the field zero.
void Store(char16_t* field, std::size_t width, std::u16string_view text);

template <std::size_t N>
void Store(char16_t (&field)[N], std::u16string_view text)
{
    Store(field, N, text);
}

template <std::size_t N>
void StoreSystemText(char16_t (&field)[N], std::string_view text)
{
    Store(field, N, FromSystemText(text));
}

}   // namespace utf16field
