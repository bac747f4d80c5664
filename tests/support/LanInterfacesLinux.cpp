#include "LanInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace {

// Calls `take` with each IPv4 address of interface `name` until it returns true.
template <typename Take>
void ForEachAddress(const std::string& name, Take take)
{
    ifaddrs* list = nullptr;
    if (name.empty() || ::getifaddrs(&list) != 0)
        return;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || name != a->ifa_name)
            continue;
        if (take(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr))
            break;
    }
    ::freeifaddrs(list);
}

}   // namespace

bool InterfaceHasAddress(const std::string& name, const std::string& ip)
{
    in_addr want{};
    if (::inet_pton(AF_INET, ip.c_str(), &want) != 1)
        return false;
    bool found = false;
    ForEachAddress(name, [&](in_addr address) { return found = address.s_addr == want.s_addr; });
    return found;
}

std::string InterfaceAddress(const std::string& name)
{
    std::string text;
    ForEachAddress(name, [&](in_addr address) {
        char buffer[INET_ADDRSTRLEN] = {};
        text = ::inet_ntop(AF_INET, &address, buffer, sizeof buffer) ? buffer : "";
        return true;
    });
    return text;
}
