#include "DatagramSender.h"

#include "Protocol.h"
#include "UdpSocket.h"

#include <algorithm>
#include <system_error>

OutgoingDatagram::OutgoingDatagram(Kind kind, std::span<const uint8_t> datagram, uint32_t bindAddress,
                                   uint32_t destination, CNotifyWindow* window, uint32_t message)
    : kind(kind), bytes{}, length(std::min(datagram.size(), bytes.size())), bindAddress(bindAddress),
      destination(destination), window(window), message(message) {
    std::copy_n(datagram.begin(), length, bytes.begin());
}

DatagramSender::~DatagramSender() { Stop(); }

bool DatagramSender::Queue(const OutgoingDatagram& datagram) {
    if (!thread_.joinable()) {
        try {
            thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(datagram);
    }
    changed_.notify_one();
    return true;
}

int DatagramSender::CancelChangeRequests() {
    std::lock_guard lock(mutex_);
    const auto removed = std::erase_if(
        queue_, [](const OutgoingDatagram& d) { return d.kind == OutgoingDatagram::Kind::ChangeRequest; });
    return static_cast<int>(removed);
}

void DatagramSender::Stop() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    if (!thread_.joinable()) return;
    thread_.request_stop();   // wakes the thread out of its waits
    thread_.join();
}

void DatagramSender::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!changed_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
        if (!WaitForSpacing(lock, stop)) return;
        if (queue_.empty()) continue;   // cancelled while we waited
        const OutgoingDatagram next = queue_.front();
        queue_.pop_front();
        lock.unlock();
        const bool left = Send(next);
        const auto leftAt = std::chrono::steady_clock::now();
        if (next.kind == OutgoingDatagram::Kind::ChangeRequest && next.window)
            next.window->Post(next.message, SCAN_MSG_SENT, left ? 1 : 0);
        lock.lock();
        if (left) lastLeft_ = leftAt;
    }
}

bool DatagramSender::WaitForSpacing(std::unique_lock<std::mutex>& lock, std::stop_token stop) {
    if (!lastLeft_) return !stop.stop_requested();
    const auto due = *lastLeft_ + SPACING;
    // Only the clock ends the wait: a wake-up that comes early goes back to waiting.
    while (std::chrono::steady_clock::now() < due) {
        if (stop.stop_requested()) return false;
        changed_.wait_until(lock, stop, due, [] { return false; });
    }
    return !stop.stop_requested();
}

bool DatagramSender::Send(const OutgoingDatagram& datagram) {
    const udp::Socket socket = udp::Open();
    if (!udp::EnableBroadcast(socket)) {
        udp::Close(socket);
        return false;
    }
    if (!udp::BindSender(socket, datagram.bindAddress, DEVICE_PORT)) {
        if (datagram.window) datagram.window->Post(datagram.message, ERR_SEND, udp::LastError());
        udp::Close(socket);
        return false;
    }
    const bool left = udp::SendTo(socket, datagram.bytes.data(), datagram.length, datagram.destination, DEVICE_PORT);
    udp::Close(socket);
    return left;
}
