#include "AddressFlags.h"

#include "FieldText.h"
#include "Ipv4Text.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>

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
        text = FormatString(IDS_OUTSIDE_SUBNET, {AddressText(subnet->network), DecimalText(prefix)});
    }
    if (!sameAs.empty()) {
        if (!text.empty())
            text += u"\n";
        text += FormatString(IDS_SAME_ADDRESS_AS, {sameAs});
    }
    return text;
}

void AddressHolders::Add(uint32_t address, int row) { holders_[address].push_back(row); }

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
