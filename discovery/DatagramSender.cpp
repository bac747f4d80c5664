#include "DatagramSender.h"

#include "Protocol.h"
#include "Secrets.h"
#include "UdpSocket.h"

#include <algorithm>
#include <system_error>

OutgoingDatagram::OutgoingDatagram(Kind kind, std::span<const uint8_t> datagram, uint32_t bindAddress,
                                   uint32_t destination, CNotifyWindow* window, uint32_t message, std::string_view mac)
    : kind(kind), bytes{}, length(std::min(datagram.size(), bytes.size())), bindAddress(bindAddress),
      destination(destination), window(window), message(message), deviceMac{}
{
    std::copy_n(datagram.begin(), length, bytes.begin());
    std::copy_n(mac.begin(), std::min(mac.size(), deviceMac.size() - 1), deviceMac.begin());
}

DatagramSender::~DatagramSender() { Stop(); }

bool DatagramSender::Queue(const OutgoingDatagram& datagram)
{
    if (!thread_.joinable()) {
        try {
            stopping_ = false;   // no thread runs: no lock needed
            thread_ = std::thread([this] { Run(); });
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

int DatagramSender::CancelChangeRequests()
{
    std::lock_guard lock(mutex_);
    const auto removed = std::erase_if(queue_, [](OutgoingDatagram& d) {
        if (d.kind != OutgoingDatagram::Kind::ChangeRequest)
            return false;
        Forget(d);
        return true;
    });
    return static_cast<int>(removed);
}

int DatagramSender::Hold(bool hold)
{
    int changeRequests = 0;
    {
        std::lock_guard lock(mutex_);
        held_ = hold;
        changeRequests = static_cast<int>(std::count_if(queue_.begin(), queue_.end(), [](const OutgoingDatagram& d) {
            return d.kind == OutgoingDatagram::Kind::ChangeRequest;
        }));
    }
    changed_.notify_all();
    return changeRequests;
}

void Forget(OutgoingDatagram& datagram) { WipeSecret(datagram.bytes.data(), datagram.bytes.size()); }

uint64_t DatagramSender::ChangeRequestsLeft(std::string_view deviceMac)
{
    std::lock_guard lock(mutex_);
    const auto found = leftByMac_.find(std::string(deviceMac));
    return found == leftByMac_.end() ? 0 : found->second;
}

void DatagramSender::Stop()
{
    {
        std::lock_guard lock(mutex_);
        for (OutgoingDatagram& d : queue_)
            Forget(d);
        queue_.clear();
        stopping_ = true;
        held_ = false;   // a new thread starts released
    }
    changed_.notify_all();   // wakes the thread out of its waits
    if (thread_.joinable())
        thread_.join();
}

void DatagramSender::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !held_); });
        if (stopping_)
            return;
        if (!WaitForSpacing(lock))
            return;
        if (queue_.empty() || held_)
            continue;   // cancelled or held while we waited
        OutgoingDatagram next = queue_.front();
        Forget(queue_.front());
        queue_.pop_front();
        const bool change = next.kind == OutgoingDatagram::Kind::ChangeRequest;
        // Counted as it goes, before the send: a quick device's reply can reach the window
        // before this thread is back from the call.
        if (change)
            ++leftByMac_[std::string(next.deviceMac.data())];
        lock.unlock();
        const intptr_t outcome = Send(next);
        Forget(next);   // a change request carries the device login
        const auto leftAt = std::chrono::steady_clock::now();
        lock.lock();
        // A failed send counts for the spacing too: the device that missed the last one
        // may still be busy with it, and failures must not turn into a burst.
        lastLeft_ = leftAt;
        lock.unlock();
        if (change && next.window)
            next.window->Post(next.message, SCAN_MSG_SENT, outcome);
        lock.lock();
    }
}

bool DatagramSender::WaitForSpacing(std::unique_lock<std::mutex>& lock)
{
    if (!lastLeft_)
        return !stopping_;
    const auto due = *lastLeft_ + SPACING;
    // Only the clock or the stop ends the wait: a wake-up that comes early goes back to
    // waiting.
    while (!stopping_ && std::chrono::steady_clock::now() < due)
        changed_.wait_until(lock, due);
    return !stopping_;
}

intptr_t DatagramSender::Send(const OutgoingDatagram& datagram)
{
    const udp::Socket socket = udp::Open();
    if (!udp::EnableBroadcast(socket)) {
        const intptr_t error = udp::LastError();
        udp::Close(socket);
        return -error;
    }
    if (!udp::BindSender(socket, datagram.bindAddress, DEVICE_PORT)) {
        const intptr_t error = udp::LastError();
        if (datagram.window)
            datagram.window->Post(datagram.message, ERR_SEND, error);
        udp::Close(socket);
        return -error;
    }
    const bool left = udp::SendTo(socket, datagram.bytes.data(), datagram.length, datagram.destination, DEVICE_PORT);
    const intptr_t error = left ? 0 : udp::LastError();
    udp::Close(socket);
    return left ? 1 : -error;
}
