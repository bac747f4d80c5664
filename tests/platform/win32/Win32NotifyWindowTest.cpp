// A Win32 window's message channel for the engine: order of posts, sends that run on the
// window's thread while the sender waits, every way a send can be given up without
// leaving its sender waiting or running the handler late, and a channel that outlives
// its window.

#include "Win32ChannelQueue.h"
#include "Win32TestDialog.h"

#include "Resource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Private messages past the dialog manager's own.
constexpr uint32_t kNotify = WM_USER + 1000;
constexpr uint32_t kStopped = WM_USER + 1001;
constexpr uint32_t kWindowPost = WM_USER + 1003;

bool Ready(const std::future<bool>& result)
{
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TEST(Win32NotifyWindow, PostsArriveInOrderOnTheWindowThreadFromAnyThread)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        const std::unique_ptr<CMessageChannel> channel = dialog.window->OpenChannel();
        EXPECT_TRUE(channel->Exists());
        std::thread([&] {
            for (int i = 0; i < 3; ++i)
                channel->Post(kNotify, 11, i);
        }).join();
        dialog.window->PostMessage(kWindowPost, 0, 0);   // after the channel's, in one queue
        channel->Post(kStopped, 0, 0);
        EXPECT_TRUE(dialog.messages.empty()) << "queued, not called";
        EXPECT_TRUE(PumpUntil([&] { return dialog.messages.size() == 5; }));
    });
    EXPECT_EQ(dialog.messages, (std::vector<Message>{{kNotify, 11, 0, true},
                                                     {kNotify, 11, 1, true},
                                                     {kNotify, 11, 2, true},
                                                     {kWindowPost, 0, 0, true},
                                                     {kStopped, 0, 0, true}}));
}

TEST(Win32NotifyWindow, SendRunsTheHandlerOnTheWindowThreadWhileTheSenderWaits)
{
    TestDialog dialog(IDD_MAIN);
    // The sender's storage is valid while it waits.
    dialog.onMessage = [](uint32_t, uintptr_t, intptr_t lParam) { *reinterpret_cast<int*>(lParam) += 1; };
    int seenBySender = 0;
    bool handled = false;
    dialog.Run([&] {
        const std::unique_ptr<CMessageChannel> channel = dialog.window->OpenChannel();
        std::promise<bool> sent;
        std::future<bool> result = sent.get_future();
        std::thread sender([&] {
            int value = 41;
            const bool ok = channel->Send(kNotify, 1, reinterpret_cast<intptr_t>(&value), {});
            seenBySender = value;
            sent.set_value(ok);
        });
        EXPECT_TRUE(PumpUntil([&] { return Ready(result); }));
        sender.join();
        handled = result.get();
    });
    EXPECT_TRUE(handled);
    EXPECT_EQ(seenBySender, 42);
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_TRUE(dialog.messages[0].onWindowThread);
}

TEST(Win32NotifyWindow, SendOnTheWindowThreadCallsDirectly)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        const std::unique_ptr<CMessageChannel> channel = dialog.window->OpenChannel();
        EXPECT_TRUE(channel->Send(kNotify, 1, 7, {}));
        EXPECT_EQ(dialog.messages, (std::vector<Message>{{kNotify, 1, 7, true}}));
    });
}

// The sender waits in Send; the window's thread, about to handle the message, ends it in
// one of these ways instead. The sender must get false and the handler never run.
enum class GiveUp { SenderAbandons, ChannelClosed, WindowEnds };

class GivenUpSend : public testing::TestWithParam<GiveUp> {};

TEST_P(GivenUpSend, NeverRunsTheHandlerAndReleasesTheSender)
{
    const GiveUp how = GetParam();
    TestDialog dialog(IDD_MAIN);
    std::unique_ptr<CMessageChannel> channel;
    std::stop_source abandon;
    std::promise<bool> sent;
    std::future<bool> result = sent.get_future();
    std::thread sender;
    bool senderReturnedWhileBusy = false;

    dialog.Run([&] {
        channel = dialog.window->OpenChannel();
        sender = std::thread([&] { sent.set_value(channel->Send(kNotify, 1, 1, abandon.get_token())); });
        bool seen = false;
        // At the wake-up for the message, it is queued and its sender certainly waiting.
        const MessageWatch watch = [&](const MSG& msg) {
            if (seen || msg.message != Win32ChannelQueue::WakeMessage())
                return Then::Deliver;
            seen = true;
            switch (how) {
            case GiveUp::SenderAbandons:
                abandon.request_stop();
                senderReturnedWhileBusy = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
                return Then::Deliver;
            case GiveUp::ChannelClosed: channel->Close(); return Then::Deliver;
            case GiveUp::WindowEnds:
                dialog.EndDialog(IDCANCEL);
                return Then::Drop;   // the modal loop ends before it gets to the wake-up
            }
            return Then::Deliver;
        };
        EXPECT_TRUE(PumpUntil([&] { return seen; }, watch));
        PumpPending();
    });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    sender.join();
    if (how == GiveUp::SenderAbandons) {
        EXPECT_TRUE(senderReturnedWhileBusy);
    }
    EXPECT_FALSE(result.get());
    EXPECT_TRUE(dialog.messages.empty());
}

std::string GiveUpName(const testing::TestParamInfo<GiveUp>& info)
{
    const char* const names[] = {"SenderAbandons", "ChannelClosed", "WindowEnds"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Win32NotifyWindow, GivenUpSend,
                         testing::Values(GiveUp::SenderAbandons, GiveUp::ChannelClosed, GiveUp::WindowEnds),
                         GiveUpName);

TEST(Win32NotifyWindow, ClosedOrReplacedChannelDeliversNothingMore)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        std::unique_ptr<CMessageChannel> old = dialog.window->OpenChannel();
        old->Post(kNotify, 1, 0);   // queued before the close
        old->Close();
        old->Post(kNotify, 2, 0);
        EXPECT_FALSE(old->Exists());
        EXPECT_FALSE(old->Send(kNotify, 3, 0, {}));
        std::thread([&] { EXPECT_FALSE(old->Send(kNotify, 4, 0, {})); }).join();

        // A replaced engine's channel goes; what it left queued goes with it.
        std::unique_ptr<CMessageChannel> replaced = dialog.window->OpenChannel();
        replaced->Post(kNotify, 5, 0);
        std::unique_ptr<CMessageChannel> next = dialog.window->OpenChannel();
        replaced.reset();
        next->Post(kStopped, 6, 0);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.messages.empty(); }));
        PumpPending();
    });
    EXPECT_EQ(dialog.messages, (std::vector<Message>{{kStopped, 6, 0, true}}));
}

TEST(Win32NotifyWindow, ChannelOutlivingItsWindowTakesNothing)
{
    TestDialog dialog(IDD_MAIN);
    std::unique_ptr<CMessageChannel> channel;
    dialog.Run([&] {
        channel = dialog.window->OpenChannel();
        channel->Post(kNotify, 1, 0);   // never handled: the window ends first
    });
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->Exists());
    channel->Post(kNotify, 2, 0);
    std::thread([&] { EXPECT_FALSE(channel->Send(kNotify, 3, 0, {})); }).join();
    PumpPending();
    EXPECT_TRUE(dialog.messages.empty());
}

}   // namespace
