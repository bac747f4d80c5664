#pragma once
// Tells when the system's links, IPv4 addresses or routes have changed, so that the
// interface box can follow a cable plugged in or an address added while the program runs.

#include <functional>
#include <memory>

class InterfaceWatch {
public:
    virtual ~InterfaceWatch() = default;   // stops the watch; no call follows

    // Starts watching: `changed` is called on the watch's own thread once after each burst
    // of changes. Nothing when the system offers no such notice.
    static std::unique_ptr<InterfaceWatch> Start(std::function<void()> changed);
};
