#include "NeutralText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr char16_t REPLACEMENT = u'\uFFFD';
constexpr char REPLACEMENT_UTF8[] = "\xEF\xBF\xBD";

struct Range {
    char32_t first, last;
};

// Unicode's format characters (category Cf) and the separators of lines and paragraphs
// (Zl, Zp), in order.
constexpr Range HIDDEN_FORMATS[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// `utf8` with each code point (or byte that starts no well-formed sequence, as its value)
// given to `shown`, which appends what stands for it, or returns false to keep it as it is.
template <typename Shown>
std::string EachCodePoint(std::string_view utf8, Shown shown)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        char32_t c = 0;
        const bool wellFormed = NextCodePoint(utf8, at, c);
        if (!shown(c, wellFormed, out))
            out.append(utf8, start, at - start);
    }
    return out;
}

}   // namespace

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsHiddenFormat(char32_t c)
{
    const auto after = std::upper_bound(std::begin(HIDDEN_FORMATS), std::end(HIDDEN_FORMATS), c,
                                        [](char32_t value, const Range& r) { return value < r.first; });
    return after != std::begin(HIDDEN_FORMATS) && c <= std::prev(after)->last;
}

bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    c = lead;
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        ++at;
        return false;
    }
    if (text.size() - at < length) {
        ++at;
        return false;
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return false;
    }
    c = value;
    at += length;
    return true;
}

std::u16string WindowText(std::u16string_view text)
{
    std::u16string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char32_t c = out[i];
        const bool pair =
            c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF;
        if (pair)
            c = 0x10000 + ((c - 0xD800) << 10) + (out[i + 1] - 0xDC00);
        if (IsActingCharacter(c)) {
            out[i] = REPLACEMENT;
            if (pair)
                out.erase(i + 1, 1);
        } else if (pair) {
            ++i;
        }
    }
    return out;
}

std::string TerminalText(std::string_view utf8)
{
    return EachCodePoint(utf8, [](char32_t c, bool wellFormed, std::string& out) {
        if (!wellFormed || IsControlCharacter(c)) {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c & 0xFF));
            out += escaped;
            return true;
        }
        if (IsHiddenFormat(c)) {
            out += REPLACEMENT_UTF8;
            return true;
        }
        return false;
    });
}

std::string CsvText(std::string_view utf8)
{
    return EachCodePoint(utf8, [](char32_t c, bool wellFormed, std::string& out) {
        if (wellFormed && (!IsActingCharacter(c) || c == '\t' || c == '\r' || c == '\n'))
            return false;
        out += REPLACEMENT_UTF8;
        return true;
    });
}
