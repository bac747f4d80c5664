// UTF-8 <-> UTF-16: Linux's 8-bit set (LocalText.h's there) and the settings file's on
// every system.

#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::u16string text;
    std::size_t capacity;
    std::string bytes;
};

// The converter that works without allocating gives the allocating one's bytes, cut to
// the capacity on a character boundary.
TEST(Utf8, BoundedConversionCutsOnCharacterBoundaries)
{
    const Case cases[] = {
        {u"02:56:54:00:00:01", 19, "02:56:54:00:00:01"},
        {u"abcdef", 3, "abc"},
        {u"a\uBE44", 3, "a"},   // a 3-byte character does not fit
        {u"a\uBE44", 4, "a\xEB\xB9\x84"},
        {u"\u00E9\u00E9", 3, "\xC3\xA9"},
        {u"x\U0001F600", 4, "x"},   // a surrogate pair is one 4-byte character
        {u"x\U0001F600", 5, "x\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xDC00)), 3, "\xEF\xBF\xBD"},   // unpaired: replacement character
        {u"", 19, ""},
        {u"abc", 0, ""},
    };
    for (const Case& c : cases) {
        char out[32];
        const std::size_t n = utf8::FromUtf16(c.text, out, c.capacity);
        EXPECT_EQ(std::string(out, n), c.bytes) << "capacity " << c.capacity;
        EXPECT_EQ(utf8::FromUtf16(c.text).substr(0, utf8::CutLength(utf8::FromUtf16(c.text), c.capacity)), c.bytes);
    }
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool clean;
};

// Malformed bytes each become one U+FFFD, and say so.
TEST(Utf8, ReadsBackAndTellsMalformedText)
{
    const ReadCase cases[] = {
        {"Hangul", "\xEC\x84\xA4\xEC\xB9\x98", u"\uC124\uCE58", true},
        {"outside the basic plane", "x\xF0\x9F\x98\x80", u"x\U0001F600", true},
        {"empty", "", u"", true},
        {"lead byte without its continuation", "bad\xC3", u"bad\uFFFD", false},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"not UTF-8 at all", "\xFF\xFE", u"\uFFFD\uFFFD", false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text = u"left over";
        EXPECT_EQ(utf8::ToUtf16(c.bytes, text), c.clean);
        EXPECT_EQ(text, c.text);
    }
}

}   // namespace
