// The listener's queue between its receiving and its delivering thread: order, bounds,
// the ring's wrap-around, and the end of the stream.

#include "ReceiveQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <deque>
#include <fstream>
#include <future>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Datagram(std::size_t length, uint8_t seed)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// Pushes the datagrams in one call; returns how many were dropped.
std::size_t Push(ReceiveQueue& queue, const std::vector<Bytes>& datagrams)
{
    std::vector<std::span<const uint8_t>> spans(datagrams.begin(), datagrams.end());
    return queue.Push(spans);
}

#ifdef __linux__
// Waits (bounded) until thread `tid` of this process sleeps, so that what follows finds it
// waiting.
bool Asleep(pid_t tid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S')
            return true;
        std::this_thread::yield();
    }
    return false;
}
#endif

Bytes Pop(ReceiveQueue& queue)
{
    std::span<const uint8_t> front;
    if (queue.WaitFront(front) != ReceiveQueue::Next::Datagram)
        return {};
    Bytes bytes(front.begin(), front.end());
    queue.PopFront();
    return bytes;
}

TEST(ReceiveQueue, GivesBackEveryDatagramInOrderWhateverItsLength)
{
    ReceiveQueue queue;
    ASSERT_TRUE(queue.Allocate());
    const std::vector<Bytes> in = {Datagram(215, 1),   Datagram(0, 2),  Datagram(1, 3),
                                   Datagram(65536, 4), Datagram(93, 5), Datagram(53, 6)};
    EXPECT_EQ(Push(queue, in), 0u);
    EXPECT_EQ(queue.Size(), in.size());
    for (const Bytes& want : in)
        EXPECT_EQ(Pop(queue), want);
    EXPECT_EQ(queue.Size(), 0u);
}

// What is dropped when the queue is full, by count or by bytes, and that room comes back.
TEST(ReceiveQueue, DropsWhatDoesNotFitAndTakesMoreOnceRoomIsMade)
{
    const struct {
        const char* name;
        std::size_t capacity, byteCapacity, length, pushed, kept;
    } cases[] = {
        {"count", 4, 1 << 20, 215, 6, 4},
        {"bytes", 100, 64, 10, 6, 4},   // 16 bytes each with its length
        {"larger than the ring", 100, 64, 61, 1, 0},
        {"exactly the ring", 100, 64, 60, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiveQueue queue(c.capacity, c.byteCapacity);
        ASSERT_TRUE(queue.Allocate());
        std::vector<Bytes> in;
        for (std::size_t i = 0; i < c.pushed; ++i)
            in.push_back(Datagram(c.length, static_cast<uint8_t>(i)));
        EXPECT_EQ(Push(queue, in), c.pushed - c.kept);
        EXPECT_EQ(queue.Size(), c.kept);
        if (c.kept == 0)
            continue;
        EXPECT_EQ(Pop(queue), in[0]);
        const Bytes late = Datagram(c.length, 99);
        EXPECT_EQ(Push(queue, {late}), 0u);
        for (std::size_t i = 1; i < c.kept; ++i)
            EXPECT_EQ(Pop(queue), in[i]);
        EXPECT_EQ(Pop(queue), late);
    }
}

// Random lengths through a small ring, pushes and pops interleaved: every datagram that
// was taken comes out unchanged and in order, and an empty ring takes any datagram that
// fits it.
TEST(ReceiveQueue, WrapsAroundTheRingWithoutLosingOrChangingBytes)
{
    ReceiveQueue queue(64, 1024);
    ASSERT_TRUE(queue.Allocate());
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    std::deque<Bytes> model;
    std::size_t taken = 0, dropped = 0;
    for (int round = 0; round < 5000; ++round) {
        const int pushes = static_cast<int>(random() % 4);
        for (int i = 0; i < pushes; ++i) {
            const bool wasEmpty = model.empty();
            Bytes d = Datagram(length(random), static_cast<uint8_t>(round + i));
            if (Push(queue, {d}) == 0) {
                model.push_back(std::move(d));
                ++taken;
            } else {
                ASSERT_FALSE(wasEmpty) << "an empty ring refused " << d.size() << " bytes";
                ++dropped;
            }
        }
        const int pops = static_cast<int>(random() % 4);
        for (int i = 0; i < pops && !model.empty(); ++i) {
            ASSERT_EQ(Pop(queue), model.front());
            model.pop_front();
        }
        ASSERT_EQ(queue.Size(), model.size());
    }
    EXPECT_GT(taken, 1000u);
    EXPECT_GT(dropped, 0u);   // the ring was full now and then, so its bound was tried
}

// A deferred push leaves a waiting consumer asleep until the producer wakes it, or until
// half the queue is taken; either way the consumer gets what was pushed.
TEST(ReceiveQueue, ADeferredPushReachesTheConsumerWhenToldOrAtHalfFull)
{
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "half full");
        ReceiveQueue queue(8, 4096);
        ASSERT_TRUE(queue.Allocate());
        std::promise<long> consumerTid;
        auto consumer = std::async(std::launch::async, [&] {
#ifdef __linux__
            consumerTid.set_value(static_cast<long>(gettid()));
#endif
            return Pop(queue);
        });
#ifdef __linux__
        ASSERT_TRUE(Asleep(static_cast<pid_t>(consumerTid.get_future().get())));   // in WaitFront
#endif
        const Bytes d = Datagram(10, 1);
        const std::span<const uint8_t> one[] = {d};
        for (int i = 0; i < (told ? 1 : 4); ++i)
            EXPECT_EQ(queue.Push(one, ReceiveQueue::Wakeup::Deferred), 0u);
        if (told)
            queue.WakeConsumer();
        const bool woken = consumer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!woken)
            queue.Close(false);   // lets the consumer go before the test ends
        EXPECT_TRUE(woken);
        EXPECT_EQ(consumer.get(), d);
    }
}

