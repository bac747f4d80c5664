// The listener's batch reader on a socket of its own inside the test LAN: a burst that
// waits in the kernel is taken whole, in order, each datagram at its own length; and what
// the system drops for a full receive queue reaches the reader as a count.

#include "DottedAddress.h"
#include "LanEngine.h"
#include "TestLan.h"
#include "UdpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr uint16_t kPort = 39111;   // any port the test LAN leaves free

// A datagram whose bytes say which one it is: `index` in the first two (as far as it is
// long), then a filler that depends on it.
std::vector<uint8_t> Numbered(std::size_t index, std::size_t length)
{
    std::vector<uint8_t> bytes(length, static_cast<uint8_t>(0xA0 + index % 16));
    const uint8_t number[] = {static_cast<uint8_t>(index & 0xFF), static_cast<uint8_t>(index >> 8)};
    std::copy_n(number, std::min(length, sizeof number), bytes.begin());
    return bytes;
}

class ReceiveBatch : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TEST_LAN();
        ASSERT_TRUE(ParseDottedDecimal(Lan().pcIp, address_));
        socket_ = udp::Open();
        ASSERT_NE(socket_, udp::NO_SOCKET);
        wake_ = udp::OpenWake();
        ASSERT_NE(wake_, udp::NO_WAKE);
        sender_.emplace(Lan().pcIp, 0);
        witness_.emplace(Lan().pcIp, kPort + 1);
        ASSERT_TRUE(sender_->ok());
        ASSERT_TRUE(witness_->ok());
    }
    void TearDown() override
    {
        udp::CloseWake(wake_);
        udp::Close(socket_);
    }

    // Sends `count` numbered datagrams, `length(i)` bytes each, to the socket and waits
    // until the last has been delivered or dropped (a witness sent after it has arrived).
    template <typename Length>
    void SendBurst(std::size_t first, std::size_t count, Length length)
    {
        for (std::size_t i = first; i < first + count; ++i)
            ASSERT_TRUE(sender_->SendTo(Numbered(i, length(i)), Lan().pcIp, kPort));
        ASSERT_TRUE(sender_->SendTo(Numbered(0, 1), Lan().pcIp, kPort + 1));
        ASSERT_GT(witness_->Receive(kWait), 0);
    }

    // Everything queued, in batches of at most `slots`, until the socket is empty.
    std::vector<std::vector<uint8_t>> TakeAll(std::size_t slotCount, std::size_t& calls)
    {
        std::vector<uint8_t> storage(slotCount * 2048);
        std::vector<udp::ReceiveSlot> slots(slotCount);
        for (std::size_t i = 0; i < slotCount; ++i)
            slots[i] = {storage.data() + i * 2048, 2048, 0};
        std::vector<std::vector<uint8_t>> taken;
        calls = 0;
        for (;;) {
            std::size_t received = 0;
            const udp::ReceiveStatus status = udp::ReceiveBatch(socket_, wake_, slots, received, systemDrops_, 0);
            if (status != udp::ReceiveStatus::Received) {
                EXPECT_EQ(status, udp::ReceiveStatus::Empty);
                return taken;
            }
            ++calls;
            for (std::size_t i = 0; i < received; ++i)
                taken.emplace_back(slots[i].bytes, slots[i].bytes + slots[i].length);
        }
    }

    uint32_t address_ = 0;
    udp::Socket socket_ = udp::NO_SOCKET;
    udp::Wake wake_ = udp::NO_WAKE;
    std::optional<HeldPort> sender_;    // the test's own socket that sends the bursts
    std::optional<HeldPort> witness_;   // hears a datagram sent after each burst
    uint64_t systemDrops_ = 0;
};

TEST_F(ReceiveBatch, TakesAWaitingBurstWholeInOrderEachAtItsLength)
{
    ASSERT_GT(udp::AskReceiveBuffer(socket_, 1 << 20), 0);
    ASSERT_TRUE(udp::BindSender(socket_, address_, kPort));
    // Long and short datagrams in turn, so that a slot that held a long one holds a short
    // one next; more than one call takes.
    constexpr std::size_t kCount = 150;
    SendBurst(0, kCount, [](std::size_t i) { return i % 3 == 0 ? std::size_t{215} : 3 + i % 7; });

    std::size_t calls = 0;
    const auto taken = TakeAll(udp::MAX_RECEIVE_BATCH, calls);
    ASSERT_EQ(taken.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken[i], Numbered(i, i % 3 == 0 ? 215 : 3 + i % 7));
    }
    EXPECT_EQ(calls, (kCount + udp::MAX_RECEIVE_BATCH - 1) / udp::MAX_RECEIVE_BATCH);   // full batches
    EXPECT_EQ(systemDrops_, 0u);
}

TEST_F(ReceiveBatch, AWakeWinsOverWaitingDatagramsWhetherItWaitsOrNot)
{
    ASSERT_TRUE(udp::BindSender(socket_, address_, kPort));
    SendBurst(0, 3, [](std::size_t) { return std::size_t{10}; });
    udp::Signal(wake_);
    std::array<uint8_t, 64> buffer{};
    udp::ReceiveSlot slot{buffer.data(), buffer.size(), 0};
    for (const int waitMs : {udp::WAIT_FOREVER, 0}) {
        SCOPED_TRACE(waitMs);
        std::size_t received = 0;
        EXPECT_EQ(udp::ReceiveBatch(socket_, wake_, std::span(&slot, 1), received, systemDrops_, waitMs),
                  udp::ReceiveStatus::Woken);
    }
}

// Not read while a burst comes, a small queue overflows: the count the system keeps says
// exactly how many of the burst did not arrive, and the next datagram carries it.
TEST_F(ReceiveBatch, WhatTheSystemDropsIsCountedForTheReader)
{
    if (!udp::CountSystemDrops(socket_))
        GTEST_SKIP() << "this system keeps no count of the datagrams it drops";
    udp::AskReceiveBuffer(socket_, 4096);   // a few datagrams' worth
    ASSERT_TRUE(udp::BindSender(socket_, address_, kPort));
    constexpr std::size_t kCount = 200;
    SendBurst(0, kCount, [](std::size_t) { return std::size_t{215}; });

    std::size_t calls = 0;
    const auto first = TakeAll(udp::MAX_RECEIVE_BATCH, calls);
    ASSERT_GT(first.size(), 0u);
    ASSERT_LT(first.size(), kCount);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], Numbered(i, 215)) << i;   // the oldest stay; later ones are dropped
    const uint64_t dropped = kCount - first.size();
    EXPECT_EQ(udp::SystemDrops(socket_), dropped);
    // Queued before any drop, the survivors carried no count; the next datagram does.
    EXPECT_EQ(systemDrops_, 0u);
    SendBurst(kCount, 1, [](std::size_t) { return std::size_t{215}; });
    const auto next = TakeAll(udp::MAX_RECEIVE_BATCH, calls);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], Numbered(kCount, 215));
    EXPECT_EQ(systemDrops_, dropped);
}

}   // namespace
