#pragma once
// UTF-8 <-> UTF-16, the same on every system: the 8-bit set of Linux (see LocalText.h),
// and the form of the settings file everywhere.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view text);

// The same into `out`, without allocating: at most `capacity` bytes, cut on a character
// boundary. Returns the number of bytes written; no NUL is added.
std::size_t FromUtf16(std::u16string_view text, char* out, std::size_t capacity);

// Malformed sequences become U+FFFD; returns false if any did.
bool ToUtf16(std::string_view text, std::u16string& out);

// Length in bytes of the longest prefix of `text` that is at most `maxBytes` long and
// ends on a character boundary.
std::size_t CutLength(std::string_view text, std::size_t maxBytes);

}   // namespace utf8
