#include "LanEngine.h"

#include "LocalText.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

std::u16string Utf16(const std::string& text) {
    std::u16string out;
    localtext::FromLocal8(text, out);
    return out;
}

std::unique_ptr<CDiscoveryKolvane> MakeEngine(CFakeWindow& window, const std::string& ip) {
    auto engine = std::make_unique<CDiscoveryKolvane>();
    engine->Configure(Utf16(ip), Utf16(Lan().pcMask), Utf16(Lan().pcMac));
    engine->notifyWindow = &window;
    engine->notifyMessage = WM_ENGINE_NOTIFY;
    engine->stopWindow = &window;
    engine->stopMessage = WM_ENGINE_STOPPED;
    return engine;
}

std::size_t CountPosts(const CFakeWindow& window, uint32_t message, uintptr_t code) {
    std::size_t n = 0;
    for (const auto& post : window.Posts()) n += post.message == message && post.wParam == code ? 1 : 0;
    return n;
}

std::size_t CountNotify(const CFakeWindow& window, uintptr_t code) { return CountPosts(window, WM_ENGINE_NOTIFY, code); }

std::vector<intptr_t> NotifyValues(const CFakeWindow& window, uintptr_t code) {
    std::vector<intptr_t> values;
    for (const auto& post : window.Posts())
        if (post.message == WM_ENGINE_NOTIFY && post.wParam == code) values.push_back(post.lParam);
    return values;
}

std::size_t CountStopNotices(const CFakeWindow& window) {
    std::size_t n = 0;
    for (const auto& post : window.Posts()) n += post.message == WM_ENGINE_STOPPED && post.wParam == 0 && post.lParam == 0;
    return n;
}

bool WaitForNotify(const CFakeWindow& window, uintptr_t code, std::size_t count) {
    return window.WaitUntil([&] { return CountNotify(window, code) >= count; }, kWait);
}

bool WaitForHandled(const CFakeWindow& window, std::size_t count) {
    return window.WaitUntil([&] { return window.HandledSends().size() >= count; }, kWait);
}

HeldPort::HeldPort(const std::string& ip, uint16_t port, const std::string& device) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    const bool ok = fd_ >= 0 && inet_pton(AF_INET, ip.c_str(), &at.sin_addr) == 1 &&
                    (device.empty() ||
                     setsockopt(fd_, SOL_SOCKET, SO_BINDTODEVICE, device.c_str(), static_cast<socklen_t>(device.size() + 1)) == 0) &&
                    bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    if (!ok) Release();
}

HeldPort::~HeldPort() { Release(); }

void HeldPort::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool HeldPort::SendTo(std::span<const uint8_t> datagram, const std::string& ip, uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    return fd_ >= 0 && inet_pton(AF_INET, ip.c_str(), &to.sin_addr) == 1 &&
           sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
               static_cast<ssize_t>(datagram.size());
}

long HeldPort::Receive(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return -1;
    char buffer[65536];
    return static_cast<long>(recv(fd_, buffer, sizeof buffer, 0));
}

void Gate::Pass() {
    std::unique_lock lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, kWait, [&] { return open_; });
}

void Gate::Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

bool Gate::WaitArrived() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] { return arrived_; });
}
