/*
 * One thread owns the socket and sends until the stop flag is set; the constructor waits for its
 * bind result, and stopping joins it before the count is read.
 */
#include "CliFlood.h"

#include "DeviceSide.h"
#include "HeldPort.h"
#include "Protocol.h"

#include <cstdio>
#include <vector>

CliFlood::CliFlood(const std::string& ip)
{
    std::atomic<bool> ready{false};
    thread_ = std::thread([this, ip, &ready] {
        HeldPort port(ip, 0);
        started_ = port.ok();
        ready = true;
        if (!port.ok())
            return;
        const Bytes malformed[] = {Bytes(12, 0xFF), Cat({Magic(), Zeros(60)}), Bytes(600, 'x')};
        std::size_t n = 0;
        char mac[18];
        while (!stop_) {
            // A MAC the program has not heard before, every time.
            std::snprintf(mac, sizeof mac, "02:57:%.2X:%.2X:%.2X:%.2X", static_cast<unsigned>(n >> 24 & 0xFF),
                          static_cast<unsigned>(n >> 16 & 0xFF), static_cast<unsigned>(n >> 8 & 0xFF),
                          static_cast<unsigned>(n & 0xFF));
            // Each fourth datagram is malformed, the kinds in turn: n = 3, 7, 11 take 0, 1, 2, and
            // 15 takes 0 again.
            const Bytes& datagram = n % 4 == 3 ? malformed[n / 4 % 3] : TinyAnnouncement(mac, "10.9.0.250");
            if (port.SendTo(datagram, ip, LISTEN_PORT))
                ++sent_;
            ++n;
        }
    });
    // The thread writes this local by reference, so returning earlier would leave it dangling.
    while (!ready)
        std::this_thread::yield();
}

std::size_t CliFlood::Stop()
{
    stop_ = true;
    // False on a second call, as when the destructor follows an explicit stop.
    if (thread_.joinable())
        thread_.join();
    return sent_;
}
