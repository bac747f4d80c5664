#pragma once
// Building golden datagrams field by field in tests.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// `text` followed by zeros up to `width` bytes.
inline Bytes Field(std::string_view text, std::size_t width)
{
    Bytes bytes(text.begin(), text.end());
    bytes.resize(width, 0);
    return bytes;
}

inline Bytes Zeros(std::size_t width) { return Bytes(width, 0); }

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Magic() { return {'k', 'o', 'l', 'v', 'a', 'n', 'e'}; }
