// The 8-bit set on Windows: the ANSI code page, through the system's own converters, so
// that the texts agree with what the rest of the system reads and writes.

#include "LocalText.h"
#include "LocalTextCodePage.h"
#include "Utf8.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace localtext {
namespace codepage {
namespace {

UINT Resolved(unsigned codePage) { return codePage == CP_ACP ? GetACP() : codePage; }

// No "best fit": a character the code page lacks becomes '?' instead of a look-alike
// (an 'A' for an 'Ā'), so that a text never turns silently into a different one. UTF-8
// takes no flags.
DWORD ToBytesFlags(UINT codePage) { return codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS; }

bool IsLeadSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsTrailSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Longest a single character gets in any code page.
constexpr int kMaxCharBytes = 4;

}   // namespace

std::string ToBytes(unsigned codePage, std::u16string_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const UINT cp = Resolved(codePage);
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(cp, ToBytesFlags(cp), wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(cp, ToBytesFlags(cp), wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

// Converts one character (a surrogate pair is one) at a time and stops at the first that
// does not fit, so the cut falls between characters whatever their widths.
std::size_t ToBytes(unsigned codePage, std::u16string_view text, char* out, std::size_t capacity)
{
    const UINT cp = Resolved(codePage);
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int units = IsLeadSurrogate(text[i]) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1]) ? 2 : 1;
        char one[kMaxCharBytes];
        const int size = WideCharToMultiByte(cp, ToBytesFlags(cp), reinterpret_cast<const wchar_t*>(text.data() + i),
                                             units, one, sizeof one, nullptr, nullptr);
        if (size <= 0 || static_cast<std::size_t>(size) > capacity - written)
            break;
        std::memcpy(out + written, one, static_cast<std::size_t>(size));
        written += static_cast<std::size_t>(size);
        i += static_cast<std::size_t>(units);
    }
    return written;
}

bool FromBytes(unsigned codePage, std::string_view text, std::u16string& out)
{
    out.clear();
    if (text.empty())
        return true;
    if (text.size() > INT_MAX)
        return false;
    const UINT cp = Resolved(codePage);
    const int length = static_cast<int>(text.size());
    // Strict first, to learn whether anything was malformed; then leniently, which puts
    // the code page's replacement where the strict pass gave up.
    bool clean = true;
    int size = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    DWORD flags = MB_ERR_INVALID_CHARS;
    if (size <= 0) {
        clean = false;
        flags = 0;
        size = MultiByteToWideChar(cp, flags, text.data(), length, nullptr, 0);
        if (size <= 0)
            return false;
    }
    out.resize(static_cast<std::size_t>(size));
    MultiByteToWideChar(cp, flags, text.data(), length, reinterpret_cast<wchar_t*>(out.data()), size);
    return clean;
}

std::size_t CutLength(unsigned codePage, std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    const UINT cp = Resolved(codePage);
    if (cp == CP_UTF8)
        return utf8::CutLength(text, maxBytes);
    // In a double-byte code page a trail byte may look like a lead byte or like ASCII, so
    // characters can only be told apart from the start of the text.
    std::size_t at = 0;
    for (;;) {
        const std::size_t width = IsDBCSLeadByteEx(cp, static_cast<BYTE>(text[at])) ? 2 : 1;
        if (at + width > maxBytes)
            return at;
        at += width;
    }
}

}   // namespace codepage

std::string ToLocal8(std::u16string_view text) { return codepage::ToBytes(CP_ACP, text); }

std::size_t ToLocal8(std::u16string_view text, char* out, std::size_t capacity)
{
    return codepage::ToBytes(CP_ACP, text, out, capacity);
}

bool FromLocal8(std::string_view text, std::u16string& out) { return codepage::FromBytes(CP_ACP, text, out); }

std::size_t CutLength(std::string_view text, std::size_t maxBytes)
{
    return codepage::CutLength(CP_ACP, text, maxBytes);
}

}   // namespace localtext
