// The 8-bit texts on Windows: the ANSI code page through the system's converters, cut
// only between characters, also in double-byte code pages whose trail bytes look like
// lead bytes or like ASCII.
//
// VANTREL_EXPECT_ACP: the ANSI code page this run was set up with (ctest runs the
// program under a Korean locale, where Wine's is 949, and under a Western one, 1252).

#include "LocalText.h"
#include "LocalTextCodePage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr unsigned kKorean = 949;
constexpr unsigned kJapanese = 932;
constexpr unsigned kWestern = 1252;

struct ConvertCase {
    const char* name;
    unsigned codePage;
    std::u16string text;
    std::size_t capacity;
    std::string bytes;
};

// The converter that works without allocating gives the allocating one's bytes, cut to
// the capacity between characters.
TEST(CodePageText, BoundedConversionCutsBetweenCharacters)
{
    const ConvertCase cases[] = {
        {"double-byte character fits", kKorean, u"a\uBE44", 3, "a\xBA\xF1"},
        {"double-byte character does not fit", kKorean, u"a\uBE44", 2, "a"},
        {"trail byte in the ASCII range, cut", kKorean, u"\uAC02A", 1, ""},
        {"trail byte in the ASCII range, whole", kKorean, u"\uAC02A", 2, "\x81\x41"},
        {"trail byte is a backslash", kJapanese, u"\u30BD\u8868", 3, "\x83\x5C"},
        {"one byte a character", kWestern, u"\u00E9\u00E9", 1, "\xE9"},
        {"a character the code page lacks: no look-alike", kWestern, u"\u0100", 4, "?"},
        {"unpaired surrogate", kWestern, std::u16string(1, char16_t(0xDC00)), 4, "?"},
        {"empty", kKorean, u"", 4, ""},
        {"no room", kKorean, u"abc", 0, ""},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        char out[16];
        const std::size_t n = localtext::codepage::ToBytes(c.codePage, c.text, out, c.capacity);
        EXPECT_EQ(std::string(out, n), c.bytes);
        const std::string whole = localtext::codepage::ToBytes(c.codePage, c.text);
        EXPECT_EQ(whole.substr(0, localtext::codepage::CutLength(c.codePage, whole, c.capacity)), c.bytes);
    }
}

struct CutCase {
    const char* name;
    unsigned codePage;
    std::string text;
    std::size_t maxBytes;
    std::size_t length;
};

TEST(CodePageText, CutLengthCountsCharactersFromTheStart)
{
    const CutCase cases[] = {
        {"trail byte that looks like a lead byte", kKorean, "\xBA\xF1\xBA\xF1", 3, 2},
        {"trail byte that looks like ASCII", kKorean, "\x81\x41\x41", 1, 0},
        {"after a whole character", kKorean, "\x81\x41\x41", 2, 2},
        {"backslash as trail byte", kJapanese, "\x83\x5C\x83\x5C", 3, 2},
        {"single-byte code page", kWestern, "\xE9\xE9\xE9", 2, 2},
        {"UTF-8", CP_UTF8, "a\xEB\xB9\x84", 3, 1},
        {"shorter than the limit", kKorean, "\xBA\xF1", 8, 2},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(localtext::codepage::CutLength(c.codePage, c.text, c.maxBytes), c.length);
    }
}

struct ReadCase {
    const char* name;
    unsigned codePage;
    std::string bytes;
    std::u16string text;   // unchecked for malformed bytes
    bool clean;
};

TEST(CodePageText, ReadsBackAndTellsMalformedText)
{
    const ReadCase cases[] = {
        {"double-byte", kKorean, "a\xBA\xF1", u"a\uBE44", true},
        {"backslash as trail byte", kJapanese, "\x83\x5C", u"\u30BD", true},
        {"single-byte", kWestern, "\xE9", u"\u00E9", true},
        {"empty", kKorean, "", u"", true},
        {"lead byte without its trail byte", kKorean, "a\xBA", u"", false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text = u"left over";
        EXPECT_EQ(localtext::codepage::FromBytes(c.codePage, c.bytes, text), c.clean);
        if (c.clean) {
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_FALSE(text.empty());   // with the code page's replacement in it
        }
    }
}

// LocalText.h's functions are these in the ANSI code page.
TEST(AnsiCodePage, IsLocalTextsCharacterSet)
{
    if (const char* expected = std::getenv("VANTREL_EXPECT_ACP")) {
        EXPECT_EQ(GetACP(), std::strtoul(expected, nullptr, 10));
    }
    const unsigned acp = GetACP();
    for (const std::u16string& text : {std::u16string(u"02:56:54:00:00:01"), std::u16string(u"a\uBE44\uBE44"),
                                       std::u16string(u"\uCDE8\uC18C \u00E9")}) {
        const std::string bytes = localtext::codepage::ToBytes(acp, text);
        EXPECT_EQ(localtext::ToLocal8(text), bytes);
        for (std::size_t capacity = 0; capacity <= bytes.size(); ++capacity) {
            char out[32];
            EXPECT_EQ(std::string(out, localtext::ToLocal8(text, out, capacity)),
                      bytes.substr(0, localtext::codepage::CutLength(acp, bytes, capacity)));
        }
        std::u16string back, expected;
        EXPECT_EQ(localtext::FromLocal8(bytes, back), localtext::codepage::FromBytes(acp, bytes, expected));
        EXPECT_EQ(back, expected);
    }
}

}   // namespace
