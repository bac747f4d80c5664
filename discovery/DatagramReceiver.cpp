#include "DatagramReceiver.h"

#include "Datagram.h"

#include <array>
#include <new>
#include <span>
#include <system_error>

static_assert(DatagramReceiver::BATCH <= udp::MAX_RECEIVE_BATCH);

DatagramReceiver::DatagramReceiver(ReceiveQueue& queue, std::atomic<uint64_t>& dropped)
    : queue_(queue), dropped_(dropped)
{
}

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

void DatagramReceiver::Run(udp::Socket socket, udp::Wake wake)
{
    std::array<udp::ReceiveSlot, BATCH> slots;
    for (std::size_t i = 0; i < BATCH; ++i)
        slots[i] = {buffers_.get() + i * MAX_DATAGRAM_SIZE, MAX_DATAGRAM_SIZE, 0};
    std::array<std::span<const uint8_t>, BATCH> received;
    for (;;) {
        std::size_t count = 0;
        const udp::ReceiveStatus status = udp::ReceiveBatch(socket, wake, slots, count);
        if (status != udp::ReceiveStatus::Received) {
            queue_.Close(status == udp::ReceiveStatus::Failed);
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            received[i] = {slots[i].bytes, slots[i].length};
        const std::size_t dropped = queue_.Push(std::span(received.data(), count));
        if (dropped != 0)
            dropped_ += dropped;
    }
}
