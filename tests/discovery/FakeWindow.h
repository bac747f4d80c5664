#pragma once
// A window for the engine to notify, as a test sees it. Posts are recorded. A send runs
// the handler, which copies the record as the real window does, either at once on the
// sending thread or, like the real window on its own thread, only when a test thread
// pumps; a send that is abandoned before its handler starts is never handled.

#include "DeviceRecord.h"
#include "NotifyWindow.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

class CFakeWindow : public CNotifyWindow {
public:
    enum class Handling { OnSender, WhenPumped };

    struct Message {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    struct Handled {
        uint32_t message;
        uintptr_t code;
        DeviceRecord record;
    };

    explicit CFakeWindow(Handling handling = Handling::OnSender) : handling_(handling) {}

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) override;
    bool Exists() const override;
    void SetExists(bool exists);

    // Runs inside every handler, on the thread that handles, before the record is copied.
    void SetHandlerHook(std::function<void()> hook);
    // Runs in every Post, on the posting thread, before the post is recorded.
    void SetPostHook(std::function<void(const Message&)> hook);
    bool HandlerRunning() const;

    // Runs the handlers of waiting sends, like the window's thread would, until
    // `enough` holds or `timeout` has passed; returns whether `enough` held.
    bool PumpUntil(const std::function<bool()>& enough, std::chrono::milliseconds timeout);

    // Waits, without handling anything, until `enough` holds (posts, handled or waiting
    // sends), or `timeout` has passed; returns whether it held.
    bool WaitUntil(const std::function<bool()>& enough, std::chrono::milliseconds timeout) const;

    std::vector<Message> Posts() const;
    // Sends whose handler ran: a batch is one of them, however many records it carried.
    std::size_t HandledCalls() const;
    std::vector<Handled> HandledSends() const;
    std::size_t WaitingSends() const;
    std::size_t AbandonedSends() const;

private:
    struct Call {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        bool started = false;
        bool done = false;
        bool abandoned = false;
    };

    // Runs the handler of `call` with `lock` (on mutex_) released meanwhile.
    void Handle(std::unique_lock<std::mutex>& lock, Call& call);
    void Changed();   // called with mutex_ held
    bool WaitWhileHandling(const std::function<bool()>& enough, std::chrono::milliseconds timeout, bool handle);

    const Handling handling_;
    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    bool exists_ = true;
    bool handlerRunning_ = false;
    std::function<void()> hook_;
    std::function<void(const Message&)> postHook_;
    std::vector<Message> posts_;
    std::size_t handledCalls_ = 0;
    std::vector<Handled> handled_;
    std::deque<std::shared_ptr<Call>> waiting_;
    std::size_t abandoned_ = 0;
    uint64_t generation_ = 0;
};
