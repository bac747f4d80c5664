#include "Win32ChannelQueue.h"

#include "SendCall.h"

#include <utility>

Win32ChannelQueue::Win32ChannelQueue(HWND window, WPARAM number, Handler handler)
    : window_(window), number_(number), windowThread_(GetWindowThreadProcessId(window, nullptr)),
      handler_(std::move(handler))
{
}

Win32ChannelQueue::~Win32ChannelQueue() { Close(); }

UINT Win32ChannelQueue::WakeMessage()
{
    // Registered rather than picked from the private range, which belongs to the rules.
    static const UINT message = RegisterWindowMessageW(L"Vantrel.ChannelMessage");
    return message;
}

void Win32ChannelQueue::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    Queue({message, wParam, lParam, nullptr});
}

bool Win32ChannelQueue::Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon)
{
    if (!Open() || abandon.stop_requested())
        return false;
    if (GetCurrentThreadId() == windowThread_) {
        handler_(message, wParam, lParam);
        return true;
    }
    auto call = std::make_shared<SendCall>();
    if (!Queue({message, wParam, lParam, call}))
        return false;
    return call->Wait(abandon);
}

bool Win32ChannelQueue::Queue(Entry entry)
{
    // Held across both the push and the wake, so that pop_back removes this very entry: no other
    // thread can append or take one in between.
    std::lock_guard lock(mutex_);
    if (!open_)
        return false;
    entries_.push_back(std::move(entry));
    if (!PostMessageW(window_, WakeMessage(), number_, 0)) {
        entries_.pop_back();   // the window is gone, or its queue full: nothing will wake for it
        return false;
    }
    return true;
}

bool Win32ChannelQueue::Open() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

void Win32ChannelQueue::Close()
{
    // Swapped out so that senders are woken outside the lock. An entry DeliverNext has already
    // taken is not here, and its handler runs to the end.
    std::deque<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        dropped.swap(entries_);
    }
    for (Entry& entry : dropped)
        if (entry.call)
            entry.call->Drop();
}

void Win32ChannelQueue::DeliverNext()
{
    Entry entry;
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty())
            return;   // closed since it was queued
        entry = std::move(entries_.front());
        entries_.pop_front();
    }
    if (entry.call && !entry.call->Start())
        return;   // its sender has given up
    handler_(entry.message, entry.wParam, entry.lParam);
    if (entry.call)
        entry.call->Finish();
}
