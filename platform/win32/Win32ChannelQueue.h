#pragma once
// What a window and one of its message channels share: the messages posted or sent
// through the channel that the window has not handled yet. Each message queued wakes the
// window with one private message carrying the channel's number, so that the channel's
// messages keep their order among everything else posted to the window. Closing (by the
// channel, or by the window when it goes) drops what is still queued: what a replaced
// engine left in flight is never handled.

#include "Win32Api.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

class SendCall;

class Win32ChannelQueue {
public:
    using Handler = std::function<void(uint32_t message, uintptr_t wParam, intptr_t lParam)>;

    // `handler` runs on the thread that owns `window`, which makes the queue.
    Win32ChannelQueue(HWND window, WPARAM number, Handler handler);
    ~Win32ChannelQueue();
    Win32ChannelQueue(const Win32ChannelQueue&) = delete;
    Win32ChannelQueue& operator=(const Win32ChannelQueue&) = delete;

    // The registered message that wakes a window for its channels; wParam is the number.
    static UINT WakeMessage();

    // Any thread.
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon);
    bool Open() const;
    // Nothing more is queued or handled; a sender still waiting gets false.
    void Close();

    // Window's thread, for each wake message: hands the oldest queued message to the
    // handler, unless its sender has given up.
    void DeliverNext();

private:
    struct Entry {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        std::shared_ptr<SendCall> call;   // null for a posted message
    };

    bool Queue(Entry entry);

    const HWND window_;
    const WPARAM number_;
    const DWORD windowThread_;
    const Handler handler_;
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    bool open_ = true;
};
