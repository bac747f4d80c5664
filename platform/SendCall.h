#pragma once
// What a sender and the window's thread share about one sent message: the sender waits
// until the handler has run, or gives up; a message given up on is never handled late.
// The one handshake of both toolkits' message channels: each supplies only the wake-up of
// its window's thread (a posted Qt event, a posted Win32 message).

#include <condition_variable>
#include <mutex>
#include <stop_token>

class SendCall {
public:
    // Window's thread: true if the handler may run (the sender still waits for it).
    bool Start();
    // Window's thread: the handler has returned.
    void Finish();
    // Either thread: the message will never be handled.
    void Drop();

    // Sender: true once the handler has returned; false if it never ran, at once when
    // `abandon` is stopped before the handler has started.
    bool Wait(std::stop_token abandon);

private:
    enum class State { Waiting, Running, Done, Dropped, Abandoned };

    void Settle(State from, State to);

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
};
