#pragma once
// An engine configured for the pc side of the test LAN, notifying a fake window, and the
// checks the LAN tests share.

#include "CDiscoveryKolvane.h"
#include "FakeWindow.h"
#include "HeldPort.h"
#include "Protocol.h"
#include "TestLan.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

inline constexpr std::chrono::seconds kWait{10};   // bound for anything a test waits for

inline const TestLanEnv& Lan() { return TestLan(); }

std::u16string Utf16(const std::string& text);

// Configured with the LAN's pc address, mask and MAC (or the given address), notifying
// `window` with the main window's message numbers.
std::unique_ptr<CDiscoveryKolvane> MakeEngine(CFakeWindow& window, const std::string& ip = Lan().pcIp);

// Whether binding to an address that is not this machine's fails, as Linux and Windows
// make it fail. Wine 8 lets such a bind through to the wildcard address, so the tests of
// that failure skip under it.
bool ForeignAddressBindFails();
inline constexpr const char* kForeignBindSkip =
    "this system binds an address that is not the machine's (Wine 8 does, Windows and Linux refuse it)";

std::size_t CountPosts(const CFakeWindow& window, uint32_t message, uintptr_t code);
std::size_t CountNotify(const CFakeWindow& window, uintptr_t code);   // WM_ENGINE_NOTIFY with `code`
std::size_t CountStopNotices(const CFakeWindow& window);              // WM_ENGINE_STOPPED, 0, 0
// The lParams of the WM_ENGINE_NOTIFY posts with `code`, in order.
std::vector<intptr_t> NotifyValues(const CFakeWindow& window, uintptr_t code);

// Waits (bounded) for the given number of WM_ENGINE_NOTIFY posts with `code`.
bool WaitForNotify(const CFakeWindow& window, uintptr_t code, std::size_t count = 1);
bool WaitForHandled(const CFakeWindow& window, std::size_t count);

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
