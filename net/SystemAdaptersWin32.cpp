// The adapter list on Windows, from the IP Helper's GetAdaptersInfo.

#include "AdapterInfo.h"
#include "IpAdapterInfo.h"

#include <memory>
#include <new>

std::optional<std::vector<AdapterInfo>> ReadSystemAdapters()
{
    // First with room for one adapter; when that is too small the call says how much it
    // wants. An adapter that comes up in between makes the second call fail too: the
    // list is then not available this time.
    ULONG size = sizeof(IP_ADAPTER_INFO);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
    if (!buffer)
        return std::nullopt;
    DWORD result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.get()), &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.reset(new (std::nothrow) unsigned char[size]);
        if (!buffer)
            return std::nullopt;
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.get()), &size);
    }
    if (result != ERROR_SUCCESS)
        return std::nullopt;   // ERROR_NO_DATA included: no adapter at all
    return AdaptersFromInfoList(reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.get()));
}
