/*
 * Drives a change to its end: hands the requests to the engine, then turns the session's queued
 * events into one outcome per row until no row is open or the time is up. A row is an index into
 * `requests`, and it ties `outcomes`, `final`, rowByMac and the tracker together. `open` counts
 * the queued rows still without an outcome. ChangeTracker decides which request an event belongs
 * to and whether a reply counts.
 */
#include "ChangeRun.h"

#include "ChangeTracker.h"
#include "DeviceTexts.h"
#include "LocalText.h"
#include "Progress.h"
#include "Protocol.h"
#include "RecordFormat.h"
#include "Utf8.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace {

constexpr auto OVERDUE_LOOK = std::chrono::milliseconds(100);   // how often overdue replies are looked for

}   // namespace

std::vector<ChangeOutcome> RunChanges(EngineSession& session, const std::vector<ChangeRequest>& requests,
                                      std::chrono::seconds replyTimeout)
{
    CDiscoveryBase& engine = session.Engine();
    std::vector<ChangeOutcome> outcomes(requests.size());
    std::vector<bool> final(requests.size(), false);
    std::unordered_map<std::string, int> rowByMac;
    std::vector<int> queued;
    std::vector<uint64_t> leftBefore;
    std::size_t open = 0;
    for (std::size_t row = 0; row < requests.size(); ++row) {
        const ChangeRequest& request = requests[row];
        outcomes[row].mac = FieldUtf8(request.device.mac);
        outcomes[row].address = FieldUtf8(request.settings.ipAddress);
        // One row per MAC: a second request for the same device would take over the entry, and
        // replies would go to the later row.
        rowByMac[MacOf(request.device)] = static_cast<int>(row);
        // Taken before SetNetwork, so that the tracker gets the count as it stood without this
        // request.
        const uint64_t left = engine.ChangeRequestsLeft(request.device);
        if (engine.SetNetwork(request.device, request.settings) == 1) {
            queued.push_back(static_cast<int>(row));
            leftBefore.push_back(left);
            ++open;
        } else {
            outcomes[row].result = NotSentText();
            outcomes[row].status = OutcomeStatus::NotSent;
            // A row that was not queued is final from the start and is not in `open`; if none was
            // queued, the loop below does not run.
            final[row] = true;
        }
    }
    // The engine's notices wait in the session's queue until the loop below takes them.
    ChangeTracker changes;
    changes.Begin(queued, leftBefore);
    Progress progress;

    // Should the sender stop before a request leaves, nothing would make it overdue.
    const auto giveUp = std::chrono::steady_clock::now() + replyTimeout + std::chrono::seconds(5)
                      + requests.size() * std::chrono::milliseconds(400);
    std::vector<ConsoleEvent> events;
    // Writes the outcome even for a row that is already final, but lowers `open` only the first
    // time: a second decrement would end the loop early or wrap the unsigned count.
    const auto settle = [&](int row, std::u16string_view result, OutcomeStatus status) {
        outcomes[row].result = result;
        outcomes[row].status = status;
        outcomes[row].succeeded = status == OutcomeStatus::Ok;
        if (!final[row]) {
            final[row] = true;
            --open;
        }
    };
    const auto reply = [&](int row, int32_t changeResult) {
        settle(row, ChangeResultText(changeResult), changeResult == 0 ? OutcomeStatus::Ok : OutcomeStatus::Failed);
    };
    // The time limit grows with the number of requests: for 10 of them and a replyTimeout of 3
    // seconds it is 3 + 5 + 4 = 12 seconds.
    while (open > 0 && std::chrono::steady_clock::now() < giveUp) {
        events.clear();
        session.Take(events, std::chrono::steady_clock::now() + OVERDUE_LOOK);
        for (const ConsoleEvent& event : events) {
            if (event.code == SCAN_MSG_SENT) {
                const ChangeTracker::SentRequest sent = changes.Sent(event.data == 1, ChangeTracker::Clock::now());
                progress.Sent(changes.SentCount(), changes.Total());
                if (sent.row >= 0 && event.data != 1 && !final[sent.row])
                    settle(sent.row, NotSentText(event.data), OutcomeStatus::NotSent);
                else if (sent.row >= 0 && sent.reply)
                    reply(sent.row, *sent.reply);   // it overtook this notice
            } else if (event.code == SCAN_MSG_SET_RESULT) {
                const auto found = rowByMac.find(MacOf(event.record));
                // A reply no request of ours that is out awaits reports nothing; one that
                // overtakes the notice of its request's send waits for it.
                if (found != rowByMac.end()
                    && changes.TakeReply(found->second, engine.ChangeRequestsLeft(requests[found->second].device),
                                         event.record.changeResult))
                    reply(found->second, event.record.changeResult);
            }
        }
        // Asked after the events, so that a reply already taken from the queue counts before its
        // request can be called overdue.
        for (int row : changes.Overdue(ChangeTracker::Clock::now(), replyTimeout))
            if (!final[row])
                settle(row, NoReplyText(), OutcomeStatus::NoReply);
    }
    // Rows still open here ran into the time limit. They are closed without settle, as `open` is
    // no longer read.
    for (std::size_t row = 0; row < requests.size(); ++row) {
        if (!final[row]) {
            outcomes[row].result = NoReplyText();
            outcomes[row].status = OutcomeStatus::NoReply;
        }
    }
    return outcomes;
}
