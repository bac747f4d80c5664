#include "RowOrder.h"

#include "AddressFlags.h"
#include "ColumnTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t Folded(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

// <0, 0, >0: digit runs compare by value, everything else by folded character.
int CompareNatural(std::u16string_view a, std::u16string_view b)
{
    a = Trimmed(a);
    b = Trimmed(b);
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            while (i < a.size() && a[i] == u'0')
                ++i;
            while (j < b.size() && b[j] == u'0')
                ++j;
            std::size_t ei = i, ej = j;
            while (ei < a.size() && IsDigit(a[ei]))
                ++ei;
            while (ej < b.size() && IsDigit(b[ej]))
                ++ej;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;   // more significant digits: bigger
            const int digits = a.substr(i, ei - i).compare(b.substr(j, ej - j));
            if (digits != 0)
                return digits;
            i = ei;
            j = ej;
            continue;
        }
        const char16_t x = Folded(a[i]), y = Folded(b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

// A key of a number column: texts that are no number ("N/A") after every number.
uint64_t NumberKey(std::u16string_view text)
{
    text = Trimmed(text);
    if (text.empty() || text.size() > 9)
        return UINT64_MAX;
    uint64_t value = 0;
    for (char16_t c : text) {
        if (!IsDigit(c))
            return UINT64_MAX;
        value = value * 10 + static_cast<uint64_t>(c - u'0');
    }
    return value;
}

// A key of the Address column: the address as a number, first octet highest; a text
// that is no address after every address.
uint64_t AddressKey(std::u16string_view text)
{
    const std::optional<uint32_t> address = AddressNumber(Trimmed(text));
    return address ? *address : UINT64_MAX;
}

int CompareKeys(uint64_t a, uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

uint64_t KeyOf(std::u16string_view text, SortKind kind)
{
    switch (kind) {
    case SortKind::Number: return NumberKey(text);
    case SortKind::Address: return AddressKey(text);
    case SortKind::Discovery:
    case SortKind::Natural: break;
    }
    return 0;   // the texts alone decide
}

}   // namespace

SortState NextSort(SortState current, int column)
{
    if (column < 0 || column >= COLUMN_COUNT || ColumnOf(column).sort == SortKind::Discovery)
        return {};
    if (current.column == column)
        return {column, !current.descending};
    return {column, false};
}

SortKeys SortKeysOf(const RowCells& cells)
{
    SortKeys keys{};
    for (int column = 0; column < COLUMN_COUNT; ++column)
        keys[static_cast<std::size_t>(column)] = KeyOf(cells[static_cast<std::size_t>(column)], ColumnOf(column).sort);
    return keys;
}

bool RowBefore(const SortRow& a, const SortRow& b, SortState order)
{
    if (order.column >= 0 && order.column < COLUMN_COUNT && ColumnOf(order.column).sort != SortKind::Discovery) {
        const auto k = static_cast<std::size_t>(order.column);
        int c = CompareKeys(a.keys[k], b.keys[k]);
        // Ties are most of a sort's comparisons. Texts with equal number or address keys
        // are naturally equal (an address has one way to be written, a number's leading
        // zeros do not count), and so is a text to itself.
        const bool keyDecides = a.keys[k] != 0 && a.keys[k] != UINT64_MAX;
        if (c == 0 && !keyDecides && a.cells[k] != b.cells[k])
            c = CompareNatural(a.cells[k], b.cells[k]);
        if (c != 0)
            return order.descending ? c > 0 : c < 0;
    }
    return a.number < b.number;
}
