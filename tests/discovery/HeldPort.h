#pragma once
// A plain UDP socket of the test's own, to hold a port or to witness what arrives on it;
// closed on destruction.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

class HeldPort {
public:
    // Bound to `ip`:`port`, with no reuse option. With a `device` (an interface of the
    // test LAN, `ip` then 0.0.0.0) it holds the port on that interface alone: on Linux
    // bound to it with SO_BINDTODEVICE; on Windows bound to its address, which is how
    // a Windows socket hears the interface's broadcasts.
    HeldPort(const std::string& ip, uint16_t port, const std::string& device = "");
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    bool ok() const { return socket_ != kNone; }
    // Waits (bounded) for a datagram; returns its length or -1.
    long Receive(std::chrono::milliseconds timeout);
    bool SendTo(std::span<const uint8_t> datagram, const std::string& ip, uint16_t port);
    void Release();

private:
    static constexpr intptr_t kNone = -1;
    intptr_t socket_ = kNone;   // a descriptor, or a Windows SOCKET
};
