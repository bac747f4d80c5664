// The conversions between the window's UTF-16 and the 8-bit texts of the wire.

#include "LocalText.h"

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
TEST(LocalText, BoundedConversionCutsOnCharacterBoundaries) {
    const Case cases[] = {
        {u"02:56:54:00:00:01", 19, "02:56:54:00:00:01"},
        {u"abcdef", 3, "abc"},
        {u"a\uBE44", 3, "a"},                             // a 3-byte character does not fit
        {u"a\uBE44", 4, "a\xEB\xB9\x84"},
        {u"\u00E9\u00E9", 3, "\xC3\xA9"},
        {u"x\U0001F600", 4, "x"},                         // a surrogate pair is one 4-byte character
        {u"x\U0001F600", 5, "x\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xDC00)), 3, "\xEF\xBF\xBD"},   // unpaired: replacement character
        {u"", 19, ""},
        {u"abc", 0, ""},
    };
    for (const Case& c : cases) {
        char out[32];
        const std::size_t n = localtext::ToLocal8(c.text, out, c.capacity);
        EXPECT_EQ(std::string(out, n), c.bytes) << "capacity " << c.capacity;
        EXPECT_EQ(localtext::ToLocal8(c.text).substr(0, localtext::CutLength(localtext::ToLocal8(c.text), c.capacity)),
                  c.bytes);
    }
}

}  // namespace
