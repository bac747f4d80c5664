// The adapter list on Linux, read from the kernel over rtnetlink: links, their IPv4
// addresses and the main routing table's default routes, plus the DHCP server from the
// lease data of whichever network daemon wrote some.

#include "AdapterInfo.h"
#include "DhcpLeaseText.h"
#include "DottedAddress.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// An address whose valid lifetime is this value was set by hand, not leased.
constexpr uint32_t kForever = 0xFFFFFFFFu;
// Lease files are a few kilobytes; dhclient's grow with every renewal, so cap the read.
constexpr std::size_t kMaxLeaseFile = 1 << 20;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Sends one dump request and hands every answer message to `onMessage`. False when the
// kernel cannot be asked or reports an error.
bool Dump(int fd, uint16_t type, const void* body, std::size_t bodySize, uint32_t seq,
          const std::function<void(const nlmsghdr&)>& onMessage)
{
    struct {
        nlmsghdr header;
        char body[64];
    } request{};
    if (bodySize > sizeof request.body)
        return false;
    request.header.nlmsg_len = NLMSG_LENGTH(bodySize);
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = seq;
    std::memcpy(request.body, body, bodySize);

    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0)
        return false;

    std::vector<char> buffer(64 * 1024);
    while (true) {
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_TRUNC);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || static_cast<std::size_t>(got) > buffer.size())
            return false;
        auto* message = reinterpret_cast<const nlmsghdr*>(buffer.data());
        for (auto left = static_cast<unsigned>(got); NLMSG_OK(message, left); message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_seq != seq)
                continue;
            if (message->nlmsg_type == NLMSG_DONE)
                return true;
            if (message->nlmsg_type == NLMSG_ERROR)
                return false;
            onMessage(*message);
        }
    }
}

std::string AddressText(const void* bytes)
{
    uint32_t address;   // network byte order, as the kernel gives it
    std::memcpy(&address, bytes, sizeof address);
    char text[16];
    FormatDottedDecimal(address, text, sizeof text);
    return text;
}

std::string NetmaskText(unsigned prefixLength)
{
    if (prefixLength > 32)
        return {};
    const uint32_t mask = prefixLength == 0 ? 0 : htonl(~uint32_t{0} << (32 - prefixLength));
    return AddressText(&mask);
}

struct Link {
    AdapterInfo info;
    bool usable = false;   // up and with carrier: a link without one offers no address
};

void ReadLink(const nlmsghdr& message, std::vector<Link>& links)
{
    if (message.nlmsg_type != RTM_NEWLINK || message.nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
        return;
    const auto* link = static_cast<const ifinfomsg*>(NLMSG_DATA(&message));
    Link entry;
    entry.info.index = link->ifi_index;
    entry.usable = (link->ifi_flags & IFF_UP) && (link->ifi_flags & IFF_RUNNING);
    int left = static_cast<int>(IFLA_PAYLOAD(&message));
    for (auto* attr = IFLA_RTA(link); RTA_OK(attr, left); attr = RTA_NEXT(attr, left)) {
        const auto* data = static_cast<const char*>(RTA_DATA(attr));
        const std::size_t size = RTA_PAYLOAD(attr);
        if (attr->rta_type == IFLA_IFNAME) {
            entry.info.name.assign(data, ::strnlen(data, size));
        } else if (attr->rta_type == IFLA_ADDRESS) {
            std::memcpy(entry.info.hardwareAddress, data, std::min<std::size_t>(size, 6));
        }
    }
    entry.info.description = entry.info.name;
    links.push_back(std::move(entry));
}

void ReadAddress(const nlmsghdr& message, std::vector<Link>& links)
{
    if (message.nlmsg_type != RTM_NEWADDR || message.nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg)))
        return;
    const auto* address = static_cast<const ifaddrmsg*>(NLMSG_DATA(&message));
    if (address->ifa_family != AF_INET)
        return;
    auto link = std::find_if(links.begin(), links.end(),
                             [&](const Link& l) { return l.info.index == static_cast<int32_t>(address->ifa_index); });
    if (link == links.end() || !link->usable)
        return;

    std::string local, peer;
    bool leased = false;
    int left = static_cast<int>(IFA_PAYLOAD(&message));
    for (auto* attr = IFA_RTA(address); RTA_OK(attr, left); attr = RTA_NEXT(attr, left)) {
        const std::size_t size = RTA_PAYLOAD(attr);
        if (attr->rta_type == IFA_LOCAL && size >= 4) {
            local = AddressText(RTA_DATA(attr));
        } else if (attr->rta_type == IFA_ADDRESS && size >= 4) {
            peer = AddressText(RTA_DATA(attr));
        } else if (attr->rta_type == IFA_CACHEINFO && size >= sizeof(ifa_cacheinfo)) {
            ifa_cacheinfo lifetimes;
            std::memcpy(&lifetimes, RTA_DATA(attr), sizeof lifetimes);
            leased = lifetimes.ifa_valid != kForever;
        }
    }
    // On a point-to-point link IFA_ADDRESS is the far end; IFA_LOCAL is ours.
    if (local.empty())
        local = peer;
    if (local.empty())
        return;
    link->info.addresses.push_back({local, NetmaskText(address->ifa_prefixlen)});
    if (leased)
        link->info.dhcpEnabled = 1;
}

