// Route netlink's multicast groups for links, IPv4 addresses and IPv4 routes, read on a
// thread that an eventfd wakes for the stop.

#include "InterfaceWatch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

namespace {

// A change usually comes as several messages (link up, address, route): they are read
// until the socket stays quiet this long, then reported once.
constexpr int kQuietMs = 150;

class NetlinkWatch final : public InterfaceWatch {
public:
    NetlinkWatch(int socket, int wake, std::function<void()> changed)
        : socket_(socket), wake_(wake), thread_([this, changed = std::move(changed)] { Run(changed); })
    {
    }
    ~NetlinkWatch() override
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
        thread_.join();
        ::close(socket_);
        ::close(wake_);
    }

private:
    // True when the wake was signalled.
    bool WaitFor(int timeoutMs, bool& readable)
    {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
        readable = false;
        if (::poll(fds, 2, timeoutMs) < 0)
            return false;
        readable = (fds[0].revents & (POLLIN | POLLERR)) != 0;
        return (fds[1].revents & POLLIN) != 0;
    }

    void Drain()
    {
        char buffer[8192];
        while (true) {
            const ssize_t got = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0 && !(got < 0 && (errno == ENOBUFS || errno == EINTR)))
                return;
        }
    }

    void Run(const std::function<void()>& changed)
    {
        bool readable = false;
        while (!WaitFor(-1, readable)) {
            if (!readable)
                continue;
            Drain();
            // An overflowed queue (ENOBUFS) lost messages, which is no matter: only the
            // fact of a change counts, and the list is read anew.
            while (true) {
                if (WaitFor(kQuietMs, readable))
                    return;
                if (!readable)
                    break;
                Drain();
            }
            changed();
        }
    }

    int socket_;
    int wake_;
    std::thread thread_;
};

}   // namespace

std::unique_ptr<InterfaceWatch> InterfaceWatch::Start(std::function<void()> changed)
{
    const int socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket < 0)
        return nullptr;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
    const int wake = ::eventfd(0, EFD_CLOEXEC);
    if (wake < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(socket);
        if (wake >= 0)
            ::close(wake);
        return nullptr;
    }
    return std::make_unique<NetlinkWatch>(socket, wake, std::move(changed));
}
