#include "ChangeRun.h"

#include "ChangeLog.h"
#include "DeviceTexts.h"
#include "LocalText.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>

ChangeRun::ChangeRun(std::chrono::seconds replyTimeout, std::string logFile)
    : replyTimeout_(replyTimeout), logFile_(std::move(logFile))
{
}

void ChangeRun::Start(CDiscoveryBase& engine, const ChangePlan& plan, const std::vector<int>& rows,
                      std::u16string interfaceAddress)
{
    ++change_;
    refusalTold_ = false;
    interfaceAddress_ = std::move(interfaceAddress);
    // Only the change before still awaits replies (as the tracker keeps them).
    std::erase_if(requests_, [this](const auto& entry) { return entry.second.change + 1 < change_; });
    std::erase_if(rowByMac_, [this](const auto& entry) { return !requests_.contains(entry.second); });

    const std::size_t count = std::min(plan.size(), rows.size());
    std::vector<int> queued, refused;
    std::vector<uint64_t> leftBefore;
    for (std::size_t k = 0; k < count; ++k) {
        Request& kept = requests_[rows[k]] = {plan[k], State::Queued, false, false, change_};
        WipeLogin(kept.request.device);   // the log records no login
        WipeLogin(kept.request.settings);
        rowByMac_[MacOf(plan[k].device)] = rows[k];
        // Counted before the request is queued: the sender may count it out at once.
        const uint64_t left = engine.ChangeRequestsLeft(plan[k].device);
        if (engine.SetNetwork(plan[k].device, plan[k].settings) == 1) {
            queued.push_back(rows[k]);
            leftBefore.push_back(left);
        } else {
            refused.push_back(rows[k]);
        }
    }
    // The engine's notices reach us on this thread, after this returns.
    tracker_.Begin(queued, leftBefore);
    probeDue_ = probeDue_ || !queued.empty();   // nothing sent, nothing to look at afterwards
    for (int row : queued)
        Emit(RunOutcome::Kind::Queued, row, std::u16string(LoadString(IDS_SENDING_CELL)), {}, {});
    const std::u16string notQueued(LoadString(IDS_NOT_QUEUED));
    for (int row : refused) {
        requests_[row].state = State::Ended;
        Emit(RunOutcome::Kind::NotSent, row, std::u16string(NotSentText()), notQueued,
             FormatString(IDS_REASON, {NotSentText(), notQueued}));
    }
}

void ChangeRun::Sent(intptr_t notice, Clock::time_point now)
{
    const bool left = notice == 1;
    const ChangeTracker::SentRequest sent = tracker_.Sent(left, now);
    const auto found = requests_.find(sent.row);
    if (sent.row < 0 || found == requests_.end() || found->second.state != State::Queued)
        return;   // a request of a change that was stopped or interrupted
    if (!left) {
        found->second.state = State::Ended;
        Emit(RunOutcome::Kind::NotSent, sent.row, std::u16string(NotSentText()), NotSentReason(notice),
             NotSentText(notice));
        return;
    }
    found->second.state = State::Awaiting;
    Emit(RunOutcome::Kind::Sent, sent.row, std::u16string(LoadString(IDS_SENDING_CELL)), {}, {});
    if (sent.reply)
        Replied(sent.row, *sent.reply);   // it overtook this notice
}

void ChangeRun::Reply(CDiscoveryBase& engine, const DeviceRecord& reply)
{
    const auto row = rowByMac_.find(MacOf(reply));
    if (row == rowByMac_.end())
        return;
    const auto found = requests_.find(row->second);
    if (found == requests_.end() || MacOf(found->second.request.device) != row->first)
        return;   // the row is another device's now
    // A reply no request of ours that is out awaits reports nothing; one that overtakes
    // the notice of its request's send waits for it.
    if (tracker_.TakeReply(row->second, engine.ChangeRequestsLeft(found->second.request.device), reply.changeResult))
        Replied(row->second, reply.changeResult);
}

void ChangeRun::Replied(int row, int32_t changeResult)
{
    Request& request = requests_[row];
    const bool late = request.state == State::Overdue;
    request.state = State::Ended;
    request.replied = true;
    request.succeeded = changeResult == 0;
    const std::u16string text(ChangeResultText(changeResult));
    Emit(late ? RunOutcome::Kind::LateReply : RunOutcome::Kind::Replied, row, text, ChangeResultTip(changeResult), text,
         request.succeeded);
}

void ChangeRun::Tick(Clock::time_point now)
{
    for (int row : tracker_.Overdue(now, replyTimeout_)) {
        const auto found = requests_.find(row);
        if (found == requests_.end() || found->second.state != State::Awaiting)
            continue;
        found->second.state = State::Overdue;
        Emit(RunOutcome::Kind::NoReply, row, std::u16string(NoReplyText()), {}, std::u16string(NoReplyText()));
    }
}

