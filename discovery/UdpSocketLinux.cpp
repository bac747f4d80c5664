#include "UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <linux/sock_diag.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace udp {
namespace {

thread_local int lastError = 0;

bool Fail()
{
    lastError = errno;
    return false;
}

sockaddr_in Endpoint(uint32_t address, uint16_t port)
{
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr.s_addr = address;
    endpoint.sin_port = htons(port);
    return endpoint;
}

// The name of the interface that owns `address`, into `name` (IFNAMSIZ bytes).
bool InterfaceOwning(uint32_t address, char* name)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* inet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet->sin_addr.s_addr != address)
            continue;
        std::strncpy(name, entry->ifa_name, IFNAMSIZ - 1);
        name[IFNAMSIZ - 1] = '\0';
        found = true;
    }
    freeifaddrs(list);
    if (!found)
        errno = EADDRNOTAVAIL;
    return found;
}

// Waits for `fds` without a time limit, going on after signals.
int PollGoingOn(pollfd* fds, nfds_t count)
{
    for (;;) {
        const int ready = poll(fds, count, -1);
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

}   // namespace

// Well inside what a stock system's queue holds of a burst at a gigabit link's pace (it
// holds about 180 answers off a network card, which come 2 us apart), and long enough to
// take dozens of datagrams a wake-up.
const std::chrono::microseconds BURST_PAUSE{200};

// BSD sockets need no start-up.
bool StartUp() { return true; }
void CleanUp() {}

int LastError() { return lastError; }

bool IsAddressInUse(int error) { return error == EADDRINUSE; }

std::string ErrorText(int error)
{
    char buffer[256];
    // The GNU form returns the text, which may or may not be in the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

Socket Open()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0)
        Fail();
    return fd < 0 ? NO_SOCKET : fd;
}

void Close(Socket socket)
{
    if (socket != NO_SOCKET)
        close(socket);
}

bool EnableBroadcast(Socket socket)
{
    const int on = 1;
    return setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 || Fail();
}

int AskReceiveBuffer(Socket socket, int bytes)
{
    if (socket == NO_SOCKET)
        return 0;
    // SO_RCVBUFFORCE needs CAP_NET_ADMIN; without it SO_RCVBUF is silently capped at
    // net.core.rmem_max.
    if (setsockopt(socket, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    int granted = 0;
    socklen_t size = sizeof granted;
    return getsockopt(socket, SOL_SOCKET, SO_RCVBUF, &granted, &size) == 0 ? granted : 0;
}

bool BindListener(Socket socket, uint32_t localAddress, uint16_t port)
{
    if (socket == NO_SOCKET) {
        lastError = EBADF;
        return false;
    }
    // A socket bound to the interface's own address would miss every broadcast answer;
    // bound to the wildcard it hears them, and the device binding keeps other links out.
    if (localAddress != 0) {
        char name[IFNAMSIZ];
        if (!InterfaceOwning(localAddress, name))
            return Fail();
        if (setsockopt(socket, SOL_SOCKET, SO_BINDTODEVICE, name, static_cast<socklen_t>(std::strlen(name) + 1)) != 0)
            return Fail();
    }
    const sockaddr_in endpoint = Endpoint(INADDR_ANY, port);
    return bind(socket, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0 || Fail();
}

bool BindSender(Socket socket, uint32_t localAddress, uint16_t port)
{
    const sockaddr_in endpoint = Endpoint(localAddress, port);
    return bind(socket, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0 || Fail();
}

bool SendTo(Socket socket, const uint8_t* bytes, std::size_t length, uint32_t address, uint16_t port)
{
    const sockaddr_in endpoint = Endpoint(address, port);
    const ssize_t sent =
        sendto(socket, bytes, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
    return (sent >= 0 && static_cast<std::size_t>(sent) == length) || Fail();
}

Wake OpenWake()
{
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0)
        Fail();
    return fd < 0 ? NO_WAKE : fd;
}

void Signal(Wake wake)
{
    if (wake == NO_WAKE)
        return;
    const uint64_t one = 1;
    // Cannot fail short of a full counter, which one signal per listener never reaches.
    if (write(wake, &one, sizeof one) < 0)
        lastError = errno;
}

void CloseWake(Wake wake)
{
    if (wake != NO_WAKE)
        close(wake);
}

bool CountSystemDrops(Socket socket)
{
    const int on = 1;
    return setsockopt(socket, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on) == 0 || Fail();
}

uint64_t SystemDrops(Socket socket)
{
    uint32_t info[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof info;
    if (getsockopt(socket, SOL_SOCKET, SO_MEMINFO, info, &size) != 0 || size <= SK_MEMINFO_DROPS * sizeof info[0])
        return 0;
    return info[SK_MEMINFO_DROPS];
}

ReceiveStatus ReceiveBatch(Socket socket, Wake wake, std::span<ReceiveSlot> slots, std::size_t& received,
                           uint64_t& systemDrops, int waitMs)
{
    const std::size_t count = std::min(slots.size(), MAX_RECEIVE_BATCH);
    iovec parts[MAX_RECEIVE_BATCH];
    mmsghdr messages[MAX_RECEIVE_BATCH];
    // Room for the drop count each datagram may carry; the senders' addresses are not wanted.
    alignas(cmsghdr) char controls[MAX_RECEIVE_BATCH][CMSG_SPACE(sizeof(uint32_t))];
    for (std::size_t i = 0; i < count; ++i) {
        parts[i] = {slots[i].bytes, slots[i].capacity};
        messages[i] = {};
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_control = controls[i];
        messages[i].msg_hdr.msg_controllen = sizeof controls[i];
    }
    for (;;) {
        pollfd fds[2] = {{wake, POLLIN, 0}, {socket, POLLIN, 0}};
        const int ready = waitMs == WAIT_FOREVER ? PollGoingOn(fds, 2) : poll(fds, 2, waitMs);
        if (ready < 0 && errno == EINTR)
            return ReceiveStatus::Empty;   // the caller's time is short: it asks again
        if (ready < 0)
            return Fail(), ReceiveStatus::Failed;
        if (fds[0].revents != 0)
            return ReceiveStatus::Woken;
        if (fds[1].revents != 0) {
            const int n = recvmmsg(socket, messages, static_cast<unsigned>(count), MSG_DONTWAIT, nullptr);
            if (n > 0) {
                for (int i = 0; i < n; ++i)
                    slots[i].length = messages[i].msg_len;
                received = static_cast<std::size_t>(n);
                // The count only grows, so the newest datagram's is the one to keep.
                msghdr& newest = messages[n - 1].msg_hdr;
                for (cmsghdr* c = CMSG_FIRSTHDR(&newest); c != nullptr; c = CMSG_NXTHDR(&newest, c)) {
                    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
                        uint32_t dropped = 0;
                        std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
                        systemDrops = std::max<uint64_t>(systemDrops, dropped);
                    }
                }
                return ReceiveStatus::Received;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return Fail(), ReceiveStatus::Failed;
        }
        if (waitMs != WAIT_FOREVER)
            return ReceiveStatus::Empty;
    }
}

}   // namespace udp
