#pragma once
// A front end's side of the engine's notices, without any toolkit: what each notice is,
// the queue of the records it carries (copied at once: they are the listener's), the
// bound on that queue, and when the drain that empties it runs, in passes short enough
// that the window keeps answering. The front end posts the drain and runs its timer; the
// pump says when.

#include "EngineEvent.h"
#include "WaitingNotices.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// What an engine notice is to a front end.
enum class Notice {
    Failure,   // a failure of the network layer (SCAN_MSG_ERR_NONE and up): the user is told
    Bound,     // the listener is bound; data is the local address
    Sent,      // a change request went out or could not; data is the outcome
    Queued,    // anything else: its records (if any) are queued for the drain
};
Notice NoticeOf(uint32_t code);

class NoticePump {
public:
    using Clock = std::chrono::steady_clock;
    // One pass holds the window's thread about this long at the most. The clock is read
    // after every event: a new row can cost a millisecond (under Wine), so a look every few
    // dozen events could overrun the pass many times over.
    static constexpr auto PASS = std::chrono::milliseconds(15);
    // The next pass over what a pass left behind comes on a timer this much later: a timer
    // waits until the window's input and painting are served, where a posted message would
    // go before them and, under a flood, keep them waiting for ever.
    static constexpr unsigned PASS_GAP_MS = 5;
    // A timer also waits behind posted messages; if the engine's never stop, the pass is
    // posted after all once it is this late.
    static constexpr auto PASS_OVERDUE = std::chrono::milliseconds(100);

    // What the front end does about a notice it took.
    struct Taken {
        Notice kind = Notice::Queued;
        bool postDrain = false;   // post the drain's message now: none is on its way, or the timer is overdue
        bool endTimer = false;    // and end the pass timer, which the post replaces
    };
    // Decodes a notice (on the front end's thread, while the sender waits) and queues the
    // records it carries, within the bound.
    Taken Take(uint32_t code, intptr_t data, Clock::time_point now = Clock::now());

    // The start of a drain: whether the pass timer was running, which the front end ends.
    bool BeginDrain();
    // One pass: the queued events, oldest first, each device heard to `heard` and each
    // change reply to `replied`, until `passEnd` (one at least); other codes are passed
    // over. True when some are left: the front end then runs the pass timer, PASS_GAP_MS.
    bool Pass(Clock::time_point passEnd, const std::function<void(const EngineEvent&)>& heard,
              const std::function<void(const EngineEvent&)>& replied);
    // Everything queued, and the drain on its way (its post went with the engine's channel).
    void Discard();

    // Announcements and replies dropped because the queue was full.
    std::size_t Dropped() const { return room_.Dropped(); }

    // The queue and its lock; the lock also guards the rows' records. The UI thread only.
    std::recursive_mutex queueLock;
    std::vector<std::unique_ptr<EngineEvent>> eventQueue;

private:
    WaitingNotices room_;
    bool posted_ = false;   // a drain's message or the pass timer is on its way
    bool timed_ = false;    // ... the pass timer, due at due_
    Clock::time_point due_;
};
