#pragma once
// The listener's queue of received datagrams, between the thread that takes them off the
// socket and the thread that delivers them to the window. First in, first out; one
// producer, one consumer. Its memory is taken once, up front, so that a burst of answers
// costs no allocation and a flood cannot take more than the bound: when the queue is full,
// a datagram is dropped and counted by the producer.
//
// Datagrams lie in one ring of bytes, each as a 4-byte length and its bytes, padded to a
// multiple of 4. A datagram that does not fit before the ring's end leaves a marker there
// and starts again at the beginning.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

class ReceiveQueue {
public:
    // A scan of a large site answers with thousands of announcements at once, and the
    // console program's two probes with twice that: room for both answers of the largest
    // site the device list takes (20000), which a busy core may leave waiting here.
    static constexpr std::size_t CAPACITY = 65536;   // datagrams
    // Room for CAPACITY announcements (215 bytes and a length each).
    static constexpr std::size_t BYTE_CAPACITY = std::size_t{16} << 20;

    explicit ReceiveQueue(std::size_t capacity = CAPACITY, std::size_t byteCapacity = BYTE_CAPACITY);

    // Takes the memory; false when it is not there.
    bool Allocate();

    // Producer. Appends each datagram that fits, in order; returns how many did not. A
    // waiting consumer is woken at once, or with Deferred not before WakeConsumer or half
    // the queue is taken, so that it keeps off the processor while the producer takes in
    // a burst.
    enum class Wakeup { Now, Deferred };
    std::size_t Push(std::span<const std::span<const uint8_t>> datagrams, Wakeup wakeup = Wakeup::Now);
    void WakeConsumer();
    // No datagram follows. `failed`: the producer ended on a receive error.
    void Close(bool failed);

    // Consumer. Waits until a datagram is queued or the queue is closed and empty. The
    // datagram stays in place, unchanged, until PopFront.
    enum class Next { Datagram, Ended };
    Next WaitFront(std::span<const uint8_t>& datagram);
    void PopFront();
    bool Failed() const;

    std::size_t Size() const;

private:
    static constexpr uint32_t WRAP_MARKER = 0xFFFFFFFFu;
    static std::size_t RecordSize(std::size_t length) { return 4 + ((length + 3) & ~std::size_t{3}); }
    uint32_t LengthAt(std::size_t position) const;
    std::size_t Position(uint64_t counter) const { return static_cast<std::size_t>(counter % byteCapacity_); }
    // With mutex_ held, and count_ > 0 for FrontPosition: where the oldest record starts,
    // after stepping over a marker.
    bool Append(std::span<const uint8_t> datagram);
    std::size_t FrontPosition();

    const std::size_t capacity_;
    const std::size_t byteCapacity_;   // a multiple of 4, so a length always fits before the end
    std::unique_ptr<uint8_t[]> ring_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Bytes ever consumed and ever produced, markers' gaps included; their difference is
    // what the ring holds.
    uint64_t head_ = 0;
    uint64_t tail_ = 0;
    std::size_t count_ = 0;
    bool closed_ = false;
    bool failed_ = false;
};
