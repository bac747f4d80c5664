/*
 * Turns address texts into numbers, tests them against a subnet, words the marks, and keeps track
 * of which rows hold each address. DeviceModel gives FlagText a row's address, the subnet and
 * another holder's MAC, and FlagLine flattens the stored text for one-line outputs. AddressHolders
 * must hear of each change, Remove for the old address and Add for the new, or marks name the
 * wrong rows.
 */
#include "AddressFlags.h"

#include "FieldText.h"
#include "DottedAddress.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>

std::optional<uint32_t> AddressNumber(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text) {
        // The cast below keeps only the low byte: U+0131 would become the digit 1 and pass as part
        // of an address.
        if (c > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return DottedNumber(ascii);
}

std::optional<Subnet> SubnetOf(std::u16string_view ip, std::u16string_view mask)
{
    const auto address = AddressNumber(ip);
    const auto bits = AddressNumber(mask);
    if (!address || !bits)
        return std::nullopt;
    const uint32_t m = *bits;
    if ((~m & (~m + 1)) != 0)   // ones, then zeros only
        return std::nullopt;
    // Contains compares masked addresses with this, so host bits left in would match nothing.
    return Subnet{*address & m, m};
}

std::u16string FlagText(std::optional<uint32_t> address, const std::optional<Subnet>& subnet,
                        std::u16string_view sameAs)
{
    std::u16string text;
    if (address && subnet && !subnet->Contains(*address)) {
        int prefix = 0;
        for (uint32_t m = subnet->mask; m & 0x80000000u; m <<= 1)
            ++prefix;
        text = FormatString(IDS_OUTSIDE_SUBNET, {DottedText(subnet->network), DecimalText(prefix)});
    }
    if (!sameAs.empty()) {
        if (!text.empty())
            text += u"\n";
        text += FormatString(IDS_SAME_ADDRESS_AS, {sameAs});
    }
    return text;
}

std::u16string FlagLine(std::u16string_view flagText)
{
    std::u16string line;
    for (char16_t c : flagText) {
        if (c == u'\n')
            line += u"; ";
        else
            line += c;
    }
    return line;
}

void AddressHolders::Add(uint32_t address, int row)
{
    const auto [at, added] = holders_.try_emplace(address);
    Holding& holding = at->second;
    if (added) {
        holding.only = row;
        return;
    }
    // The second holder moves the first into `rows`, so `rows` is either empty or has two or more
    // entries.
    if (holding.rows.empty())
        holding.rows.push_back(holding.only);
    holding.rows.push_back(row);
}

void AddressHolders::Remove(uint32_t address, int row)
{
    const auto found = holders_.find(address);
    if (found == holders_.end())
        return;
    Holding& holding = found->second;
    if (holding.rows.empty()) {
        if (holding.only == row)
            holders_.erase(found);
        return;
    }
    auto& rows = holding.rows;
    rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
    if (rows.size() == 1) {
        holding.only = rows.front();
        // The swap gives the memory back, which clear() need not do.
        std::vector<int>().swap(rows);
    } else if (rows.empty()) {
        holders_.erase(found);
    }
}

std::span<const int> AddressHolders::Holders(uint32_t address) const
{
    const auto found = holders_.find(address);
    if (found == holders_.end())
        return {};
    const Holding& holding = found->second;
    // The span looks into the entry itself: an Add or Remove for this address can invalidate it,
    // so SetAddress copies what it needs before calling Remove.
    return holding.rows.empty() ? std::span<const int>(&holding.only, 1) : std::span<const int>(holding.rows);
}
