#pragma once
// The string table: every text the program shows, by id (StringIds.h), in Korean and in
// English. The ids 101 to 146 are the program's historic ones; the Korean texts are
// exactly as the program has always shown them, many of them English words.

#include "Language.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

std::u16string_view LoadString(int id);                      // in the chosen language
std::u16string_view LoadString(int id, Language language);   // empty when the id has no entry

// The text with %1 to %9 replaced by the arguments in order; "%%" is one '%'.
std::u16string FormatString(int id, std::initializer_list<std::u16string_view> args);
std::u16string FormatString(int id, Language language, std::initializer_list<std::u16string_view> args);

// Every id in the table, ascending.
std::span<const int> StringTableIds();
