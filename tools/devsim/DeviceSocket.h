#pragma once
// The simulator's one UDP socket: bound to 0.0.0.0:8901 with SO_BROADCAST, told each
// datagram's destination address and arrival link (IP_PKTINFO) and the moment the kernel
// took it in (SO_TIMESTAMPNS), and answering out of that same link, as a device on it would.

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <span>
#include <string>

struct Arrival {
    std::size_t length = 0;
    sockaddr_in from{};
    in_addr to{};          // destination: our address, a directed or the limited broadcast
    int ifindex = 0;       // arrival link
    int64_t timeUs = -1;   // arrival, microseconds since 1970 (the kernel's clock); -1 unknown
};

class DeviceSocket {
public:
    DeviceSocket() = default;
    ~DeviceSocket();
    DeviceSocket(const DeviceSocket&) = delete;
    DeviceSocket& operator=(const DeviceSocket&) = delete;

    bool Open(uint16_t port, std::string& error);
    int Fd() const { return fd_; }

    // One datagram into `buffer`. Returns false when nothing could be read; `error` is
    // then empty for a mere interruption.
    bool Receive(std::span<uint8_t> buffer, Arrival& arrival, std::string& error);

    // Sends out of link `ifindex` (0: as routed) to `to`:`port`.
    bool Send(std::span<const uint8_t> datagram, in_addr to, uint16_t port, int ifindex, std::string& error);
    // Sends every datagram, in order, the same way: many to a system call (sendmmsg), so
    // that they leave as fast as the link takes them.
    bool SendAll(std::span<const std::span<const uint8_t>> datagrams, in_addr to, uint16_t port, int ifindex,
                 std::string& error);

    // The broadcast address of the link `ifindex`, if it has an IPv4 one.
    static bool LinkBroadcast(int ifindex, in_addr& out);

private:
    int fd_ = -1;
};

std::string AddressText(in_addr address);
