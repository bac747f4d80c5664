#pragma once
// The one CSV writer, for the window's Export and vantrel-cli's --format csv. Fields are
// UTF-8, joined by commas, lines end in CR LF (RFC 4180); a field holding a comma, a
// quote, a line break or a space at an end is quoted, quotes doubled.
//
// A text that begins with = + - @, a TAB or a CR gets a leading ' first: a spreadsheet
// would otherwise run a device's "=HYPERLINK(...)" as a formula on the installer's PC, and
// takes ' as "this cell is text". Numbers the program writes itself skip that step, so that
// they stay numbers. Control characters other than TAB, CR and LF (ESC, BEL, DEL, the C1
// set), bidi controls and invisible format characters become U+FFFD (NeutralText's
// CsvText): a CSV printed to a terminal must not drive it, nor a spreadsheet show a
// device's "1.2.3" as something else.

#include <string>
#include <string_view>

// What a file written for people starts with: a spreadsheet opened with a double-click
// reads a CSV as UTF-8 only when it begins with this byte-order mark, and takes the
// system's 8-bit code page otherwise (Hangul turns to garbage). Added per file, never
// per line, and never to what a script reads from standard output unless it asks.
inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

class CsvWriter {
public:
    // A text, from a device or anywhere else.
    void Text(std::string_view utf8);
    void Text(std::u16string_view text);
    // A number the program wrote, digits and maybe a sign.
    void Number(std::string_view digits);
    void EndLine();

    const std::string& Out() const { return out_; }

private:
    void Append(std::string_view field);

    std::string out_;
    bool fieldInLine_ = false;
};

// One text as the writer puts it in a line.
std::string CsvField(std::string_view utf8);
std::string CsvField(std::u16string_view text);
