#include "RowFilter.h"

#include <algorithm>

namespace {

char16_t Folded(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

}   // namespace

std::u16string FilterKey(std::u16string_view typed)
{
    while (!typed.empty() && IsSpace(typed.front()))
        typed.remove_prefix(1);
    while (!typed.empty() && IsSpace(typed.back()))
        typed.remove_suffix(1);
    std::u16string key(typed);
    std::transform(key.begin(), key.end(), key.begin(), Folded);
    return key;
}

bool RowMatches(const RowCells& cells, std::u16string_view key)
{
    if (key.empty())
        return true;
    const auto same = [](char16_t cell, char16_t wanted) { return Folded(cell) == wanted; };
    for (const std::u16string& cell : cells)
        if (std::search(cell.begin(), cell.end(), key.begin(), key.end(), same) != cell.end())
            return true;
    return false;
}
