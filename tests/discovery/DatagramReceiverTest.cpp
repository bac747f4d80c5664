// The receiving thread's wait for a burst to go on: long enough to span a busy sender's
// gaps, never so long that an answer waits past the receiver's bound for the window.

#include "DatagramReceiver.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

TEST(DatagramReceiver, TheQuietWaitKeepsNoAnswerPastTheBound)
{
    constexpr auto most = DatagramReceiver::MOST_HELD;
    constexpr auto quiet = DatagramReceiver::QUIET;
    static_assert(quiet < most, "a burst's gaps must not hold answers for the whole bound");
    const struct {
        std::chrono::steady_clock::duration heldFor;
        milliseconds wait;
    } cases[] = {
        {milliseconds{0}, quiet},
        {most - quiet, quiet},
        {most - quiet / 2, quiet / 2},
        {most - std::chrono::microseconds{1500}, milliseconds{1}},
        {most - std::chrono::microseconds{500}, milliseconds{0}},
        {most, milliseconds{0}},
        {most * 3, milliseconds{0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::microseconds>(c.heldFor).count());
        EXPECT_EQ(DatagramReceiver::QuietWait(c.heldFor), c.wait);
    }
}

}   // namespace
