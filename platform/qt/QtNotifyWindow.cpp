#include "QtNotifyWindow.h"

#include "SendCall.h"
#include "WindowMessageEvent.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace {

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

}   // namespace

QtNotifyWindow::QtNotifyWindow(Handler handler) : handler_(std::move(handler)) {}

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
