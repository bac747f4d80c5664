#include "HeldPort.h"

#include "LanInterfaces.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

SOCKET Native(intptr_t socket) { return static_cast<SOCKET>(socket); }

bool ParseAddress(const std::string& ip, in_addr& address) { return inet_pton(AF_INET, ip.c_str(), &address) == 1; }

}   // namespace

HeldPort::HeldPort(const std::string& ip, uint16_t port, const std::string& device)
{
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    socket_ = s == INVALID_SOCKET ? kNone : static_cast<intptr_t>(s);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    const std::string bindIp = device.empty() ? ip : InterfaceAddress(device);
    const bool ok = socket_ != kNone && !bindIp.empty() && ParseAddress(bindIp, at.sin_addr)
                 && bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    if (!ok)
        Release();
}

HeldPort::~HeldPort() { Release(); }

void HeldPort::Release()
{
    if (socket_ != kNone)
        closesocket(Native(socket_));
    socket_ = kNone;
}

bool HeldPort::SendTo(std::span<const uint8_t> datagram, const std::string& ip, uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    return socket_ != kNone && ParseAddress(ip, to.sin_addr)
        && sendto(Native(socket_), reinterpret_cast<const char*>(datagram.data()), static_cast<int>(datagram.size()), 0,
                  reinterpret_cast<const sockaddr*>(&to), sizeof to)
               == static_cast<int>(datagram.size());
}

long HeldPort::Receive(std::chrono::milliseconds timeout)
{
    if (socket_ == kNone)
        return -1;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(Native(socket_), &readable);
    timeval wait{static_cast<long>(timeout.count() / 1000), static_cast<long>(timeout.count() % 1000 * 1000)};
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
        return -1;
    char buffer[65536];
    return static_cast<long>(recv(Native(socket_), buffer, sizeof buffer, 0));
}
