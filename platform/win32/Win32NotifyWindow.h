#pragma once
// A window's message channel for the engine: Post and Send queue on the channel's own
// queue and wake the window; Close, or destroying the channel, drops whatever is still
// queued. The window closes the queue too when it goes, so a channel that outlives its
// window delivers nothing and reports that the window no longer exists.

#include "WindowLayer.h"

#include <memory>

class Win32ChannelQueue;

class Win32NotifyWindow : public CMessageChannel {
public:
    explicit Win32NotifyWindow(std::shared_ptr<Win32ChannelQueue> queue);
    ~Win32NotifyWindow() override;

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) override;
    bool Exists() const override;
    void Close() override;

private:
    const std::shared_ptr<Win32ChannelQueue> queue_;
};
