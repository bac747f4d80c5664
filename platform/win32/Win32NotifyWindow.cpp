#include "Win32NotifyWindow.h"

#include "Win32ChannelQueue.h"

#include <utility>

Win32NotifyWindow::Win32NotifyWindow(std::shared_ptr<Win32ChannelQueue> queue) : queue_(std::move(queue)) {}

Win32NotifyWindow::~Win32NotifyWindow() { Close(); }

void Win32NotifyWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    queue_->Post(message, wParam, lParam);
}

bool Win32NotifyWindow::Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon)
{
    return queue_->Send(message, wParam, lParam, std::move(abandon));
}

bool Win32NotifyWindow::Exists() const { return queue_->Open(); }

void Win32NotifyWindow::Close() { queue_->Close(); }
