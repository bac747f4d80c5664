#include "ReceiveQueue.h"

#include <cstring>
#include <new>

ReceiveQueue::ReceiveQueue(std::size_t capacity, std::size_t byteCapacity)
    : capacity_(capacity), byteCapacity_(byteCapacity & ~std::size_t{3})
{
}

bool ReceiveQueue::Allocate()
{
    if (byteCapacity_ == 0)
        return false;
    ring_.reset(new (std::nothrow) uint8_t[byteCapacity_]);
    return ring_ != nullptr;
}

uint32_t ReceiveQueue::LengthAt(std::size_t position) const
{
    uint32_t length;
    std::memcpy(&length, ring_.get() + position, sizeof length);
    return length;
}

std::size_t ReceiveQueue::FrontPosition()
{
    const std::size_t at = Position(head_);
    if (LengthAt(at) != WRAP_MARKER)
        return at;
    head_ += byteCapacity_ - at;
    return 0;
}

bool ReceiveQueue::Append(std::span<const uint8_t> datagram)
{
    const std::size_t need = RecordSize(datagram.size());
    std::size_t at = Position(tail_);
    const std::size_t skip = byteCapacity_ - at < need ? byteCapacity_ - at : 0;
    if (count_ >= capacity_ || (tail_ - head_) + skip + need > byteCapacity_)
        return false;
    if (skip != 0) {
        std::memcpy(ring_.get() + at, &WRAP_MARKER, sizeof WRAP_MARKER);
        tail_ += skip;
        at = 0;
    }
    const auto length = static_cast<uint32_t>(datagram.size());
    std::memcpy(ring_.get() + at, &length, sizeof length);
    if (!datagram.empty())
        std::memcpy(ring_.get() + at + 4, datagram.data(), datagram.size());
    tail_ += need;
    ++count_;
    return true;
}

std::size_t ReceiveQueue::Push(std::span<const std::span<const uint8_t>> datagrams, Wakeup wakeup)
{
    std::size_t dropped = 0;
    bool wake = wakeup == Wakeup::Now;
    {
        std::lock_guard lock(mutex_);
        if (!ring_ || closed_)
            return datagrams.size();
        for (const auto& datagram : datagrams)
            dropped += Append(datagram) ? 0 : 1;
        wake = wake || count_ >= capacity_ / 2 || (tail_ - head_) >= byteCapacity_ / 2;
    }
    if (wake)
        changed_.notify_one();
    return dropped;
}

void ReceiveQueue::WakeConsumer() { changed_.notify_one(); }

void ReceiveQueue::Close(bool failed)
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        failed_ = failed;
    }
    changed_.notify_one();
}

ReceiveQueue::Next ReceiveQueue::WaitFront(std::span<const uint8_t>& datagram)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return count_ > 0 || closed_; });
    if (count_ == 0)
        return Next::Ended;
    const std::size_t at = FrontPosition();
    // The producer writes only outside [head_, tail_), so these bytes stay as they are
    // after the lock is released.
    datagram = {ring_.get() + at + 4, LengthAt(at)};
    return Next::Datagram;
}

void ReceiveQueue::PopFront()
{
    std::lock_guard lock(mutex_);
    if (count_ == 0)
        return;
    head_ += RecordSize(LengthAt(FrontPosition()));
    --count_;
}

bool ReceiveQueue::Failed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

std::size_t ReceiveQueue::Size() const
{
    std::lock_guard lock(mutex_);
    return count_;
}
