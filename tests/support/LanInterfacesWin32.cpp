#include "LanInterfaces.h"

#include <winsock2.h>
#include <iphlpapi.h>

#include <cstring>
#include <vector>

namespace {

// Calls `take` with each address text of the adapter described as `name` until it
// returns true.
template <typename Take>
void ForEachAddress(const std::string& name, Take take)
{
    ULONG size = 0;
    std::vector<unsigned char> buffer;
    DWORD result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size > 0 ? size : sizeof(IP_ADAPTER_INFO));
        size = static_cast<ULONG>(buffer.size());
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (name.empty() || result != ERROR_SUCCESS)
        return;
    for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); a != nullptr; a = a->Next) {
        if (name != a->Description)
            continue;
        for (const IP_ADDR_STRING* entry = &a->IpAddressList; entry != nullptr; entry = entry->Next)
            if (take(std::string(entry->IpAddress.String)))
                return;
    }
}

}   // namespace

bool InterfaceHasAddress(const std::string& name, const std::string& ip)
{
    bool found = false;
    ForEachAddress(name, [&](const std::string& address) { return found = address == ip; });
    return found;
}

std::string InterfaceAddress(const std::string& name)
{
    std::string first;
    ForEachAddress(name, [&](const std::string& address) {
        first = address;
        return true;
    });
    return first;
}
