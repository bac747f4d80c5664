#pragma once
// The engine's "window" in the console program: what the engine posts or sends is queued
// for the main thread, which takes it out whenever it is ready. A sent notification's
// records are copied before Send returns, as a window's handler would copy them. The
// queue is bounded as the window's is (WaitingNotices.h).

#include "EngineEvent.h"
#include "NotifyWindow.h"
#include "WaitingNotices.h"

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
    WaitingNotices room_;
};
