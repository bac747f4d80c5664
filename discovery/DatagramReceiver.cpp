#include "DatagramReceiver.h"

#include "Datagram.h"
#include "ThreadUrgency.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <new>
#include <span>
#include <system_error>
#include <thread>

static_assert(DatagramReceiver::BATCH <= udp::MAX_RECEIVE_BATCH);

DatagramReceiver::DatagramReceiver(ReceiveQueue& queue, std::atomic<uint64_t>& dropped,
                                   std::atomic<uint64_t>& systemDropped)
    : queue_(queue), dropped_(dropped), systemDropped_(systemDropped)
{
}

// Join only waits; the wake must be signalled first, or this blocks until a receive fails.
DatagramReceiver::~DatagramReceiver() { Join(); }

bool DatagramReceiver::Allocate()
{
    buffers_.reset(new (std::nothrow) uint8_t[BATCH * MAX_DATAGRAM_SIZE]);
    return buffers_ != nullptr;
}

bool DatagramReceiver::Start(udp::Socket socket, udp::Wake wake)
{
    if (!buffers_)
        return false;
    try {
        thread_ = std::thread(&DatagramReceiver::Run, this, socket, wake);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void DatagramReceiver::Join()
{
    if (thread_.joinable())
        thread_.join();
}

std::chrono::milliseconds DatagramReceiver::QuietWait(Clock::duration heldFor)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(MOST_HELD - heldFor);
    return std::clamp(left, std::chrono::milliseconds{0}, QUIET);
}

void DatagramReceiver::Run(udp::Socket socket, udp::Wake wake)
{
    urgency::RunPromptlyOnWake();   // on a busy core the kernel's queue fills while we wait our turn
    std::array<udp::ReceiveSlot, BATCH> slots;
    for (std::size_t i = 0; i < BATCH; ++i)
        slots[i] = {buffers_.get() + i * MAX_DATAGRAM_SIZE, MAX_DATAGRAM_SIZE, 0};
    std::array<std::span<const uint8_t>, BATCH> received;
    uint64_t systemDrops = 0;
    bool inBurst = false;   // datagrams taken since the last full wait
    bool held = false;      // datagrams queued that the consumer has not been woken for
    Clock::time_point heldSince;
    for (;;) {
        std::size_t count = 0;
        udp::ReceiveStatus status = udp::ReceiveBatch(socket, wake, slots, count, systemDrops, 0);
        if (status == udp::ReceiveStatus::Empty && inBurst && udp::BURST_PAUSE.count() > 0) {
            std::this_thread::sleep_for(udp::BURST_PAUSE);
            status = udp::ReceiveBatch(socket, wake, slots, count, systemDrops, 0);
        }
        if (status == udp::ReceiveStatus::Empty && held) {
            const auto quiet = QuietWait(Clock::now() - heldSince);
            if (quiet.count() > 0)
                status = udp::ReceiveBatch(socket, wake, slots, count, systemDrops, static_cast<int>(quiet.count()));
        }
        if (status == udp::ReceiveStatus::Empty) {
            // Nothing more queued: the time to count what the system dropped after the
            // newest datagram, and to let the consumer at what has come.
            inBurst = held = false;
            systemDrops = std::max(systemDrops, udp::SystemDrops(socket));
            systemDropped_ = systemDrops;
            queue_.WakeConsumer();
            status = udp::ReceiveBatch(socket, wake, slots, count, systemDrops, udp::WAIT_FOREVER);
        }
        if (status != udp::ReceiveStatus::Received) {
            queue_.Close(status == udp::ReceiveStatus::Failed);
            return;
        }
        inBurst = true;
        for (std::size_t i = 0; i < count; ++i)
            received[i] = {slots[i].bytes, slots[i].length};
        systemDropped_ = systemDrops;
        const auto now = Clock::now();
        if (!held) {
            held = true;
            heldSince = now;
        }
        const bool heldLongEnough = now - heldSince >= MOST_HELD;
        const std::size_t dropped =
            queue_.Push(std::span(received.data(), count),
                        heldLongEnough ? ReceiveQueue::Wakeup::Now : ReceiveQueue::Wakeup::Deferred);
        held = !heldLongEnough;
        if (dropped != 0)
            dropped_ += dropped;
    }
}
