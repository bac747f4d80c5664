#pragma once
// MACs as the user writes them, against the MAC texts devices send.

#include <algorithm>
#include <string_view>

// The same text, letters in either case.
inline bool SameMac(std::string_view given, std::string_view deviceMac)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return given.size() == deviceMac.size()
        && std::equal(given.begin(), given.end(), deviceMac.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}
