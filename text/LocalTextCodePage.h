#pragma once
// Windows only: LocalText's conversions in a code page the caller names, so that tests
// can try double-byte code pages whatever the machine's ANSI code page is. LocalText.h's
// functions are these with CP_ACP.

#include <cstddef>
#include <string>
#include <string_view>

namespace localtext::codepage {

std::string ToBytes(unsigned codePage, std::u16string_view text);
std::size_t ToBytes(unsigned codePage, std::u16string_view text, char* out, std::size_t capacity);
bool FromBytes(unsigned codePage, std::string_view text, std::u16string& out);
std::size_t CutLength(unsigned codePage, std::string_view text, std::size_t maxBytes);

}   // namespace localtext::codepage
