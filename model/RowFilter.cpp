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

// The other character that folds to `folded`: its capital, for a letter that has one.
char16_t Capital(char16_t folded)
{
    if ((folded >= u'a' && folded <= u'z') || (folded >= 0xE0 && folded <= 0xFE && folded != 0xF7))
        return static_cast<char16_t>(folded - 0x20);
    return folded;
}

bool FoldedStartsWith(const char16_t* text, std::u16string_view key)
{
    for (std::size_t i = 0; i < key.size(); ++i)
        if (Folded(text[i]) != key[i])
            return false;
    return true;
}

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
    // A keystroke measures every row: the places a match may start are found without
    // folding, by the key's first character and its capital.
    const char16_t first = key.front();
    const char16_t capital = Capital(first);
    const std::u16string_view rest = key.substr(1);
    for (const std::u16string& cell : cells) {
        if (cell.size() < key.size())
            continue;
        const std::size_t lastStart = cell.size() - key.size();
        for (std::size_t i = 0; i <= lastStart; ++i)
            if ((cell[i] == first || cell[i] == capital) && FoldedStartsWith(cell.data() + i + 1, rest))
                return true;
    }
    return false;
}