void ChangeRun::EndQueued(const std::vector<int>& rows, std::u16string_view reason, std::u16string_view whole)
{
    for (int row : rows) {
        const auto found = requests_.find(row);
        if (found == requests_.end() || found->second.state != State::Queued)
            continue;
        found->second.state = State::Ended;
        Emit(RunOutcome::Kind::NotSent, row, std::u16string(NotSentText()), std::u16string(reason),
             std::u16string(whole));
    }
}

void ChangeRun::Stop(CDiscoveryBase* engine)
{
    const int removed = engine ? engine->CancelChangeRequests() : 0;
    EndQueued(tracker_.Cancel(static_cast<std::size_t>(std::max(removed, 0))), LoadString(IDS_STOPPED_BEFORE_TURN),
              LoadString(IDS_NOT_SENT_STOPPED));
}

void ChangeRun::Interrupt(CDiscoveryBase* engine)
{
    const int removed = engine ? engine->CancelChangeRequests() : 0;
    EndQueued(tracker_.Cancel(static_cast<std::size_t>(std::max(removed, 0))), LoadString(IDS_INTERRUPTED),
              LoadString(IDS_NOT_SENT_INTERRUPTED));
    // What is left was out, or on its way out: its reply is no longer waited for.
    std::vector<int> given;
    for (const auto& [row, request] : requests_)
        if (request.state == State::Queued || request.state == State::Awaiting)
            given.push_back(row);
    std::sort(given.begin(), given.end());
    for (int row : given) {
        requests_[row].state = State::GaveUp;
        Emit(RunOutcome::Kind::NoReply, row, std::u16string(NoReplyText()),
             std::u16string(LoadString(IDS_STOPPED_WAITING)), std::u16string(LoadString(IDS_NO_REPLY_STOPPED_WAITING)));
    }
    tracker_.Clear();   // kept only for the counts: no reply matches any more
    probeDue_ = false;
}

RunCounts ChangeRun::Counts() const
{
    RunCounts counts;
    for (const auto& [row, request] : requests_) {
        if (request.change != change_)
            continue;
        switch (request.state) {
        case State::Queued:
        case State::Awaiting: ++counts.pending; break;
        case State::Overdue:
        case State::GaveUp: ++counts.noReply; break;
        case State::Ended:
            if (request.replied)
                ++(request.succeeded ? counts.successful : counts.failed);
            else
                ++counts.notSent;
            break;
        }
    }
    return counts;
}

std::vector<int> ChangeRun::Unfinished() const
{
    std::vector<int> rows;
    if (Sending())
        return rows;
    for (const auto& [row, request] : requests_) {
        const bool through = request.state == State::Ended && request.replied && request.succeeded;
        if (request.change == change_ && request.state != State::Awaiting && !through)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

const ChangeRequest* ChangeRun::Planned(int row) const
{
    const auto found = requests_.find(row);
    return found == requests_.end() ? nullptr : &found->second.request;
}

ChangePlan ChangeRun::PlanAgain(const std::vector<int>& rows, const Login& login) const
{
    ChangePlan plan;
    for (int row : rows) {
        const ChangeRequest* planned = Planned(row);
        if (!planned)
            continue;
        ChangeRequest& again = plan.emplace_back(*planned);
        for (DeviceRecord* record : {&again.device, &again.settings}) {
            localtext::WriteField(record->userId, sizeof record->userId, login.user);
            localtext::WriteField(record->password, sizeof record->password, login.password);
        }
    }
    return plan;
}

bool ChangeRun::TakeProbeDue()
{
    if (!probeDue_ || !Settled())
        return false;
    probeDue_ = false;
    return true;
}

void ChangeRun::Emit(RunOutcome::Kind kind, int row, std::u16string result, std::u16string reason, std::u16string whole,
                     bool succeeded)
{
    RunOutcome outcome{kind, row, std::move(result), std::move(reason), std::move(whole), succeeded};
    const bool ends = kind != RunOutcome::Kind::Queued && kind != RunOutcome::Kind::Sent;
    if (ends && !logFile_.empty()) {
        const auto found = requests_.find(row);
        if (found != requests_.end()) {
            // Appended and flushed now: a run cut short keeps every outcome known so far.
            outcome.recorded = AppendChangeLog(
                logFile_, {std::chrono::system_clock::now(), interfaceAddress_, found->second.request, outcome.whole});
            if (!outcome.recorded && !refusalTold_)
                outcome.firstRefusal = refusalTold_ = true;
        }
    }
    if (listener_)
        listener_(outcome);
}
