#pragma once
// For tests of what the window's thread does with its messages: runs an action on that
// thread at the moment the first window message of one number is about to be handled,
// whichever object it goes to; then lets it through, or drops it unhandled (as a
// destroyed receiver does) if the action says so.

#include "WindowMessageEvent.h"

#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>

class OnFirstDelivery : public QObject {
public:
    enum Then { Deliver, Drop };
    OnFirstDelivery(uint32_t message, std::function<Then()> action) : message_(message), action_(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool done() const { return !action_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (action_ && e->type() == WindowMessageEvent::EventType()
            && static_cast<WindowMessageEvent*>(e)->message() == message_)
            return std::exchange(action_, nullptr)() == Drop;
        return false;
    }

private:
    uint32_t message_;
    std::function<Then()> action_;
};
