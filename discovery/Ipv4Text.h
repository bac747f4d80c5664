#pragma once
// IPv4 addresses as the engine keeps them (network byte order: the first octet lies first
// in memory) and as texts ("%d.%d.%d.%d").

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr uint32_t LIMITED_BROADCAST = 0xFFFFFFFFu;

// Four decimal numbers from 0 to 255, one to three digits each without leading zeros,
// joined by points and nothing else. Returns false, leaving `address` alone, for any other text.
bool ParseDottedDecimal(std::string_view text, uint32_t& address);

// The address in network byte order built from its four octets, first octet first.
uint32_t AddressFromOctets(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

// The octet at `index` (0 = first) of an address in network byte order.
uint8_t AddressOctet(uint32_t address, int index);

// Writes "%d.%d.%d.%d" and a NUL into `out` (16 bytes are always enough).
void FormatDottedDecimal(uint32_t address, char* out, std::size_t capacity);
