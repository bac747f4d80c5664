/*
 * Copies the start of the text into a local buffer, splits it at dots into up to four parts, reads
 * each with AtoiSaturating and folds them into one number. No text is refused, so the result does
 * not tell a caller whether the address was well formed.
 */
#include "ParseDottedAddress.h"

#include <climits>
#include <cstddef>
#include <string_view>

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
        // Clamped after each digit, so the next multiplication by ten stays far inside long long.
        // One above INT_MAX is kept so that the negative case can reach INT_MIN.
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

    // A negative part wraps and borrows from the parts before it: 10.0.0.-1 reads as
    // 9.255.255.255.
    uint32_t value = static_cast<uint32_t>(parts[0]);
    for (int k = 1; k < 4; ++k)
        value = value * 256u + static_cast<uint32_t>(parts[k]);
    return value;
}
