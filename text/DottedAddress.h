#pragma once
// Dotted IPv4 addresses as texts, in one place: the strict reader every check and file
// uses, the lenient reader the devices' own tools have always used, and one way to write
// them. Two number forms meet here: network byte order (the first octet lies first in
// memory), as the engine and the datagrams keep addresses, and first octet highest, as the
// checks compare them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr uint32_t LIMITED_BROADCAST = 0xFFFFFFFFu;

// Four decimal numbers from 0 to 255, one to three digits each without leading zeros,
// joined by points and nothing else. Returns false, leaving `address` alone, for any other
// text. `address` in network byte order.
bool ParseDottedDecimal(std::string_view text, uint32_t& address);

// The same reader, first octet highest.
std::optional<uint32_t> DottedNumber(std::string_view text);

// The address in network byte order built from its four octets, first octet first.
uint32_t AddressFromOctets(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

// The octet at `index` (0 = first) of an address in network byte order.
uint8_t AddressOctet(uint32_t address, int index);

// Writes "%d.%d.%d.%d" and a NUL into `out` (16 bytes are always enough); `address` in
// network byte order.
void FormatDottedDecimal(uint32_t address, char* out, std::size_t capacity);

// The same text of an address whose first octet is highest.
std::u16string DottedText(uint32_t address);

// The lenient reader, into a number whose first part is the high byte, so that what older
// versions accepted still gives the same number. At most the first 19 characters are
// read. Runs of dots count as one separator and leading or trailing dots give no part;
// each part is read like atoi (leading white space and a sign allowed, stops at the first
// non-digit, saturates at the int range); missing parts are 0 and parts after the fourth
// are ignored. The parts are combined without range checks in wrapping 32-bit arithmetic,
// so 10.0.0.300 reads as 10.0.1.44.
uint32_t ParseDottedAddress(const char* text);
