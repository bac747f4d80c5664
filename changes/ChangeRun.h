#pragma once
// The one run of a network change, under the window and the command line alike: a plan
// in; the engine's notices in (a request left or could not be sent, a reply, the clock);
// each request's outcome out as it happens, once per step: queued, sent, the reply's
// result, "Not sent" with its reason, "No reply", a late reply. It owns the matching of
// replies to requests (ChangeTracker), the reply timeout and the moment the change has
// settled, and it hands every outcome that ends a step to the change log when it is known,
// so that a run cut short leaves a complete record.
//
// Rows are the front end's keys for the devices (the table's, or the plan's indices);
// they stay the same for the run. Everything runs on the owner's thread.

#include "CDiscoveryBase.h"
#include "ChangePlan.h"
#include "ChangeTracker.h"
#include "DeviceRecord.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct RunOutcome {
    enum class Kind {
        Queued,      // handed to the engine's queue
        Sent,        // left; its reply is awaited
        Replied,     // the device's reply, within the timeout
        NotSent,     // never left: refused by the socket layer, stopped, interrupted
        NoReply,     // no reply within the timeout, or the waiting was given up
        LateReply,   // a reply after "No reply": it stands
    };
    Kind kind = Kind::Queued;
    int row = -1;
    std::u16string result;       // what the Result column shows
    std::u16string reason;       // why, for the cell's tip; may be empty
    std::u16string whole;        // result and reason in one text: the change log's, the command line's
    bool succeeded = false;      // a reply that the device took the settings
    bool recorded = false;       // it went into the change log (only the steps that end one are recorded)
    bool firstRefusal = false;   // the first of this change that the change log refused
};

// What the change in flight came to so far, by request.
struct RunCounts {
    std::size_t successful = 0, failed = 0, noReply = 0, notSent = 0, pending = 0;
};

class ChangeRun {
public:
    using Clock = std::chrono::steady_clock;
    using Listener = std::function<void(const RunOutcome&)>;

    // `logFile`: the change log (UTF-8 name); empty: nothing is recorded.
    ChangeRun(std::chrono::seconds replyTimeout, std::string logFile);

    void SetListener(Listener listener) { listener_ = std::move(listener); }
    void SetReplyTimeout(std::chrono::seconds timeout) { replyTimeout_ = timeout; }
    std::chrono::seconds ReplyTimeout() const { return replyTimeout_; }
    void SetLogFile(std::string file) { logFile_ = std::move(file); }
    const std::string& LogFile() const { return logFile_; }

    // Queues plan[k] on `engine` for rows[k], in plan order; the engine spaces the sends.
    // A request the engine cannot queue is "Not sent" at once. `interfaceAddress` is
    // the PC's address they leave from, for the log. Replies of the change before still
    // count; older ones do not.
    void Start(CDiscoveryBase& engine, const ChangePlan& plan, const std::vector<int>& rows,
               std::u16string interfaceAddress);

    // The engine's SCAN_MSG_SENT and its lParam.
    void Sent(intptr_t notice, Clock::time_point now = Clock::now());
    // A change reply (SCAN_MSG_SET_RESULT), matched by its MAC to a request that is out;
    // any other counts for nothing.
    void Reply(CDiscoveryBase& engine, const DeviceRecord& reply);
    // Requests whose reply is overdue at `now` become "No reply"; they still take a late one.
    void Tick(Clock::time_point now = Clock::now());

    // The user's Stop: the requests still queued are not sent ("stopped before its
    // turn"); those out are still awaited.
    void Stop(CDiscoveryBase* engine);
    // The run is cut short (the program ends, the interface goes, the table is
    // emptied): queued requests are "Not sent: interrupted", awaited ones "No reply:
    // stopped waiting"; nothing is tracked afterwards.
    void Interrupt(CDiscoveryBase* engine);

    bool Sending() const { return tracker_.Sending(); }
    bool Watching() const { return tracker_.Watching(); }
    bool Settled() const { return !Sending() && !Watching(); }
    std::size_t SentCount() const { return tracker_.SentCount(); }
    std::size_t Total() const { return tracker_.Total(); }
    RunCounts Counts() const;

    // The rows of the last change whose request did not get through: not sent, not
    // answered, or refused by the device; in row order. Empty while it is being sent.
    std::vector<int> Unfinished() const;
    // What was planned for `row` in the changes kept (the last two), without the login;
    // nullptr when nothing is.
    const ChangeRequest* Planned(int row) const;
    // The requests planned for `rows`, each carrying `login`: the same change again.
    ChangePlan PlanAgain(const std::vector<int>& rows, const Login& login) const;

    // True once after a change has settled (every request answered, timed out or
    // stopped): a probe then brings the devices' new settings.
    bool TakeProbeDue();

private:
    enum class State { Queued, Awaiting, Overdue, GaveUp, Ended };
    struct Request {
        ChangeRequest request;   // without the login
        State state = State::Queued;
        bool succeeded = false;
        bool replied = false;
        unsigned change = 0;
    };

    void Emit(RunOutcome::Kind kind, int row, std::u16string result, std::u16string reason, std::u16string whole,
              bool succeeded = false);
    void Replied(int row, int32_t changeResult);
    void EndQueued(const std::vector<int>& rows, std::u16string_view reason, std::u16string_view whole);

    std::chrono::seconds replyTimeout_;
    std::string logFile_;
    std::u16string interfaceAddress_;
    Listener listener_;
    ChangeTracker tracker_;
    std::unordered_map<int, Request> requests_;
    std::unordered_map<std::string, int> rowByMac_;
    unsigned change_ = 0;
    bool probeDue_ = false;
    bool refusalTold_ = false;
};
