#include "DeviceSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

DeviceSocket::~DeviceSocket()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool DeviceSocket::Open(uint16_t port, std::string& error)
{
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int on = 1;
    if (::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || ::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0
        || ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0) {
        error = std::string("setsockopt: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = "bind 0.0.0.0:" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool DeviceSocket::Receive(std::span<uint8_t> buffer, Arrival& arrival, std::string& error)
{
    iovec iov{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo)) + CMSG_SPACE(sizeof(timespec))];
    msghdr msg{};
    msg.msg_name = &arrival.from;
    msg.msg_namelen = sizeof arrival.from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd_, &msg, 0);
    if (n < 0) {
        if (errno != EINTR && errno != EAGAIN)
            error = std::string("recvmsg: ") + std::strerror(errno);
        return false;
    }
    arrival.length = static_cast<std::size_t>(n);
    arrival.to = {};
    arrival.ifindex = 0;
    arrival.timeUs = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info;
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            arrival.to = info.ipi_addr;
            arrival.ifindex = info.ipi_ifindex;
        } else if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec at;
            std::memcpy(&at, CMSG_DATA(c), sizeof at);
            arrival.timeUs = static_cast<int64_t>(at.tv_sec) * 1000000 + at.tv_nsec / 1000;
        }
    }
    return true;
}

namespace {

// The destination and, for a link of its own, the control message that names it, shared
// by every datagram of a send.
struct Route {
    sockaddr_in dest{};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    bool viaLink = false;

    Route(in_addr to, uint16_t port, int ifindex)
    {
        dest.sin_family = AF_INET;
        dest.sin_port = htons(port);
        dest.sin_addr = to;
        if (ifindex <= 0)
            return;
        viaLink = true;
        // Leave by the arrival link: a limited broadcast would otherwise follow the
        // default route, whichever link the question came from.
        msghdr msg{};
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = ifindex;
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }

    void Address(msghdr& msg, iovec& iov, std::span<const uint8_t> datagram)
    {
        iov = {const_cast<uint8_t*>(datagram.data()), datagram.size()};
        msg = {};
        msg.msg_name = &dest;
        msg.msg_namelen = sizeof dest;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        if (viaLink) {
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
        }
    }
};

std::string SendError(in_addr to, uint16_t port)
{
    return "send to " + AddressText(to) + ":" + std::to_string(port) + ": " + std::strerror(errno);
}

}   // namespace

bool DeviceSocket::Send(std::span<const uint8_t> datagram, in_addr to, uint16_t port, int ifindex, std::string& error)
{
    Route route(to, port, ifindex);
    iovec iov;
    msghdr msg;
    route.Address(msg, iov, datagram);
    while (::sendmsg(fd_, &msg, MSG_NOSIGNAL) < 0) {
        if (errno == EINTR)
            continue;
        error = SendError(to, port);
        return false;
    }
    return true;
}

bool DeviceSocket::SendAll(std::span<const std::span<const uint8_t>> datagrams, in_addr to, uint16_t port, int ifindex,
                           std::string& error)
{
    constexpr std::size_t kPerCall = 1024;   // the most the kernel takes in one call
    Route route(to, port, ifindex);
    std::vector<iovec> parts(std::min(datagrams.size(), kPerCall));
    std::vector<mmsghdr> messages(parts.size());
    for (std::size_t done = 0; done < datagrams.size();) {
        const std::size_t count = std::min(datagrams.size() - done, kPerCall);
        for (std::size_t i = 0; i < count; ++i) {
            route.Address(messages[i].msg_hdr, parts[i], datagrams[done + i]);
            messages[i].msg_len = 0;
        }
        const int sent = ::sendmmsg(fd_, messages.data(), static_cast<unsigned>(count), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            error = SendError(to, port);
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool DeviceSocket::LinkBroadcast(int ifindex, in_addr& out)
{
    char name[IF_NAMESIZE] = {};
    if (::if_indextoname(static_cast<unsigned>(ifindex), name) == nullptr)
        return false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || a->ifa_netmask == nullptr
            || std::strcmp(a->ifa_name, name) != 0 || !(a->ifa_flags & IFF_BROADCAST)) {
            continue;
        }
        // From address and netmask: an address added without "broadcast" has no
        // broadcast address of its own recorded.
        const in_addr_t address = reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr;
        const in_addr_t mask = reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr;
        out.s_addr = address | ~mask;
        found = true;
    }
    ::freeifaddrs(list);
    return found;
}

std::string AddressText(in_addr address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}
