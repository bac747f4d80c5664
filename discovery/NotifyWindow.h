#pragma once
// The engine's only way to reach a window. The main window implements it with Qt
// events; tests implement it with a recorder. The engine never sees the toolkit.

#include <cstdint>
#include <stop_token>

class CNotifyWindow {
public:
    virtual ~CNotifyWindow() = default;

    // Queues the message and returns at once.
    virtual void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

    // Runs the window's handler for the message on the window's thread and waits until it
    // has returned. lParam may point into the caller's storage, valid only for this call.
    // If `abandon` is stopped before the handler has started, the handler never runs for
    // this message and Send returns false promptly; otherwise it returns true once the
    // handler has returned. Called only from a thread other than the window's.
    virtual bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) = 0;

    // Whether the window still exists and can take messages.
    virtual bool Exists() const = 0;
};
