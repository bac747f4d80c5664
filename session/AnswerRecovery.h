#pragma once
// Answers to a probe that the system dropped (its receive queue full in a burst of every
// device answering at once) are asked for again: the devices answer every probe, so the
// same probe once more, after the burst has passed, brings most of those lost, and the
// rows already listed are only refreshed. Each probe of the user's allows a few repeats,
// each only when something was dropped since the one before.

#include <cstdint>

class AnswerRecovery {
public:
    static constexpr int MOST_REPEATS = 2;
    // How long the answers must have been quiet before a repeat: longer than the listener
    // holds answers back while more keep coming, so that a repeat never lands in a burst.
    static constexpr unsigned QUIET_MS = 300;

    // A probe of the user's (on binding or on Scan) went out; `dropped` is the listener's
    // count of answers it could not take so far.
    void Probed(uint64_t dropped);
    // Answers were handed over; true when some were dropped since the last probe and a
    // repeat is still allowed: the caller then waits QUIET_MS of no more answers.
    bool RepeatWanted(uint64_t dropped) const;
    // The answers have been quiet for QUIET_MS: true when the probe is to go again now.
    bool TakeRepeat(uint64_t dropped);

private:
    uint64_t droppedAtProbe_ = 0;
    int repeatsLeft_ = 0;
};
