#include "IpAdapterInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The text of a fixed char array, up to its NUL or its end.
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, ::strnlen(field, N));
}

}   // namespace

std::vector<AdapterInfo> AdaptersFromInfoList(const IP_ADAPTER_INFO* first)
{
    std::vector<AdapterInfo> adapters;
    for (const IP_ADAPTER_INFO* adapter = first; adapter != nullptr; adapter = adapter->Next) {
        AdapterInfo info;
        info.index = static_cast<int32_t>(adapter->Index);
        info.name = FieldText(adapter->AdapterName);
        info.description = FieldText(adapter->Description);
        // Six bytes are shown; a shorter address leaves the rest zero.
        const std::size_t length = std::min<std::size_t>({adapter->AddressLength, sizeof adapter->Address, 6});
        std::memcpy(info.hardwareAddress, adapter->Address, length);
        info.dhcpEnabled = static_cast<int32_t>(adapter->DhcpEnabled);
        for (const IP_ADDR_STRING* entry = &adapter->IpAddressList; entry != nullptr; entry = entry->Next)
            info.addresses.push_back({FieldText(entry->IpAddress.String), FieldText(entry->IpMask.String)});
        // Copied as the system writes them: the rules compare these texts exactly.
        info.firstGateway = FieldText(adapter->GatewayList.IpAddress.String);
        info.firstDhcpServer = FieldText(adapter->DhcpServer.IpAddress.String);
        adapters.push_back(std::move(info));
    }
    return adapters;
}
