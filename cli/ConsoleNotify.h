#pragma once
// The engine's "window" in the console program: what the engine posts or sends is queued
// for the main thread, which takes it out whenever it is ready. A sent notification's
// records are copied before Send returns, as a window's handler would copy them.
//
// The queue is bounded, so that a flood the main thread does not keep up with cannot grow
// it without end: announcements past MAX_QUEUED_DEVICES are dropped (a flood of new MACs
// would be left out by the device list's cap anyway, and a known device announces itself
// again at the next probe), change replies past MAX_QUEUED_REPLIES too (that many would
// be a flood of forged ones); the engine's own notices (bound, sent, failures) are few
// and always kept.

#include "EngineEvent.h"
#include "NotifyWindow.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct ConsoleEvent {
    uint32_t code = 0;       // the engine's notification code
    intptr_t data = 0;       // its lParam, for the codes that carry no record
    DeviceRecord record{};   // SCAN_MSG_DEVICE and SCAN_MSG_SET_RESULT
};

// Room for the answers to both probes of the largest site the device list takes (20000),
// which a busy core may leave waiting here.
inline constexpr std::size_t MAX_QUEUED_DEVICES = 40960;
inline constexpr std::size_t MAX_QUEUED_REPLIES = 65536;

class ConsoleNotify : public CNotifyWindow {
public:
    explicit ConsoleNotify(uint32_t message) : message_(message) {}

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) override;
    bool Exists() const override { return true; }

    // Moves what has been queued into `out` (appending), waiting until `deadline` when
    // nothing is; false when nothing came, and at once when the deadline has passed
    // already, however much is queued: a flood cannot keep the taker past it.
    bool Take(std::vector<ConsoleEvent>& out, std::chrono::steady_clock::time_point deadline);

    // Announcements and replies dropped because the queue was full.
    std::size_t Dropped();

private:
    void Queue(uint32_t code, const DeviceRecord* record, intptr_t data);

    const uint32_t message_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<ConsoleEvent> queued_;
    std::size_t queuedDevices_ = 0;
    std::size_t queuedReplies_ = 0;
    std::size_t dropped_ = 0;
};
