#pragma once
// The network change in flight, by table row: which requests are still queued, which
// have left and await their device's reply, and which replies are overdue. Rows are keys
// the table gives its devices, which stay the same while the list is sorted or filtered
// and until the table is emptied (then Clear).

#include <chrono>
#include <cstddef>
#include <deque>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class ChangeTracker {
public:
    using Clock = std::chrono::steady_clock;

    // A new change whose requests are queued for `rows`, in sending order, with how many
    // requests to each row's device had left before (the engine's ChangeRequestsLeft).
    // From now on they await their replies. Rows of the change before still await
    // theirs; older ones do not.
    void Begin(const std::vector<int>& rows, const std::vector<uint64_t>& leftBefore);

    // What the notice of a request's send settles.
    struct SentRequest {
        int row = -1;                   // -1: nothing was queued (a request no longer tracked)
        std::optional<int32_t> reply;   // the result of a reply that came before the notice
    };

    // The oldest queued request has left (`left`: its reply time starts now) or could not
    // be sent (then no reply is awaited, and a reply that came before the notice is
    // dropped: the device never had the request). Returns its row and, when it left, the
    // reply that overtook the notice, which now stands.
    SentRequest Sent(bool left, Clock::time_point now);

    // The last `removed` queued requests will never be sent, nor answered; returns their rows.
    std::vector<int> Cancel(std::size_t removed);

    // A reply with `result` for `row`, when the engine counts `leftNow` requests to its
    // device as left: true when the row awaits one and the notice says its request left;
    // the row then awaits no more. The engine counts a request just before its send, so a
    // quick device's reply can overtake the notice: when the count has moved past the one
    // at Begin but no notice has come, the reply is kept for Sent to settle, and this is
    // false. A reply from before the request left counts for nothing.
    bool TakeReply(int row, uint64_t leftNow, int32_t result);

    // Rows whose request left more than `timeout` before `now` without a reply, each
    // reported once. They still await their reply: a late one still counts.
    std::vector<int> Overdue(Clock::time_point now, Clock::duration timeout);

    bool Sending() const { return !queued_.empty(); }
    std::size_t SentCount() const { return sent_; }
    std::size_t Total() const { return total_; }
    // Whether any reply may still become overdue.
    bool Watching() const;

    // The table was emptied: nothing is tracked any more.
    void Clear();

private:
    struct Awaited {
        unsigned change;
        uint64_t leftBefore;   // requests to the device that had left at Begin
        bool left;             // its request has left, at `leftAt`
        Clock::time_point leftAt;
        bool overdue;
        std::optional<int32_t> early;   // a reply taken before the notice
    };

    std::deque<int> queued_;
    std::unordered_map<int, Awaited> awaited_;
    unsigned change_ = 0;
    std::size_t sent_ = 0;
    std::size_t total_ = 0;
};
