#pragma once
// An engine configured for the pc side of the test LAN, notifying a fake window, and the
// checks the LAN tests share.

#include "CDiscoveryKolvane.h"
#include "FakeWindow.h"
#include "Protocol.h"
#include "TestLan.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

inline constexpr std::chrono::seconds kWait{10};   // bound for anything a test waits for

inline const TestLanEnv& Lan() { return TestLan(); }

std::u16string Utf16(const std::string& text);

// Configured with the LAN's pc address, mask and MAC (or the given address), notifying
// `window` with the main window's message numbers.
std::unique_ptr<CDiscoveryKolvane> MakeEngine(CFakeWindow& window, const std::string& ip = Lan().pcIp);

std::size_t CountPosts(const CFakeWindow& window, uint32_t message, uintptr_t code);
std::size_t CountNotify(const CFakeWindow& window, uintptr_t code);   // WM_ENGINE_NOTIFY with `code`
std::size_t CountStopNotices(const CFakeWindow& window);               // WM_ENGINE_STOPPED, 0, 0
// The lParams of the WM_ENGINE_NOTIFY posts with `code`, in order.
std::vector<intptr_t> NotifyValues(const CFakeWindow& window, uintptr_t code);

// Waits (bounded) for the given number of WM_ENGINE_NOTIFY posts with `code`.
bool WaitForNotify(const CFakeWindow& window, uintptr_t code, std::size_t count = 1);
bool WaitForHandled(const CFakeWindow& window, std::size_t count);

// A plain UDP socket of the test's own, bound to `ip`:`port`, optionally to a device;
// closed on destruction.
class HeldPort {
public:
    HeldPort(const std::string& ip, uint16_t port, const std::string& device = "");
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    bool ok() const { return fd_ >= 0; }
    // Waits (bounded) for a datagram; returns its length or -1.
    long Receive(std::chrono::milliseconds timeout);
    bool SendTo(std::span<const uint8_t> datagram, const std::string& ip, uint16_t port);
    void Release();

private:
    int fd_ = -1;
};

// Holds the threads that reach it (an engine thread inside a window hook) until the test
// opens it, and tells the test when the first one has arrived. Waits are bounded by kWait,
// so a failed test cannot leave an engine thread stuck behind it.
class Gate {
public:
    void Pass();
    void Open();
    bool WaitArrived();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool arrived_ = false;
};
