#include "QtNotifyWindow.h"

#include "WindowMessageEvent.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// What a sender and the window's thread share about one sent message.
class SendCall {
public:
    // Window's thread: true if the handler may run (the sender still waits for it).
    bool Start()
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Waiting)
            return false;
        state_ = State::Running;
        return true;
    }
    void Finish() { Settle(State::Running, State::Done); }
    // The message will never be handled (its event was destroyed unhandled).
    void Drop() { Settle(State::Waiting, State::Dropped); }

    // Sender: true once the handler has returned; false if it never ran.
    bool Wait(std::stop_token abandon)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, abandon, [&] { return state_ == State::Done || state_ == State::Dropped; });
        if (state_ == State::Waiting) {
            state_ = State::Abandoned;   // the handler sees this and skips the message
            return false;
        }
        // Started before the abandon: the handler is reading the sender's storage, so
        // wait until it has finished. It never waits for the sender's thread.
        changed_.wait(lock, [&] { return state_ != State::Running; });
        return state_ == State::Done;
    }

private:
    enum class State { Waiting, Running, Done, Dropped, Abandoned };

    void Settle(State from, State to)
    {
        {
            std::lock_guard lock(mutex_);
            if (state_ != from)
                return;
            state_ = to;
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    State state_ = State::Waiting;
};

// A window message as the channel queues it; a sent one carries its sender's call.
class NotifyEvent : public WindowMessageEvent {
public:
    NotifyEvent(uint32_t message, uintptr_t wParam, intptr_t lParam, std::shared_ptr<SendCall> call)
        : WindowMessageEvent(message, wParam, lParam), call(std::move(call))
    {
    }
    ~NotifyEvent() override
    {
        if (call)
            call->Drop();
    }

    const std::shared_ptr<SendCall> call;   // null for a posted message
};

}  // namespace

QtNotifyWindow::QtNotifyWindow(Handler handler) : handler_(std::move(handler))
{
}

QtNotifyWindow::~QtNotifyWindow()
{
    Close();
    // ~QObject destroys the events still queued for us, which releases their senders.
}

void QtNotifyWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (!open_)
        return;
    QCoreApplication::postEvent(this, new NotifyEvent(message, wParam, lParam, nullptr));
}

bool QtNotifyWindow::Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon)
{
    if (!open_ || abandon.stop_requested())
        return false;
    if (QThread::currentThread() == thread()) {
        handler_(message, wParam, lParam);
        return true;
    }
    auto call = std::make_shared<SendCall>();
    QCoreApplication::postEvent(this, new NotifyEvent(message, wParam, lParam, call));
    return call->Wait(abandon);
}

bool QtNotifyWindow::Exists() const { return open_; }

void QtNotifyWindow::Close() { open_ = false; }

bool QtNotifyWindow::event(QEvent* e)
{
    if (e->type() != WindowMessageEvent::EventType())
        return QObject::event(e);
    auto* message = static_cast<NotifyEvent*>(e);   // the only kind posted to a channel
    if (!open_)
        return true;
    if (message->call && !message->call->Start())
        return true;   // its sender has given up
    handler_(message->message(), message->wParam(), message->lParam());
    if (message->call)
        message->call->Finish();
    return true;
}
