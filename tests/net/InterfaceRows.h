/*
 * Rows turns each record of an InterfaceList into a Row through Text. A test then compares whole
 * lists with operator==, and a mismatch is printed through PrintTo.
 */
#pragma once
// The interface list's records as comparable text, so that a failure shows every field
// of every record at once.

#include "InterfaceList.h"
#include "LocalText.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Row {
    int32_t ifIndex = 0;
    std::string adapterName, label;
    int32_t dhcpEnabled = 0;
    std::string mac, ip, mask, gateway, dhcpServer;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace.
inline void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{" << r.ifIndex << ", \"" << r.adapterName << "\", \"" << r.label << "\", dhcp " << r.dhcpEnabled << ", "
        << r.mac << ", " << r.ip << "/" << r.mask << ", gw \"" << r.gateway << "\", dhcp server \"" << r.dhcpServer
        << "\"}";
}

template <std::size_t N>
std::string Text(const char16_t (&field)[N])
{
    // The length runs to the first NUL, so the field must hold one; N does not bound it.
    return localtext::ToLocal8(std::u16string_view(field, std::char_traits<char16_t>::length(field)));
}

inline std::vector<Row> Rows(const InterfaceList& list)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const InterfaceRecord& r = *list.at(i);
        // Filled by position: keep Row's member order, or strings swap silently.
        rows.push_back({r.ifIndex, Text(r.adapterName), Text(r.label), r.dhcpEnabled, Text(r.macText), Text(r.ipText),
                        Text(r.maskText), Text(r.gatewayText), Text(r.dhcpServerText)});
    }
    return rows;
}
