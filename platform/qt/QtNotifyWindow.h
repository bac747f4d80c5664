#pragma once
// A window's message channel for the engine, made of Qt events. Post queues an event;
// Send queues one and waits until the window's thread has run the handler, or until the
// sender gives up; Close makes the channel deliver nothing more. One channel per engine,
// so that whatever a replaced engine left in flight is dropped with its channel.

#include "WindowLayer.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>

class QtNotifyWindow : public QObject, public CMessageChannel {
    Q_OBJECT
public:
    using Handler = std::function<void(uint32_t message, uintptr_t wParam, intptr_t lParam)>;

    // The handler runs on the thread that creates the channel (the window's thread).
    explicit QtNotifyWindow(Handler handler);
    // Drops every message not yet delivered; a sender still waiting gets false.
    ~QtNotifyWindow() override;

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) override;
    bool Exists() const override;

    // From now on nothing is delivered, also of what is already queued.
    void Close() override;

protected:
    bool event(QEvent* e) override;

private:
    Handler handler_;
    std::atomic<bool> open_{true};
};
