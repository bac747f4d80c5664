// The console program's queue of engine notifications: a deadline that has passed ends a
// take whatever is queued, and a flood the taker does not keep up with stays bounded
// without losing the engine's own notices.

#include "ConsoleNotify.h"
#include "LocalText.h"
#include "Protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stop_token>
#include <string>

namespace {

constexpr uint32_t MESSAGE = 2024;
using Clock = std::chrono::steady_clock;

void SendRecord(ConsoleNotify& notify, uint32_t code, std::size_t n)
{
    DeviceRecord d;
    ClearRecord(d);
    localtext::WriteField(d.mac, sizeof d.mac, "02:57:00:" + std::to_string(n));
    ASSERT_TRUE(notify.Send(MESSAGE, code, reinterpret_cast<intptr_t>(&d), std::stop_token()));
}

std::size_t CountOf(const std::vector<ConsoleEvent>& events, uint32_t code)
{
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const ConsoleEvent& e) { return e.code == code; }));
}

TEST(ConsoleNotify, APassedDeadlineEndsTheTakeWhateverIsQueued)
{
    ConsoleNotify notify(MESSAGE);
    notify.Post(MESSAGE, SCAN_MSG_SENT, 1);
    std::vector<ConsoleEvent> events;
    EXPECT_FALSE(notify.Take(events, Clock::now() - std::chrono::milliseconds(1)));
    EXPECT_TRUE(events.empty());
    // Still there for a take in time.
    EXPECT_TRUE(notify.Take(events, Clock::now() + std::chrono::seconds(10)));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, SCAN_MSG_SENT);
    EXPECT_EQ(events[0].data, 1);
    EXPECT_FALSE(notify.Take(events, Clock::now() + std::chrono::milliseconds(20))) << "nothing more came";
}

struct BoundCase {
    const char* name;
    uint32_t code;
    std::size_t bound;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class ConsoleNotifyBound : public testing::TestWithParam<BoundCase> {};

TEST_P(ConsoleNotifyBound, FloodPastTheBoundIsDroppedNoticesAreKept)
{
    const BoundCase& c = GetParam();
    ConsoleNotify notify(MESSAGE);
    const std::size_t more = 1000;
    for (std::size_t n = 0; n < c.bound + more; ++n) {
        SendRecord(notify, c.code, n);
        if (n % 100 == 0)
            notify.Post(MESSAGE, SCAN_MSG_SENT, 1);   // the engine's own notices, in between
    }
    notify.Post(MESSAGE, ERR_RECV, 0);
    std::vector<ConsoleEvent> events;
    ASSERT_TRUE(notify.Take(events, Clock::now() + std::chrono::seconds(10)));
    EXPECT_EQ(CountOf(events, c.code), c.bound);
    EXPECT_EQ(CountOf(events, SCAN_MSG_SENT), (c.bound + more + 99) / 100);
    EXPECT_EQ(CountOf(events, ERR_RECV), 1u);
    EXPECT_EQ(notify.Dropped(), more);
    // The first ones are kept, in order.
    EXPECT_EQ(std::string(events[0].record.mac), "02:57:00:0");

    // Taken, the queue takes as many again.
    for (std::size_t n = 0; n < c.bound; ++n)
        SendRecord(notify, c.code, n);
    events.clear();
    ASSERT_TRUE(notify.Take(events, Clock::now() + std::chrono::seconds(10)));
    EXPECT_EQ(CountOf(events, c.code), c.bound);
    EXPECT_EQ(notify.Dropped(), more);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleNotifyBound,
                         testing::Values(BoundCase{"announcements", SCAN_MSG_DEVICE, MAX_QUEUED_DEVICES},
                                         BoundCase{"change_replies", SCAN_MSG_SET_RESULT, MAX_QUEUED_REPLIES}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