// The gateway of each interface's first default route in the main table, by interface
// index; an interface whose default route has no gateway maps to "0.0.0.0".
void ReadDefaultRoute(const nlmsghdr& message, std::map<int, std::string>& gateways)
{
    if (message.nlmsg_type != RTM_NEWROUTE || message.nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
        return;
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(&message));
    if (route->rtm_family != AF_INET || route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST)
        return;

    uint32_t table = route->rtm_table;
    int outIf = 0;
    std::string gateway = "0.0.0.0";
    const rtattr* multipath = nullptr;
    int left = static_cast<int>(RTM_PAYLOAD(&message));
    for (auto* attr = RTM_RTA(route); RTA_OK(attr, left); attr = RTA_NEXT(attr, left)) {
        const std::size_t size = RTA_PAYLOAD(attr);
        if (attr->rta_type == RTA_TABLE && size >= 4) {
            std::memcpy(&table, RTA_DATA(attr), 4);
        } else if (attr->rta_type == RTA_OIF && size >= 4) {
            std::memcpy(&outIf, RTA_DATA(attr), 4);
        } else if (attr->rta_type == RTA_GATEWAY && size >= 4) {
            gateway = AddressText(RTA_DATA(attr));
        } else if (attr->rta_type == RTA_MULTIPATH) {
            multipath = attr;
        }
    }
    if (table != RT_TABLE_MAIN)
        return;
    if (outIf != 0)
        gateways.emplace(outIf, gateway);   // the first, lowest-metric one stays
    if (!multipath)
        return;

    // Each hop of a multipath default route is a default route of its own interface.
    auto hopsLeft = static_cast<int>(RTA_PAYLOAD(multipath));
    auto* hop = static_cast<const rtnexthop*>(RTA_DATA(multipath));
    while (hopsLeft >= static_cast<int>(sizeof(rtnexthop)) && hop->rtnh_len >= sizeof(rtnexthop)
           && hop->rtnh_len <= hopsLeft) {
        std::string hopGateway = "0.0.0.0";
        int attrsLeft = hop->rtnh_len - static_cast<int>(RTNH_LENGTH(0));
        for (auto* attr = RTNH_DATA(hop); RTA_OK(attr, attrsLeft); attr = RTA_NEXT(attr, attrsLeft)) {
            if (attr->rta_type == RTA_GATEWAY && RTA_PAYLOAD(attr) >= 4)
                hopGateway = AddressText(RTA_DATA(attr));
        }
        gateways.emplace(hop->rtnh_ifindex, hopGateway);
        hopsLeft -= RTNH_ALIGN(hop->rtnh_len);
        hop = RTNH_NEXT(hop);
    }
}

// The file's text, or empty when it is missing, unreadable or not a regular file.
std::string ReadSmallFile(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    std::string text;
    char chunk[4096];
    while (text.size() < kMaxLeaseFile) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

std::string DhcpServer(const AdapterInfo& adapter)
{
    const std::string index = std::to_string(adapter.index);
    std::string server = dhcplease::ServerFromNetworkdLease(ReadSmallFile("/run/systemd/netif/leases/" + index));
    if (server.empty())
        server = dhcplease::ServerFromNetworkManagerState(ReadSmallFile("/run/NetworkManager/devices/" + index));
    // The name becomes part of a path: the kernel never allows these, but do not rely on it.
    const std::string& name = adapter.name;
    if (server.empty() && !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos) {
        for (const std::string& path :
             {"/var/lib/dhcp/dhclient." + name + ".leases", std::string("/var/lib/dhcp/dhclient.leases")}) {
            server = dhcplease::ServerFromDhclientLeases(ReadSmallFile(path), name);
            if (!server.empty())
                break;
        }
    }
    return server;
}

}   // namespace

std::optional<std::vector<AdapterInfo>> ReadSystemAdapters()
{
    Fd fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (fd.get() < 0)
        return std::nullopt;
    // The kernel answers a dump at once; the bound only keeps a wedged system from
    // freezing the window.
    const timeval bound{2, 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);

    std::vector<Link> links;
    ifinfomsg linkRequest{};
    linkRequest.ifi_family = AF_UNSPEC;
    if (!Dump(fd.get(), RTM_GETLINK, &linkRequest, sizeof linkRequest, 1,
              [&](const nlmsghdr& m) { ReadLink(m, links); }))
        return std::nullopt;

    ifaddrmsg addressRequest{};
    addressRequest.ifa_family = AF_INET;
    if (!Dump(fd.get(), RTM_GETADDR, &addressRequest, sizeof addressRequest, 2,
              [&](const nlmsghdr& m) { ReadAddress(m, links); }))
        return std::nullopt;

    // Without the routing table the gateways stay empty rather than losing the list.
    std::map<int, std::string> gateways;
    rtmsg routeRequest{};
    routeRequest.rtm_family = AF_INET;
    const bool routesRead = Dump(fd.get(), RTM_GETROUTE, &routeRequest, sizeof routeRequest, 3,
                                 [&](const nlmsghdr& m) { ReadDefaultRoute(m, gateways); });

    std::vector<AdapterInfo> adapters;
    adapters.reserve(links.size());
    for (Link& link : links) {
        AdapterInfo& info = link.info;
        if (routesRead) {
            const auto found = gateways.find(info.index);
            info.firstGateway = found != gateways.end() ? found->second : "0.0.0.0";
        }
        if (info.dhcpEnabled)
            info.firstDhcpServer = DhcpServer(info);
        adapters.push_back(std::move(info));
    }
    return adapters;
}
