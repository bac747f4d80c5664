#pragma once
// The string table (ids 101 to 146), texts exactly as the program shows them.

#include <string_view>

std::u16string_view LoadString(int id);   // empty when the id has no entry
