// The pieces Apply reads the boxes with: the lenient address reader that decides what
// is sent, the strict start-address check in front of it, the port reader, and the cut
// of a box to a number of UTF-16 units.

#include "ApplyChecks.h"
#include "FieldText.h"
#include "DottedAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr uint32_t Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

struct AddressCase {
    const char* name;
    const char* text;
    uint32_t expected;
};
// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct; failures then show the case's name instead of its raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class ParseDotted : public testing::TestWithParam<AddressCase> {};

TEST_P(ParseDotted, ReadsLeniently) { EXPECT_EQ(ParseDottedAddress(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Table, ParseDotted,
                         testing::Values(AddressCase{"plain", "192.168.0.250", Quad(192, 168, 0, 250)},
                                         AddressCase{"leading_zeros", "192.168.001.010", Quad(192, 168, 1, 10)},
                                         AddressCase{"part_above_255_carries", "10.0.0.300", Quad(10, 0, 1, 44)},
                                         AddressCase{"negative_part_borrows", "10.0.1.-1", Quad(10, 0, 0, 255)},
                                         AddressCase{"two_parts", "10.1", Quad(10, 1, 0, 0)},
                                         AddressCase{"empty", "", 0u},
                                         AddressCase{"doubled_dots", "1..2.3.4", Quad(1, 2, 3, 4)},
                                         AddressCase{"leading_and_trailing_dots", ".1.2.3.4.", Quad(1, 2, 3, 4)},
                                         AddressCase{"fifth_part_ignored", "1.2.3.4.5", Quad(1, 2, 3, 4)},
                                         AddressCase{"space_and_sign", " 1.+2.3x.4", Quad(1, 2, 3, 4)},
                                         AddressCase{"no_digits", "a.b.c.d", 0u},
                                         // Only 19 characters are read: the fourth part is cut to "12".
                                         AddressCase{"cut_at_19", "0001.0002.0003.00123", Quad(1, 2, 3, 12)},
                                         // atoi saturates at INT_MAX (0x7FFFFFFF); the combination then wraps.
                                         AddressCase{"saturates", "0.0.0.99999999999", 0x7FFFFFFFu},
                                         AddressCase{"saturates_negative", "0.0.0.-99999999999", 0x80000000u}));

struct StartCase {
    const char* name;
    std::string text;
    bool accepted;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class PlainStartAddress : public testing::TestWithParam<StartCase> {};

// Stricter than the lenient reader about signs, spaces, letters and the number of parts, but it
// also skips empty parts: 1..2.3.4 still has four and passes.
TEST_P(PlainStartAddress, FourPartsOf0To255ThatFit)
{
    EXPECT_EQ(IsPlainStartAddress(GetParam().text), GetParam().accepted);
}

// The length limit and the range limit are tried separately. 1.2.3.0000000000256 is exactly 19
// characters, so it fits and fails on its value of 256 alone, while the 20-character case has
// small parts and fails on its length.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainStartAddress,
    testing::Values(StartCase{"plain", "192.168.0.250", true}, StartCase{"all_zero", "0.0.0.0", true},
                    StartCase{"255_everywhere", "255.255.255.255", true},
                    StartCase{"leading_zeros", "192.168.001.010", true}, StartCase{"doubled_dots", "1..2.3.4", true},
                    StartCase{"19_characters", "0001.0002.0003.0004", true},
                    StartCase{"part_above_255", "10.0.0.300", false}, StartCase{"two_parts", "10.1", false},
                    StartCase{"empty", "", false}, StartCase{"dots_only", "...", false},
                    StartCase{"five_parts", "1.2.3.4.5", false}, StartCase{"sign", "1.2.3.+4", false},
                    StartCase{"space", "1.2.3.4 ", false}, StartCase{"letter", "1.2.3.4a", false},
                    StartCase{"long_run_of_digits", "1.2.3.0000000000256", false},
                    // Longer than the field: it would be cut to 0001.0002.0003.000 before it is read.
                    StartCase{"20_characters", "0001.0002.0003.00004", false}));

// There are three outcomes: a port, 0 for text that is no number, and no value for a number above
// 65535.
struct PortCase {
    const char* name;
    std::string text;
    std::optional<uint16_t> port;   // none: does not fit 16 bits
};
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortNumber : public testing::TestWithParam<PortCase> {};

// A text is a number as a whole or not at all: 8a gives 0, not 8. A caller cannot tell that 0 from
// a typed one.
TEST_P(PortNumber, ZeroForNoNumberNothingWhenTooLarge) { EXPECT_EQ(ReadPortNumber(GetParam().text), GetParam().port); }

// 65535 and 65536 stand on either side of the limit. 70000 cut to 16 bits would be port 4464, so a
// reader that merely narrowed the value would fail here, and the 23 digits do the same for wider
// integers.
INSTANTIATE_TEST_SUITE_P(Table, PortNumber,
                         testing::Values(PortCase{"empty", "", 0}, PortCase{"80", "80", 80},
                                         PortCase{"65535", "65535", 65535}, PortCase{"leading_zeros", "000443", 443},
                                         PortCase{"not_a_number", "8a", 0}, PortCase{"65536", "65536", std::nullopt},
                                         PortCase{"70000", "70000", std::nullopt},
                                         PortCase{"many_digits", "99999999999999999999999", std::nullopt}));

// `units` is an upper limit counted in UTF-16 units, not characters; the result may be shorter.
struct UnitsCase {
    const char* name;
    std::u16string text;
    std::size_t units;
    std::u16string expected;
};
void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class LeadingUnitsCut : public testing::TestWithParam<UnitsCase> {};

TEST_P(LeadingUnitsCut, NeverSplitsAPair)
{
    EXPECT_EQ(std::u16string(LeadingUnits(GetParam().text, GetParam().units)), GetParam().expected);
}

const std::u16string clef = u"\U0001D11E";   // one character, two UTF-16 units

// With 17 letters the clef ends exactly at unit 19 and is kept. With 18 it would need unit 20, so
// both its halves go and the result is 18 units, one below the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingUnitsCut,
    testing::Values(UnitsCase{"short", u"abc", 19, u"abc"},
                    UnitsCase{"cut", std::u16string(40, u'u'), 31, std::u16string(31, u'u')},
                    UnitsCase{"pair_kept_whole", std::u16string(17, u'a') + clef, 19, std::u16string(17, u'a') + clef},
                    UnitsCase{"pair_not_split", std::u16string(18, u'a') + clef, 19, std::u16string(18, u'a')}));

}   // namespace
