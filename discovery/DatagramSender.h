#pragma once
// The engine's sending side: probes and change requests leave from a thread of their own,
// one at a time, in the order they were queued, and at least SPACING apart on the wire,
// so that the caller (the window's thread) never waits for the spacing. Each datagram
// goes out on a socket of its own, bound to the chosen address and port 8901 with the
// broadcast option and no reuse option, closed right after the send.
//
// After a change request the sender posts SCAN_MSG_SENT with lParam 1 when it left, and
// when it did not the socket layer's error negated (0 when there is none to give); a
// failed bind also posts ERR_SEND with that error first. A datagram that fails to leave
// keeps the spacing all the same: the next one waits as after one that left. The sender
// counts each change request by its device's MAC as it goes out, just before the send,
// so that a reply which overtakes the notice can still be matched to a request that is
// out; a request that then fails to leave is told by its notice, which voids a reply
// matched meanwhile. Hold keeps the queue as it is while the user is asked about it.

#include "Datagram.h"
#include "NotifyWindow.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <thread>

// Everything one send needs, copied when it is queued.
struct OutgoingDatagram {
    enum class Kind : uint8_t { Probe, ChangeRequest };

    OutgoingDatagram(Kind kind, std::span<const uint8_t> bytes, uint32_t bindAddress, uint32_t destination,
                     CNotifyWindow* window, uint32_t message, std::string_view deviceMac = {});

    Kind kind;
    std::array<uint8_t, SET_NETWORK_SIZE> bytes;   // the longer of the two datagrams
    std::size_t length;
    uint32_t bindAddress;    // network byte order
    uint32_t destination;    // network byte order
    CNotifyWindow* window;   // where ERR_SEND and SCAN_MSG_SENT go; none: nowhere
    uint32_t message;
    std::array<char, 32> deviceMac;   // a change request's device, NUL-terminated
};

// Zeroes a datagram's bytes: a change request's carry the device login.
void Forget(OutgoingDatagram& datagram);

class DatagramSender {
public:
    // Devices lose datagrams that follow one another more closely.
    static constexpr std::chrono::milliseconds SPACING{300};

    DatagramSender() = default;
    ~DatagramSender();   // Stop
    DatagramSender(const DatagramSender&) = delete;
    DatagramSender& operator=(const DatagramSender&) = delete;

    // Queues `datagram` behind the others and returns at once, starting the thread if it
    // is not running. False when the thread cannot be started; nothing is queued then.
    // Every copy it keeps is wiped once sent, cancelled or dropped.
    bool Queue(const OutgoingDatagram& datagram);

    // Removes the change requests still queued, not one being sent; returns how many.
    int CancelChangeRequests();

    // While held, nothing more leaves (one being sent still goes): what is queued stays
    // until released, cancelled or stopped (which also ends the hold). Returns how many
    // change requests are queued.
    int Hold(bool hold);

    // How many change requests to the device with this MAC text have gone out so far (the
    // one being sent included).
    uint64_t ChangeRequestsLeft(std::string_view deviceMac);

    // Drops everything queued and ends the thread: a datagram being sent is sent, and its
    // notices posted, before this returns. The next Queue starts a new thread.
    void Stop();

private:
    void Run();
    // With `lock` held: waits until SPACING has passed since the last datagram left;
    // false when stopped meanwhile.
    bool WaitForSpacing(std::unique_lock<std::mutex>& lock);
    // 1 when it left, else the socket layer's error negated (0 when there is none).
    static intptr_t Send(const OutgoingDatagram& datagram);

    // A plain flag and condition variable end the thread: the stop-token waits of the
    // Windows toolchain's library now and then missed the wake-up under load, and the
    // stop then waited for ever.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool held_ = false;
    std::deque<OutgoingDatagram> queue_;
    std::optional<std::chrono::steady_clock::time_point> lastLeft_;   // kept across restarts
    std::unordered_map<std::string, uint64_t> leftByMac_;             // change requests that left
    std::thread thread_;                                              // the owner's thread alone starts and stops it
};
