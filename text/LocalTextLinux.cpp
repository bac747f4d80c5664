// The 8-bit set on Linux: UTF-8, which is also Qt's local 8-bit encoding there, so
// both halves of the program agree byte for byte.

#include "LocalText.h"
#include "Utf8.h"

namespace localtext {

std::string ToLocal8(std::u16string_view text) { return utf8::FromUtf16(text); }

std::size_t ToLocal8(std::u16string_view text, char* out, std::size_t capacity)
{
    return utf8::FromUtf16(text, out, capacity);
}

bool FromLocal8(std::string_view text, std::u16string& out) { return utf8::ToUtf16(text, out); }

std::size_t CutLength(std::string_view text, std::size_t maxBytes) { return utf8::CutLength(text, maxBytes); }

}   // namespace localtext