TEST(ReceiveQueue, EndsAfterTheLastDatagramAndTellsWhetherItFailed)
{
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "woken");
        ReceiveQueue queue;
        ASSERT_TRUE(queue.Allocate());
        const Bytes d = Datagram(215, 1);
        Push(queue, {d});
        queue.Close(failed);
        EXPECT_EQ(Push(queue, {d}), 1u);   // nothing is taken after the end
        EXPECT_EQ(Pop(queue), d);
        std::span<const uint8_t> front;
        EXPECT_EQ(queue.WaitFront(front), ReceiveQueue::Next::Ended);
        EXPECT_EQ(queue.Failed(), failed);
    }
}

TEST(ReceiveQueue, WithoutItsMemoryTakesNothing)
{
    ReceiveQueue queue(16, 0);
    EXPECT_FALSE(queue.Allocate());
    EXPECT_EQ(Push(queue, {Datagram(10, 1)}), 1u);
}

// One thread fills while another empties, as the listener's two threads do.
TEST(ReceiveQueue, ConsumerWakesForEachBatchOfAnotherThread)
{
    ReceiveQueue queue(256, 1 << 16);
    ASSERT_TRUE(queue.Allocate());
    constexpr int kBatches = 2000;
    std::thread producer([&] {
        for (int b = 0; b < kBatches; ++b) {
            // A full queue drops: wait for room, so that the consumer sees every batch.
            while (queue.Size() > 200)
                std::this_thread::yield();
            Push(queue, {Datagram(4, static_cast<uint8_t>(b)), Datagram(215, static_cast<uint8_t>(b))});
        }
        queue.Close(false);
    });
    int received = 0;
    bool inOrder = true;
    for (std::span<const uint8_t> front; queue.WaitFront(front) == ReceiveQueue::Next::Datagram; ++received) {
        const Bytes want = Datagram(received % 2 ? 215 : 4, static_cast<uint8_t>(received / 2));
        inOrder = inOrder && Bytes(front.begin(), front.end()) == want;
        queue.PopFront();
    }
    producer.join();
    EXPECT_EQ(received, 2 * kBatches);
    EXPECT_TRUE(inOrder);
}

}   // namespace
