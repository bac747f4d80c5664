#pragma once
// Device texts made harmless where they leave the program. A device names itself, so its
// texts may hold characters that act instead of showing: terminal controls (ESC, BEL, the
// C1 set) that retitle or clear a console, and bidi controls or invisible format characters
// that make "1.2.3" read as something else. One rule says which those are; the window and
// the console's table each show them in their own visible way.

#include <cstddef>
#include <string>
#include <string_view>

// C0 controls, DEL and C1 controls (U+0080 to U+009F).
bool IsControlCharacter(char32_t c);

// Characters that are not seen but change how text around them is shown: bidi controls
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the other format characters
// (U+200B to U+200D, U+2060 to U+2064, U+FEFF, ...) and the line and paragraph separators.
bool IsHiddenFormat(char32_t c);

// Either of the above: what may not reach a screen as it is.
inline bool IsActingCharacter(char32_t c) { return IsControlCharacter(c) || IsHiddenFormat(c); }

// The next code point of UTF-8 `text` from `at`, which moves past it. A byte that does not
// start a well-formed sequence (overlong, a surrogate, past U+10FFFF, cut short) is taken
// alone: false, and `c` is that byte's value.
bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& c);

// A cell of the window: each acting character becomes U+FFFD, everything else stays.
std::u16string WindowText(std::u16string_view text);

// A cell of the console's table (UTF-8): control characters and bytes that are no
// well-formed UTF-8 become \xNN (NN its value), hidden format characters U+FFFD.
std::string TerminalText(std::string_view utf8);

// A CSV cell's text (UTF-8): each acting character but TAB, CR and LF, and each byte that
// is no well-formed UTF-8, becomes U+FFFD. The three are kept: a quoted cell may hold them.
std::string CsvText(std::string_view utf8);
