#pragma once
// What the table marks at a device's address: an address outside the subnet of the PC's
// chosen interface, or one that another row has too.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Addresses here are numbers with the first octet highest (DottedNumber of the text).
std::optional<uint32_t> AddressNumber(std::u16string_view text);

struct Subnet {
    uint32_t network = 0;
    uint32_t mask = 0;
    bool Contains(uint32_t address) const { return (address & mask) == network; }
    bool operator==(const Subnet&) const = default;
};
// The interface's subnet; none for a text that is no address or a mask with gaps.
std::optional<Subnet> SubnetOf(std::u16string_view ip, std::u16string_view mask);

// The mark's tooltip: one line per reason, empty for an address that needs none.
// `sameAs` is the MAC of another row with the same address (empty: none).
std::u16string FlagText(std::optional<uint32_t> address, const std::optional<Subnet>& subnet,
                        std::u16string_view sameAs);

// The mark's reasons on one line, "; " between them: a cell of the console's sheets and
// of any list that gives a device one line.
std::u16string FlagLine(std::u16string_view flagText);

// The table's rows by address, so that finding who else has an address costs the same
// in a table of any size.
class AddressHolders {
public:
    void Add(uint32_t address, int row);
    void Remove(uint32_t address, int row);
    // The rows with `address`, in the order they took it.
    std::span<const int> Holders(uint32_t address) const;
    void Clear() { holders_.clear(); }

private:
    // Most addresses have one holder, kept in place; the others have them all in `rows`.
    struct Holding {
        int only = -1;
        std::vector<int> rows;
    };
    std::unordered_map<uint32_t, Holding> holders_;
};
