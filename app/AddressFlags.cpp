/*
 * Works out the text of two address warnings: the mark on a table row, and the question put before
 * a range of new addresses is sent. Text addresses become numbers with the first octet in the top
 * byte, so plain integer masking, comparison and sorting follow address order. SubnetOf and the
 * index of rows by address supply facts that a caller can hand to FlagText. The index does no
 * locking of its own.
 */
#include "AddressFlags.h"

#include "FieldText.h"
#include "Ipv4Text.h"

#include <algorithm>

namespace {

constexpr std::size_t CLASHES_NAMED = 10;   // more would not fit a message box

}  // namespace

std::optional<uint32_t> AddressNumber(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text) {
        // Checked before the narrowing cast, which would turn U+0131 into the digit '1' (0x31) and
        // let a wrong text parse.
        if (c > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    uint32_t address = 0;
    if (!ParseDottedDecimal(ascii, address))
        return std::nullopt;
    return (uint32_t{AddressOctet(address, 0)} << 24) | (uint32_t{AddressOctet(address, 1)} << 16)
         | (uint32_t{AddressOctet(address, 2)} << 8) | AddressOctet(address, 3);
}

std::u16string AddressText(uint32_t address)
{
    return DecimalText(address >> 24) + u"." + DecimalText((address >> 16) & 0xFF) + u"."
         + DecimalText((address >> 8) & 0xFF) + u"." + DecimalText(address & 0xFF);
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
        text = u"Outside this PC's subnet " + AddressText(subnet->network) + u"/" + DecimalText(prefix);
    }
    if (!sameAs.empty()) {
        if (!text.empty())
            text += u"\n";
        text += u"Same address as " + std::u16string(sameAs);
    }
    return text;
}

void AddressHolders::Add(uint32_t address, int row)
{
    holders_[address].push_back(row);
}

void AddressHolders::Remove(uint32_t address, int row)
{
    const auto found = holders_.find(address);
    if (found == holders_.end())
        return;
    auto& rows = found->second;
    rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
    // Dropping the empty entry also destroys the vector that Holders may have returned by
    // reference, so such a reference must not be kept across a removal.
    if (rows.empty())
        holders_.erase(found);
}

const std::vector<int>& AddressHolders::Holders(uint32_t address) const
{
    static const std::vector<int> none;
    const auto found = holders_.find(address);
    return found == holders_.end() ? none : found->second;
}

std::u16string RangeClashText(uint32_t first, int count, const std::vector<KeptAddress>& kept)
{
    if (count <= 0)
        return {};
    const uint64_t last = uint64_t{first} + static_cast<uint64_t>(count) - 1;
    std::vector<const KeptAddress*> clashes;
    for (const KeptAddress& k : kept)
        if (k.address >= first && k.address <= last)
            clashes.push_back(&k);
    if (clashes.empty())
        return {};
    std::stable_sort(clashes.begin(), clashes.end(),
                     [](const KeptAddress* a, const KeptAddress* b) { return a->address < b->address; });
    std::u16string text = count == 1 ? u"The new address " + AddressText(first)
                                     : u"The new addresses " + AddressText(first) + u" to "
                                           + AddressText(static_cast<uint32_t>(last));
    text += u" would collide with devices already in the table:\n";
    for (std::size_t i = 0; i < clashes.size() && i < CLASHES_NAMED; ++i)
        text += u"\n" + AddressText(clashes[i]->address) + u"  (" + clashes[i]->mac + u")";
    if (clashes.size() > CLASHES_NAMED)
        text += u"\nand " + DecimalText(static_cast<int64_t>(clashes.size() - CLASHES_NAMED)) + u" more";
    text += u"\n\nSend the settings anyway?";
    return text;
}
