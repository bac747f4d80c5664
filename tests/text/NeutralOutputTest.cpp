// What a device sends, as it leaves the program: the one CSV writer's cells, the window's
// cells and the console table's cells, each a table of hostile texts. The three forms
// neutralise the same characters (NeutralText's one rule), each in its own visible way.

#include "CsvWriter.h"
#include "NeutralText.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CsvCase {
    const char* name;
    std::string text;
    // The expected result after three steps in this order: controls replaced, apostrophe added,
    // quotes added. "\r=1" starts with a CR, so it gets the apostrophe, and the CR then forces
    // quotes around both. "\x1B=1" gets no apostrophe, because once ESC has become U+FFFD the text
    // no longer starts with a formula sign.
    std::string field;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CsvCase. It makes a failure show the case's name instead of a dump of the struct's bytes.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvText : public testing::TestWithParam<CsvCase> {};

// Each text alone, then in a line between two others: the line splits back into the same
// three fields.
TEST_P(CsvText, FormulasAreTextAndEverythingIsQuotedThatWouldBreakALine)
{
    EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
    // The neighbours show that the field brings no separator of its own and loses none: the empty
    // text must give "a,,7", with both commas still there.
    CsvWriter line;
    line.Text("a");
    line.Text(GetParam().text);
    line.Number("7");
    line.EndLine();
    EXPECT_EQ(line.Out(), "a," + GetParam().field + ",7\r\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CsvText,
    testing::Values(CsvCase{"plain", "2.10.0", "2.10.0"},
                    CsvCase{"address", "192.168.0.100", "192.168.0.100"},
                    CsvCase{"empty", "", ""},
                    CsvCase{"equals", "=1+1", "'=1+1"},
                    CsvCase{"hyperlink", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                    CsvCase{"plus_dde", "+cmd|'/C calc'!A0", "'+cmd|'/C calc'!A0"},
                    CsvCase{"minus", "-2+3", "'-2+3"},
                    CsvCase{"at", "@SUM(A1)", "'@SUM(A1)"},
                    CsvCase{"tab", "\t=1", "'\t=1"},
                    CsvCase{"carriage_return", "\r=1", "\"'\r=1\""},
                    CsvCase{"formula_sign_inside", "1=1+@a-b", "1=1+@a-b"},
                    CsvCase{"quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                    CsvCase{"comma", "a,b", "\"a,b\""},
                    CsvCase{"newline", "two\nlines", "\"two\nlines\""},
                    CsvCase{"space_at_ends", " edge ", "\" edge \""},
                    CsvCase{"terminal_controls", "\x1B]0;PWNED\x07\x1B[2J", "\xEF\xBF\xBD]0;PWNED\xEF\xBF\xBD\xEF\xBF\xBD[2J"},
                    CsvCase{"del_c1_and_stray_byte", "\x7F\xC2\x9B" "1\x9B", "\xEF\xBF\xBD\xEF\xBF\xBD" "1\xEF\xBF\xBD"},
                    CsvCase{"control_then_formula", "\x1B=1", "\xEF\xBF\xBD=1"},
                    CsvCase{"tab_inside_kept", "a\tb", "a\tb"},
                    CsvCase{"hidden_format_then_formula", "\xE2\x80\x8B=1", "\xEF\xBF\xBD=1"},
                    CsvCase{"hangul", "\xEC\x84\xA4\xEC\xB9\x98", "\xEC\x84\xA4\xEC\xB9\x98"}));
// clang-format on

TEST(CsvNumber, ANumberOfOursKeepsItsSign)
{
    CsvWriter line;
    // The same two characters go in both ways: Number leaves -5 as it is, while Text sees a
    // leading minus and writes '-5.
    line.Number("-5");
    line.Text("-5");
    line.Number("8080");
    line.EndLine();
    EXPECT_EQ(line.Out(), "-5,'-5,8080\r\n");
}

// The equals sign is still first after the conversion to UTF-8, so the apostrophe is added, and
// U+00E9 becomes the two bytes C3 A9.
TEST(CsvText, Utf16TextIsWrittenAsUtf8ThroughTheSameRule) { EXPECT_EQ(CsvField(u"=\u00E9"), "'=\xC3\xA9"); }

struct ShownCase {
    const char* name;
    std::u16string text;
    // In a window cell each neutralised character becomes one U+FFFD, TAB and line breaks
    // included, although CSV keeps those three.
    std::u16string window;
    // The terminal form has two kinds of replacement: control characters are written out as \x and
    // two hex digits, while bidi controls and invisible format characters become U+FFFD.
    std::string terminal;   // of the text's UTF-8 form
    // Needed wherever the two forms differ, which is the case for control characters: ESC is \x1b
    // on the terminal but U+FFFD in CSV, and a line break stays in the CSV field and puts it in
    // quotes.
    std::string csv = {};   // of the text's UTF-8 form; empty: as on the terminal
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, InTheWindowOnTheTerminalAndInCsv)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(WindowText(c.text), c.window);
    // The terminal form takes UTF-8, so the text is converted first; the CSV check below uses the
    // UTF-16 overload, which converts by itself.
    EXPECT_EQ(TerminalText(utf8::FromUtf16(c.text)), c.terminal);
    EXPECT_EQ(CsvField(c.text), c.csv.empty() ? c.terminal : c.csv);
}

// Joined with + rather than written inside the literals, because a hex escape takes in all hex
// digits that follow: "\xBD" directly before a b or a 3 would be read as one longer escape.
const std::string FFFD = "\xEF\xBF\xBD";

// The tag character is a surrogate pair, yet both units together give a single U+FFFD. The row of
// kept neighbours pins the edges of the neutralised ranges: U+00AE follows the soft hyphen, U+2027
// precedes the line separator, U+202F follows the right-to-left override, and U+2065 lies between
// two replaced characters. The text with a NUL is given its length, 4, since the literal alone
// would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, ShownText,
    testing::Values(
        ShownCase{"plain", u"00:00:00:00:00:0C 1.2.3", u"00:00:00:00:00:0C 1.2.3", "00:00:00:00:00:0C 1.2.3"},
        ShownCase{"hangul", u"\uC124\uCE58", u"\uC124\uCE58", "\xEC\x84\xA4\xEC\xB9\x98"},
        ShownCase{"emoji_pair", u"\U0001F600", u"\U0001F600", "\xF0\x9F\x98\x80"},
        ShownCase{"window_title", u"\x1B]0;PWNED\x07\x1B[2J", u"\uFFFD]0;PWNED\uFFFD\uFFFD[2J",
                  "\\x1b]0;PWNED\\x07\\x1b[2J", FFFD + "]0;PWNED" + FFFD + FFFD + "[2J"},
        ShownCase{"tab_newline", u"a\tb\nc\r", u"a\uFFFDb\uFFFDc\uFFFD", "a\\x09b\\x0ac\\x0d", "\"a\tb\nc\r\""},
        ShownCase{"nul_and_del", std::u16string(u"a\0b\x7F", 4), u"a\uFFFDb\uFFFD", "a\\x00b\\x7f",
                  "a" + FFFD + "b" + FFFD},
        ShownCase{"c1", u"\u0080\u009B6n\u009F", u"\uFFFD\uFFFD6n\uFFFD", "\\x80\\x9b6n\\x9f",
                  FFFD + FFFD + "6n" + FFFD},
        ShownCase{"right_to_left_override", u"\u202E3.2.1", u"\uFFFD3.2.1", FFFD + "3.2.1"},
        ShownCase{"embeddings_and_isolates", u"\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069",
                  std::u16string(8, u'\uFFFD'), FFFD + FFFD + FFFD + FFFD + FFFD + FFFD + FFFD + FFFD},
        ShownCase{"marks", u"\u200E\u200F\u061C", u"\uFFFD\uFFFD\uFFFD", FFFD + FFFD + FFFD},
        ShownCase{"zero_width", u"a\u200Bb\u200Cc\u200Dd\uFEFF\u2060\u2064",
                  u"a\uFFFDb\uFFFDc\uFFFDd\uFFFD\uFFFD\uFFFD",
                  "a" + FFFD + "b" + FFFD + "c" + FFFD + "d" + FFFD + FFFD + FFFD},
        ShownCase{"soft_hyphen_and_line_separator", u"\u00AD\u2028\u2029", u"\uFFFD\uFFFD\uFFFD", FFFD + FFFD + FFFD},
        ShownCase{"tag_character_pair", u"1\U000E0041", u"1\uFFFD", "1" + FFFD},
        ShownCase{"neighbours_kept", u"\u00A0\u00AE\u2027\u202F\u2065\u2070\uFFFC",
                  u"\u00A0\u00AE\u2027\u202F\u2065\u2070\uFFFC",
                  "\xC2\xA0\xC2\xAE\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xB0\xEF\xBF\xBC"}));

// Bytes that are no UTF-8 are shown by value: a lone 0x9B is a terminal's CSI.
TEST(TerminalText, BytesThatAreNoUtf8AreShownByValue)
{
    // Each malformed byte is shown separately, so no sequence is decoded first. E0 80 AF would be
    // a slash in three bytes, ED A0 80 the surrogate D800, and F4 90 80 80 the value 0x110000, one
    // past the last code point. In the cut-short case the valid "ok" stays and only the two bytes
    // after it are escaped.
    const struct {
        const char* name;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"lone_csi",
         "a\x9B"
         "2J",
         "a\\x9b2J"},
        {"overlong_nul", std::string("\xC0\x80", 2), "\\xc0\\x80"},
        {"overlong_slash", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
        {"surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"past_unicode", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"cut_short", "ok\xE2\x80", "ok\\xe2\\x80"},
        {"invalid_lead", "\xFF", "\\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TerminalText(c.bytes), c.shown);
    }
}

}   // namespace
