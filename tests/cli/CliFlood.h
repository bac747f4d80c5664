#pragma once
// A flood at the console program's listener, from the test's own socket in the PC's
// namespace: announcements of ever new MACs mixed with malformed datagrams, as fast as
// the socket takes them, until it is stopped. It keeps coming for as long as the program
// runs, so a program that takes whatever is queued never gets to its end.

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

class CliFlood {
public:
    // Towards `ip` port 8911, from `ip` (any port).
    explicit CliFlood(const std::string& ip);
    ~CliFlood() { Stop(); }
    CliFlood(const CliFlood&) = delete;
    CliFlood& operator=(const CliFlood&) = delete;

    // Ends the flood; how many datagrams left.
    std::size_t Stop();
    bool Started() const { return started_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> started_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};
