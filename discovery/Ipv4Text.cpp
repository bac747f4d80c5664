#include "Ipv4Text.h"

#include <cstdio>
#include <cstring>

bool ParseDottedDecimal(std::string_view text, uint32_t& address)
{
    uint8_t octets[4];
    std::size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return false;
            ++pos;
        }
        unsigned value = 0;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            ++pos;
            ++digits;
        }
        // "010" is refused: some readers take it as octal, so it names no one address.
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[pos - digits] == '0'))
            return false;
        octets[part] = static_cast<uint8_t>(value);
    }
    if (pos != text.size())
        return false;
    address = AddressFromOctets(octets[0], octets[1], octets[2], octets[3]);
    return true;
}

uint32_t AddressFromOctets(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t octets[4] = {a, b, c, d};
    uint32_t address;
    std::memcpy(&address, octets, sizeof address);
    return address;
}

uint8_t AddressOctet(uint32_t address, int index)
{
    uint8_t octets[4];
    std::memcpy(octets, &address, sizeof octets);
    return octets[index & 3];
}

void FormatDottedDecimal(uint32_t address, char* out, std::size_t capacity)
{
    std::snprintf(out, capacity, "%d.%d.%d.%d", AddressOctet(address, 0), AddressOctet(address, 1),
                  AddressOctet(address, 2), AddressOctet(address, 3));
}
