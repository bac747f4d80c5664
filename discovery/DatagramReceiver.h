#pragma once
// The receiving half of the listener: a thread that does nothing but take datagrams off
// the listener's socket, a batch per call, into a ReceiveQueue, so that the kernel's
// queue keeps draining while the window works through earlier answers. The consumer is
// woken when the socket has nothing more, or once a quarter of the queue is taken, not
// for every batch: on a busy core it would otherwise take turns with us while a burst
// overflows the kernel's queue. The thread asks to run at once when it wakes. It ends
// when the wake is signalled (quietly) or a receive fails, and closes the queue either way.

#include "ReceiveQueue.h"
#include "UdpSocket.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

class DatagramReceiver {
public:
    static constexpr std::size_t BATCH = 64;   // datagrams per receive call

    // Datagrams that do not fit `queue` are counted in `dropped`; those the system dropped
    // for a full receive queue, as far as it tells, in `systemDropped`, which is brought up
    // to date before the consumer is woken.
    DatagramReceiver(ReceiveQueue& queue, std::atomic<uint64_t>& dropped, std::atomic<uint64_t>& systemDropped);
    ~DatagramReceiver();   // joins
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    // Takes the batch buffers; false when the memory is not there.
    bool Allocate();
    // Starts the thread on `socket`; false when it cannot be created. `socket` and `wake`
    // must stay open until Join has returned.
    bool Start(udp::Socket socket, udp::Wake wake);
    void Join();

private:
    void Run(udp::Socket socket, udp::Wake wake);

    ReceiveQueue& queue_;
    std::atomic<uint64_t>& dropped_;
    std::atomic<uint64_t>& systemDropped_;
    std::unique_ptr<uint8_t[]> buffers_;   // BATCH datagrams of the largest size
    std::thread thread_;
};
