// The change in flight as both front ends track it: a reply that overtakes the notice of
// its request's send stands only once the notice says the request left, and a send that
// failed leaves nothing of a reply taken meanwhile.

#include "ChangeTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using Clock = ChangeTracker::Clock;

// One request to row 7, whose device had no request out before; the engine then counts
// it as left (1) when `counted`, and a reply with `result` comes before the notice.
struct EarlyReplyCase {
    const char* name;
    bool counted;                    // the engine had counted the request as left when the reply came
    bool left;                       // what the notice then says
    std::optional<int32_t> stands;   // the reply Sent hands over
    bool awaitsAfter;                // a reply after the notice still counts
};
void PrintTo(const EarlyReplyCase& c, std::ostream* os) { *os << c.name; }

class EarlyReply : public testing::TestWithParam<EarlyReplyCase> {};

TEST_P(EarlyReply, StandsOnlyForARequestThatLeft)
{
    const EarlyReplyCase& c = GetParam();
    ChangeTracker tracker;
    tracker.Begin({7}, {0});
    EXPECT_FALSE(tracker.TakeReply(7, c.counted ? 1 : 0, 0));   // never reported before the notice
    EXPECT_FALSE(tracker.TakeReply(7, c.counted ? 1 : 0, 3));   // a second one changes nothing

    const ChangeTracker::SentRequest sent = tracker.Sent(c.left, Clock::now());
    EXPECT_EQ(sent.row, 7);
    EXPECT_EQ(sent.reply, c.stands);
    EXPECT_FALSE(tracker.Sending());
    EXPECT_EQ(tracker.TakeReply(7, 1, 0), c.awaitsAfter);
    EXPECT_FALSE(tracker.Watching());
    EXPECT_TRUE(tracker.Overdue(Clock::now() + std::chrono::hours(1), std::chrono::seconds(0)).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, EarlyReply,
                         testing::Values(
                             // A quick device answered before the notice: its reply stands once the request left.
                             EarlyReplyCase{"OvertakesTheNoticeOfASend", true, true, 0, false},
                             // The count moved, the send then failed (a firewall rule, say): the reply was
                             // forged or stray, and the row is not sent, with no reply to report or await.
                             EarlyReplyCase{"BeforeASendThatFailed", true, false, std::nullopt, false},
                             // Not even counted: a reply while the request waits its turn is no answer to it.
                             EarlyReplyCase{"BeforeTheRequestWasCounted", false, true, std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A held reply belongs to its own row: the notices of the rows before it settle those rows
// and hand nothing over; the held one comes with its own notice.
TEST(ChangeTracker, AHeldReplyComesWithItsOwnRowsNotice)
{
    ChangeTracker tracker;
    tracker.Begin({1, 2, 3}, {0, 4, 0});
    EXPECT_FALSE(tracker.TakeReply(2, 5, 1));   // row 2's device counts its request as out
    const auto first = tracker.Sent(true, Clock::now());
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(first.reply, std::nullopt);
    const auto second = tracker.Sent(true, Clock::now());
    EXPECT_EQ(second.row, 2);
    EXPECT_EQ(second.reply, std::optional<int32_t>(1));
    EXPECT_TRUE(tracker.TakeReply(1, 1, 0));    // row 1 left and awaited its reply
    EXPECT_FALSE(tracker.TakeReply(2, 5, 0));   // row 2 has had its reply
    const auto third = tracker.Sent(false, Clock::now());
    EXPECT_EQ(third.row, 3);
    EXPECT_EQ(third.reply, std::nullopt);
    EXPECT_EQ(tracker.Sent(true, Clock::now()).row, -1);   // a notice nothing tracked awaits
}

}   // namespace
