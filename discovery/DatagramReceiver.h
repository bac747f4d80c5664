#pragma once
// The receiving half of the listener: a thread that does nothing but take datagrams off
// the listener's socket, a batch per call, into a ReceiveQueue, so that the kernel's
// queue keeps draining while the window works through earlier answers. In a burst it lets
// answers gather for a moment between receives (udp::BURST_PAUSE), and wakes the consumer
// once the socket has stayed silent for QUIET, MOST_HELD after the first answer it has not
// been woken for, or when half the queue is taken; not for every datagram: on a busy core
// every wake-up costs a turn, and a turn missed overflows the kernel's queue. The thread
// asks to run at once when it wakes. It ends when the wake is signalled (quietly) or a
// receive fails, and closes the queue either way.

#include "ReceiveQueue.h"
#include "UdpSocket.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

class DatagramReceiver {
public:
    static constexpr std::size_t BATCH = 64;   // datagrams per receive call
    // Longest an answer waits here unseen while more keep coming: the window still shows
    // a device soon after it answers, and a large site's burst, which may take a few
    // hundred milliseconds to come in, is mostly in before the window starts filling rows
    // on a core it may share with this thread. Filling rows while the rest pours in had
    // the kernel's queue overflow.
    static constexpr std::chrono::milliseconds MOST_HELD{250};
    // How long the socket must stay silent before a burst counts as over: a burst from
    // senders busy with other work comes in pieces a few scheduler ticks apart, and
    // waking the window at every gap did the same harm.
    static constexpr std::chrono::milliseconds QUIET{20};

    // How long to wait for the burst to go on, when answers have waited `heldFor` unseen:
    // QUIET, but no answer waits past MOST_HELD for it.
    static std::chrono::milliseconds QuietWait(std::chrono::steady_clock::duration heldFor);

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
    using Clock = std::chrono::steady_clock;
    void Run(udp::Socket socket, udp::Wake wake);

    ReceiveQueue& queue_;
    std::atomic<uint64_t>& dropped_;
    std::atomic<uint64_t>& systemDropped_;
    std::unique_ptr<uint8_t[]> buffers_;   // BATCH datagrams of the largest size
    std::thread thread_;
};
