#include "DottedAddress.h"

#include <climits>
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

std::optional<uint32_t> DottedNumber(std::string_view text)
{
    uint32_t address = 0;   // network byte order
    if (!ParseDottedDecimal(text, address))
        return std::nullopt;
    return (uint32_t{AddressOctet(address, 0)} << 24) | (uint32_t{AddressOctet(address, 1)} << 16)
         | (uint32_t{AddressOctet(address, 2)} << 8) | AddressOctet(address, 3);
}

std::u16string DottedText(uint32_t address)
{
    char text[16];
    FormatDottedDecimal(AddressFromOctets(static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
                                          static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)),
                        text, sizeof text);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// atoi without its undefined behaviour on overflow: saturates instead.
int AtoiSaturating(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);   // -(INT_MAX + 1) is INT_MIN
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}   // namespace

uint32_t ParseDottedAddress(const char* text)
{
    // Work copy of at most 19 characters, as the address fields hold.
    char work[32] = {};
    std::size_t length = 0;
    while (length < 19 && text[length] != '\0') {
        work[length] = text[length];
        ++length;
    }

    int parts[4] = {0, 0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 4) {
        while (i < length && work[i] == '.')
            ++i;
        if (i == length)
            break;
        const std::size_t start = i;
        while (i < length && work[i] != '.')
            ++i;
        parts[count++] = AtoiSaturating(std::string_view(work + start, i - start));
    }

    uint32_t value = static_cast<uint32_t>(parts[0]);
    for (int k = 1; k < 4; ++k)
        value = value * 256u + static_cast<uint32_t>(parts[k]);
    return value;
}
