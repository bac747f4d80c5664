#pragma once
// Conversion between the UTF-16 texts of the user interface and the 8-bit texts of
// records and datagrams. The 8-bit character set is the system's: UTF-8 on Linux (the
// local 8-bit encoding Qt uses there), the ANSI code page on Windows. One file per
// system does the converting (LocalTextLinux.cpp, LocalTextWin32.cpp).

#include <cstddef>
#include <string>
#include <string_view>

namespace localtext {

// UTF-16 to the 8-bit set. Unpaired surrogates and characters the set lacks become its
// replacement: U+FFFD in UTF-8, the code page's default character ('?') in an ANSI one.
std::string ToLocal8(std::u16string_view text);

// The same into `out`, without allocating: at most `capacity` bytes, cut on a character
// boundary. Returns the number of bytes written; no NUL is added.
std::size_t ToLocal8(std::u16string_view text, char* out, std::size_t capacity);

// The 8-bit set to UTF-16. Malformed sequences become U+FFFD (or the code page's own
// replacement); returns false if any did.
bool FromLocal8(std::string_view text, std::u16string& out);

// Length in bytes of the longest prefix of `text` that is at most `maxBytes` long and
// ends on a character boundary, so that a cut never splits a multi-byte character.
std::size_t CutLength(std::string_view text, std::size_t maxBytes);

// Copies `text` into a fixed field of `width` bytes: cut to at most width - 1 bytes on a
// character boundary, NUL-terminated, the rest of the field zero.
void WriteField(char* field, std::size_t width, std::string_view text);

// The text of a NUL-terminated field of `width` bytes (a field without a NUL yields all
// `width` bytes).
std::string_view ReadField(const char* field, std::size_t width);

}   // namespace localtext
