#include "LanEngine.h"

#include "DottedAddress.h"
#include "LocalText.h"
#include "UdpSocket.h"

#include <gtest/gtest.h>

namespace {

// The socket layer is started once for the whole test program, as the application
// starts it before its window (on Windows this is WSAStartup).
class SocketLayer : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(udp::StartUp()) << "socket layer error " << udp::LastError(); }
    void TearDown() override { udp::CleanUp(); }
};

// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it.
[[maybe_unused]] testing::Environment* const socketLayer = testing::AddGlobalTestEnvironment(new SocketLayer);

}   // namespace

std::u16string Utf16(const std::string& text)
{
    std::u16string out;
    localtext::FromLocal8(text, out);
    return out;
}

std::unique_ptr<CDiscoveryKolvane> MakeEngine(CFakeWindow& window, const std::string& ip)
{
    auto engine = std::make_unique<CDiscoveryKolvane>();
    engine->Configure(Utf16(ip), Utf16(Lan().pcMask), Utf16(Lan().pcMac));
    engine->notifyWindow = &window;
    engine->notifyMessage = WM_ENGINE_NOTIFY;
    engine->stopWindow = &window;
    engine->stopMessage = WM_ENGINE_STOPPED;
    return engine;
}

bool ForeignAddressBindFails()
{
    uint32_t foreign = 0;
    ParseDottedDecimal("10.9.0.77", foreign);   // in the LAN's subnet, on neither side
    const udp::Socket socket = udp::Open();
    const bool bound = udp::BindSender(socket, foreign, 0);
    udp::Close(socket);
    return !bound;
}

std::size_t CountPosts(const CFakeWindow& window, uint32_t message, uintptr_t code)
{
    std::size_t n = 0;
    for (const auto& post : window.Posts())
        n += post.message == message && post.wParam == code ? 1 : 0;
    return n;
}

std::size_t CountNotify(const CFakeWindow& window, uintptr_t code)
{
    return CountPosts(window, WM_ENGINE_NOTIFY, code);
}

std::vector<intptr_t> NotifyValues(const CFakeWindow& window, uintptr_t code)
{
    std::vector<intptr_t> values;
    for (const auto& post : window.Posts())
        if (post.message == WM_ENGINE_NOTIFY && post.wParam == code)
            values.push_back(post.lParam);
    return values;
}

std::size_t CountStopNotices(const CFakeWindow& window)
{
    std::size_t n = 0;
    for (const auto& post : window.Posts())
        n += post.message == WM_ENGINE_STOPPED && post.wParam == 0 && post.lParam == 0;
    return n;
}

bool WaitForNotify(const CFakeWindow& window, uintptr_t code, std::size_t count)
{
    return window.WaitUntil([&] { return CountNotify(window, code) >= count; }, kWait);
}

bool WaitForHandled(const CFakeWindow& window, std::size_t count)
{
    return window.WaitUntil([&] { return window.HandledSends().size() >= count; }, kWait);
}

void Gate::Pass()
{
    std::unique_lock lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, kWait, [&] { return open_; });
}

void Gate::Open()
{
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

bool Gate::WaitArrived()
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] { return arrived_; });
}
