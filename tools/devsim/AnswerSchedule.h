#pragma once
// Answers to probes that wait for their moment (--spread): each device answers a probe
// after a delay of its own, uniform within the spread, as a site full of devices busy
// with other work would. One heap ordered by due time holds them, so ten thousand devices
// cost ten thousand small entries and one poll timeout, not threads or timers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <netinet/in.h>
#include <random>
#include <vector>

class AnswerSchedule {
public:
    using Clock = std::chrono::steady_clock;

    struct Answer {
        Clock::time_point due;
        std::size_t device;   // index into the simulator's devices
        in_addr destination;
        int ifindex;   // link to answer out of
    };

    AnswerSchedule(std::chrono::milliseconds spread, uint32_t seed);

    // Devices 0 .. devices-1 each answer once, at `now` plus a delay in [0, spread).
    void AddProbe(std::size_t devices, Clock::time_point now, in_addr destination, int ifindex);

    // For poll: milliseconds until the next answer is due, rounded up; 0 when one is due,
    // -1 when none waits.
    int TimeoutMs(Clock::time_point now) const;

    // Hands every answer due by `now` to `send`, earliest first, and forgets it.
    void TakeDue(Clock::time_point now, const std::function<void(const Answer&)>& send);

    std::size_t Size() const { return heap_.size(); }

private:
    static bool Later(const Answer& a, const Answer& b) { return a.due > b.due; }

    std::chrono::microseconds spread_;
    std::mt19937_64 random_;
    std::vector<Answer> heap_;   // earliest due at the front
};
