#include "ApplyChecks.h"

bool IsPlainStartAddress(std::string_view text)
{
    if (text.size() > ADDRESS_TEXT_BYTES)
        return false;   // would be cut before it is read
    int parts = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && text[i] == '.')
            ++i;
        if (i == text.size())
            break;
        if (++parts > 4)
            return false;
        unsigned value = 0;
        for (; i < text.size() && text[i] != '.'; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            if (value > 255)
                return false;
        }
    }
    return parts == 4;
}

std::optional<uint16_t> ReadPortNumber(std::string_view text)
{
    if (text.empty())
        return uint16_t{0};
    uint32_t value = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return uint16_t{0};
        value = value * 10 + static_cast<uint32_t>(c - '0');
        if (value > 65535) {
            tooLarge = true;
            value = 65536;   // keeps the sum bounded however many digits follow
        }
    }
    if (tooLarge)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}
