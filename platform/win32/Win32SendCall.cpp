#include "Win32SendCall.h"

#include <chrono>

bool Win32SendCall::Start()
{
    std::lock_guard lock(mutex_);
    if (state_ != State::Waiting)
        return false;
    state_ = State::Running;
    return true;
}

void Win32SendCall::Finish() { Settle(State::Running, State::Done); }

void Win32SendCall::Drop() { Settle(State::Waiting, State::Dropped); }

bool Win32SendCall::Wait(std::stop_token abandon)
{
    std::unique_lock lock(mutex_);
    // The stop is looked at in short turns, not through a stop callback. The Windows
    // toolchain's C++ library (GCC 12, no futex there) waits for a std::stop_callback whose
    // callback runs on another thread with a std::binary_semaphore, and its semaphores and
    // atomic waits can miss a wake-up: the waiter reads the value, then sleeps on a
    // condition variable that the notifier signals without taking its mutex. A stop
    // request from the window's thread then left this thread asleep for ever.
    const auto ended = [&] { return state_ == State::Done || state_ == State::Dropped; };
    while (!ended() && !abandon.stop_requested())
        changed_.wait_for(lock, std::chrono::milliseconds(5), ended);
    if (state_ == State::Waiting) {
        state_ = State::Abandoned;   // the window's thread sees this and skips the message
        return false;
    }
    // Started before the abandon: the handler may be reading the sender's storage, so wait
    // until it has returned. It never waits for the sender's thread.
    changed_.wait(lock, [&] { return state_ != State::Running; });
    return state_ == State::Done;
}

void Win32SendCall::Settle(State from, State to)
{
    {
        std::lock_guard lock(mutex_);
        if (state_ != from)
            return;
        state_ = to;
    }
    changed_.notify_all();
}
