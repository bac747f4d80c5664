#include "FakeWindow.h"

#include "EngineEvent.h"
#include "Protocol.h"

#include <chrono>
#include <cstring>
#include <vector>

void CFakeWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    std::unique_lock lock(mutex_);
    if (postHook_) {
        const auto hook = postHook_;
        lock.unlock();
        hook({message, wParam, lParam});
        lock.lock();
    }
    posts_.push_back({message, wParam, lParam});
    Changed();
}

bool CFakeWindow::Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon)
{
    std::unique_lock lock(mutex_);
    auto call = std::make_shared<Call>(Call{message, wParam, lParam});
    if (abandon.stop_requested()) {
        ++abandoned_;
        Changed();
        return false;
    }
    if (handling_ == Handling::OnSender) {
        Handle(lock, *call);
        return true;
    }
    waiting_.push_back(call);
    Changed();
    // The stop is looked at in short turns, not through a stop callback, which can hang
    // with the Windows toolchain's library (see SendCall::Wait).
    while (!call->done && !abandon.stop_requested())
        changed_.wait_for(lock, std::chrono::milliseconds(5), [&] { return call->done; });
    if (call->done)
        return true;
    if (!call->started) {
        call->abandoned = true;
        ++abandoned_;
        Changed();
        return false;
    }
    // A handler that has started is let finish: it may be reading our caller's record.
    changed_.wait(lock, [&] { return call->done; });
    return true;
}

bool CFakeWindow::Exists() const
{
    std::lock_guard lock(mutex_);
    return exists_;
}

void CFakeWindow::SetExists(bool exists)
{
    std::lock_guard lock(mutex_);
    exists_ = exists;
}

void CFakeWindow::SetHandlerHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

void CFakeWindow::SetPostHook(std::function<void(const Message&)> hook)
{
    std::lock_guard lock(mutex_);
    postHook_ = std::move(hook);
}

bool CFakeWindow::HandlerRunning() const
{
    std::lock_guard lock(mutex_);
    return handlerRunning_;
}

void CFakeWindow::Handle(std::unique_lock<std::mutex>& lock, Call& call)
{
    call.started = true;
    handlerRunning_ = true;
    Changed();
    const auto hook = hook_;
    lock.unlock();
    if (hook)
        hook();
    // A batch is taken as the records it carries, one by one.
    std::vector<Handled> handled;
    if (call.wParam == SCAN_MSG_BATCH) {
        const auto& batch = *reinterpret_cast<const EngineBatch*>(call.lParam);
        for (std::size_t i = 0; i < batch.count; ++i)
            handled.push_back({call.message, batch.events[i].code, batch.events[i].record});
    } else {
        handled.push_back({call.message, call.wParam, {}});
        std::memcpy(&handled.back().record, reinterpret_cast<const DeviceRecord*>(call.lParam),
                    sizeof handled.back().record);
    }
    lock.lock();
    handled_.insert(handled_.end(), handled.begin(), handled.end());
    ++handledCalls_;
    handlerRunning_ = false;
    call.done = true;
    Changed();
}

bool CFakeWindow::PumpUntil(const std::function<bool()>& enough, std::chrono::milliseconds timeout)
{
    return WaitWhileHandling(enough, timeout, true);
}

bool CFakeWindow::WaitUntil(const std::function<bool()>& enough, std::chrono::milliseconds timeout) const
{
    return const_cast<CFakeWindow*>(this)->WaitWhileHandling(enough, timeout, false);
}

bool CFakeWindow::WaitWhileHandling(const std::function<bool()>& enough, std::chrono::milliseconds timeout, bool handle)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        while (handle && !waiting_.empty()) {
            const auto call = waiting_.front();
            waiting_.pop_front();
            if (!call->abandoned)
                Handle(lock, *call);
        }
        // `enough` reads through the locking accessors; a change while it runs moves the
        // generation on, so the wait below cannot miss it.
        const uint64_t seen = generation_;
        lock.unlock();
        const bool done = enough();
        lock.lock();
        if (done)
            return true;
        if (!changed_.wait_until(lock, deadline, [&] { return generation_ != seen; })) {
            lock.unlock();
            return enough();
        }
    }
}

std::vector<CFakeWindow::Message> CFakeWindow::Posts() const
{
    std::lock_guard lock(mutex_);
    return posts_;
}

std::vector<CFakeWindow::Handled> CFakeWindow::HandledSends() const
{
    std::lock_guard lock(mutex_);
    return handled_;
}

std::size_t CFakeWindow::HandledCalls() const
{
    std::lock_guard lock(mutex_);
    return handledCalls_;
}

std::size_t CFakeWindow::WaitingSends() const
{
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& call : waiting_)
        count += call->abandoned ? 0 : 1;
    return count;
}

std::size_t CFakeWindow::AbandonedSends() const
{
    std::lock_guard lock(mutex_);
    return abandoned_;
}

void CFakeWindow::Changed()
{
    ++generation_;
    changed_.notify_all();
}
