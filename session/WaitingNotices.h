#pragma once
// The bound on the engine's notices waiting for a front end's thread, so that a flood that
// thread does not keep up with cannot grow them without end: announcements past
// MAX_QUEUED_DEVICES are dropped (a flood of new MACs would be left out by the device
// list's cap anyway, and a known device announces itself again at the next probe), change
// replies past MAX_QUEUED_REPLIES too (that many would be a flood of forged ones); the
// engine's own notices (bound, sent, failures) are few and always kept.

#include <cstddef>
#include <cstdint>

// Room for the answers to both probes of the largest site the device list takes (20000),
// which a busy core may leave waiting.
inline constexpr std::size_t MAX_QUEUED_DEVICES = 40960;
inline constexpr std::size_t MAX_QUEUED_REPLIES = 65536;

class WaitingNotices {
public:
    // Whether a notice of `code` may join the waiting ones; counted as waiting if so, as
    // dropped if not.
    bool Admit(uint32_t code);
    // One of them taken out; or all of them.
    void Release(uint32_t code);
    void ReleaseAll() { devices_ = replies_ = 0; }
    std::size_t Dropped() const { return dropped_; }

private:
    std::size_t* CountOf(uint32_t code);

    std::size_t devices_ = 0;
    std::size_t replies_ = 0;
    std::size_t dropped_ = 0;
};
