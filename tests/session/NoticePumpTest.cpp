// The engine's notices on a front end's thread: what each is, the records copied into the
// queue within its bound, the drain in passes, and when the front end posts the next one.

#include "NoticePump.h"
#include "Protocol.h"
#include "SampleDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Clock = NoticePump::Clock;

DeviceRecord Device(int n) { return SampleDevice("02:58:00:" + std::to_string(n)); }

NoticePump::Taken Carry(NoticePump& pump, uint32_t code, const DeviceRecord& record,
                        Clock::time_point now = Clock::now())
{
    return pump.Take(code, reinterpret_cast<intptr_t>(&record), now);
}

// Drains everything, the MACs of what was heard and replied in order.
struct Drained {
    std::vector<std::string> heard, replied;
};
Drained DrainAll(NoticePump& pump)
{
    Drained d;
    pump.Pass(
        Clock::now() + std::chrono::hours(1), [&](const EngineEvent& e) { d.heard.emplace_back(e.record.mac); },
        [&](const EngineEvent& e) { d.replied.emplace_back(e.record.mac); });
    return d;
}

TEST(NoticePump, EachCodeIsWhatTheFrontEndDoes)
{
    EXPECT_EQ(NoticeOf(SCAN_MSG_BOUND), Notice::Bound);
    EXPECT_EQ(NoticeOf(SCAN_MSG_SENT), Notice::Sent);
    EXPECT_EQ(NoticeOf(SCAN_MSG_DEVICE), Notice::Queued);
    EXPECT_EQ(NoticeOf(SCAN_MSG_SET_RESULT), Notice::Queued);
    EXPECT_EQ(NoticeOf(SCAN_MSG_BATCH), Notice::Queued);
    EXPECT_EQ(NoticeOf(5), Notice::Queued);   // nothing to copy; drained without effect
    for (uint32_t code : {SCAN_MSG_ERR_NONE, ERR_BIND, ERR_SEND, 0xF0000009u, 0xFFFFFFFFu})
        EXPECT_EQ(NoticeOf(code), Notice::Failure) << code;

    // Only queued notices ask for the drain; the others leave the queue alone.
    NoticePump pump;
    for (uint32_t code : {SCAN_MSG_BOUND, SCAN_MSG_SENT, ERR_SEND}) {
        const NoticePump::Taken taken = pump.Take(code, 0x0A00A8C0);
        EXPECT_FALSE(taken.postDrain) << code;
    }
    EXPECT_TRUE(pump.eventQueue.empty());
}

TEST(NoticePump, RecordsAreCopiedAndDrainedOldestFirstEachToItsHandler)
{
    NoticePump pump;
    DeviceRecord first = Device(1);
    EXPECT_TRUE(Carry(pump, SCAN_MSG_DEVICE, first).postDrain);
    first.mac[0] = 'X';   // the listener reuses its storage: the queue has its own copy

    const EngineEvent batch[] = {{SCAN_MSG_SET_RESULT, Device(2)}, {SCAN_MSG_DEVICE, Device(3)}};
    const EngineBatch carried{2, batch};
    // One drain on its way serves them all.
    EXPECT_FALSE(pump.Take(SCAN_MSG_BATCH, reinterpret_cast<intptr_t>(&carried)).postDrain);
    EXPECT_FALSE(pump.Take(7, 0).postDrain);
    ASSERT_EQ(pump.eventQueue.size(), 3u);

    const Drained d = DrainAll(pump);
    EXPECT_EQ(d.heard, (std::vector<std::string>{"02:58:00:1", "02:58:00:3"}));
    EXPECT_EQ(d.replied, (std::vector<std::string>{"02:58:00:2"}));
    EXPECT_TRUE(pump.eventQueue.empty());
    // Drained, the next notice posts again.
    EXPECT_TRUE(Carry(pump, SCAN_MSG_DEVICE, first).postDrain);
}

TEST(NoticePump, APassEndsAtItsTimeAndTheTimerBringsTheRest)
{
    NoticePump pump;
    const DeviceRecord a = Device(1), b = Device(2);
    ASSERT_TRUE(Carry(pump, SCAN_MSG_DEVICE, a).postDrain);
    Carry(pump, SCAN_MSG_DEVICE, b);

    EXPECT_FALSE(pump.BeginDrain());   // the posted message brought it, no timer
    std::vector<std::string> heard;
    const auto take = [&](const EngineEvent& e) { heard.emplace_back(e.record.mac); };
    // A pass already over still takes one event, and says more are left.
    const Clock::time_point beforePass = Clock::now();
    EXPECT_TRUE(pump.Pass(beforePass - std::chrono::seconds(1), take, take));
    EXPECT_EQ(heard, std::vector<std::string>{"02:58:00:1"});

    // While the timer is due, new notices post nothing; once it is overdue, they post
    // after all, and the timer ends.
    EXPECT_FALSE(Carry(pump, SCAN_MSG_DEVICE, a, beforePass).postDrain);
    const NoticePump::Taken late = Carry(pump, SCAN_MSG_DEVICE, a, Clock::now() + NoticePump::PASS_OVERDUE * 2);
    EXPECT_TRUE(late.postDrain);
    EXPECT_TRUE(late.endTimer);
    EXPECT_FALSE(pump.BeginDrain());   // that timer has been ended already

    EXPECT_FALSE(pump.Pass(Clock::now() + std::chrono::hours(1), take, take));
    EXPECT_EQ(heard, (std::vector<std::string>{"02:58:00:1", "02:58:00:2", "02:58:00:1", "02:58:00:1"}));
}

TEST(NoticePump, DiscardDropsTheQueueAndTheDrainOnItsWay)
{
    NoticePump pump;
    const DeviceRecord a = Device(1);
    ASSERT_TRUE(Carry(pump, SCAN_MSG_DEVICE, a).postDrain);
    pump.Discard();
    EXPECT_TRUE(pump.eventQueue.empty());
    EXPECT_TRUE(Carry(pump, SCAN_MSG_DEVICE, a).postDrain);   // the old post went with its channel
}

struct BoundCase {
    const char* name;
    uint32_t code;
    std::size_t bound;
};
class NoticePumpBound : public testing::TestWithParam<BoundCase> {};

TEST_P(NoticePumpBound, RecordsPastTheBoundAreDroppedAndCountedTillDrained)
{
    const BoundCase& c = GetParam();
    NoticePump pump;
    const DeviceRecord record = Device(1);
    for (std::size_t n = 0; n < c.bound + 10; ++n)
        Carry(pump, c.code, record);
    EXPECT_EQ(pump.eventQueue.size(), c.bound);
    EXPECT_EQ(pump.Dropped(), 10u);
    pump.Take(SCAN_MSG_BOUND, 0);   // the engine's own notices are not bounded
    pump.Take(ERR_RECV, 0);

    // Drained, the queue takes as many again.
    const Drained d = DrainAll(pump);
    EXPECT_EQ(d.heard.size() + d.replied.size(), c.bound);
    for (std::size_t n = 0; n < c.bound; ++n)
        Carry(pump, c.code, record);
    EXPECT_EQ(pump.eventQueue.size(), c.bound);
    EXPECT_EQ(pump.Dropped(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Table, NoticePumpBound,
                         testing::Values(BoundCase{"announcements", SCAN_MSG_DEVICE, MAX_QUEUED_DEVICES},
                                         BoundCase{"change_replies", SCAN_MSG_SET_RESULT, MAX_QUEUED_REPLIES}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
