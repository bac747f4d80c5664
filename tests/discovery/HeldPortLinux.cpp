#include "HeldPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

HeldPort::HeldPort(const std::string& ip, uint16_t port, const std::string& device)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    socket_ = fd;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    const bool ok =
        fd >= 0 && inet_pton(AF_INET, ip.c_str(), &at.sin_addr) == 1
        && (device.empty()
            || setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, device.c_str(), static_cast<socklen_t>(device.size() + 1))
                   == 0)
        && bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    if (!ok)
        Release();
}

HeldPort::~HeldPort() { Release(); }

void HeldPort::Release()
{
    if (socket_ >= 0)
        close(static_cast<int>(socket_));
    socket_ = kNone;
}

bool HeldPort::SendTo(std::span<const uint8_t> datagram, const std::string& ip, uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    return socket_ >= 0 && inet_pton(AF_INET, ip.c_str(), &to.sin_addr) == 1
        && sendto(static_cast<int>(socket_), datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
                  sizeof to)
               == static_cast<ssize_t>(datagram.size());
}

long HeldPort::Receive(std::chrono::milliseconds timeout)
{
    pollfd p{static_cast<int>(socket_), POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return -1;
    char buffer[65536];
    return static_cast<long>(recv(static_cast<int>(socket_), buffer, sizeof buffer, 0));
}
