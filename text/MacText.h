#pragma once
// MACs as the user writes them, against the MAC texts devices send.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

// Six pairs of hexadecimal digits joined all by ':' or all by '-', letters in either case,
// in the form the devices announce: "02:56:44:0A:0B:0C". Nothing for any other text.
inline std::optional<std::string> CanonicalMac(std::string_view text)
{
    constexpr std::size_t LENGTH = 17;
    if (text.size() != LENGTH || (text[2] != ':' && text[2] != '-'))
        return std::nullopt;
    const char separator = text[2];
    std::string out(LENGTH, ':');
    for (std::size_t i = 0; i < LENGTH; ++i) {
        const char c = text[i];
        if (i % 3 == 2) {
            if (c != separator)
                return std::nullopt;
            continue;
        }
        if (c >= '0' && c <= '9')
            out[i] = c;
        else if (c >= 'a' && c <= 'f')
            out[i] = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'F')
            out[i] = c;
        else
            return std::nullopt;
    }
    return out;
}

// The text by which MACs are told apart: the CanonicalMac form, or else the text with
// its letters in lower case. Two texts are the same MAC when their keys are equal, so it
// serves as the key of a map.
inline std::string MacKey(std::string_view text)
{
    if (std::optional<std::string> canonical = CanonicalMac(text))
        return std::move(*canonical);
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// The same MAC: both in one of the forms CanonicalMac takes and naming the same address,
// or else the same text, letters in either case (a device may announce any text).
inline bool SameMac(std::string_view given, std::string_view deviceMac) { return MacKey(given) == MacKey(deviceMac); }
