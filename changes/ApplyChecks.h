#pragma once
// The checks that Apply makes before anything is sent, kept apart from the widgets.
// Texts are the 8-bit form that goes on the wire.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Address texts fill 20-byte fields: 19 bytes and the NUL.
inline constexpr std::size_t ADDRESS_TEXT_BYTES = 19;
// The login fills 50-byte fields.
inline constexpr std::size_t LOGIN_TEXT_BYTES = 49;

// Whether a start address typed in static mode names exactly the address that will be
// sent: it fits its field, and it is four parts of decimal digits, each 0 to 255.
// Parts are separated the lenient way ParseDottedAddress reads them, so leading zeros
// (192.168.001.010) and doubled dots (1..2.3.4) still pass; a fifth part, a part above
// 255, a sign, a space or a missing part do not.
bool IsPlainStartAddress(std::string_view text);

// The number in a port box: 0 when the box holds no number (empty, or not only digits),
// nothing when the number does not fit 16 bits.
std::optional<uint16_t> ReadPortNumber(std::string_view text);
