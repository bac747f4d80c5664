#pragma once
// For benchmarks that play a desktop busy with something else: one core of this machine
// kept busy by a process of its own spinning on it, and threads pinned onto that core or
// away from it. Linux only.

#include <csignal>
#include <cstdio>
#include <optional>
#include <sched.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The highest-numbered core below `below` this process may run on, or -1.
inline int LastAllowedCore(int below = CPU_SETSIZE)
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return -1;
    for (int core = below - 1; core >= 0; --core)
        if (CPU_ISSET(core, &set))
            return core;
    return -1;
}

// The core a busy-core run takes (the last this process may use) and every core it may
// use, to come back to after each round; false, said on stderr, when either is unknown.
inline bool BusyRunCores(int& core, cpu_set_t& everywhere)
{
    core = LastAllowedCore();
    if (core < 0 || sched_getaffinity(0, sizeof everywhere, &everywhere) != 0) {
        std::fprintf(stderr, "cannot tell the cores this process may use\n");
        return false;
    }
    return true;
}

// Thread or single-threaded process `pid` (0: the calling thread, whose later threads
// and children inherit it) onto `core` alone, or onto every other core this process may use.
inline bool PinTo(pid_t pid, int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(pid, sizeof set, &set) == 0;
}

inline bool PinAwayFrom(pid_t pid, int core)
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return false;
    CPU_CLR(core, &set);
    return CPU_COUNT(&set) > 0 && sched_setaffinity(pid, sizeof set, &set) == 0;
}

class BusyCore {
public:
    explicit BusyCore(int core) : core_(core)
    {
        pid_ = fork();
        if (pid_ == 0) {
            PinTo(0, core);
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
    }
    ~BusyCore()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

    bool Running() const { return pid_ > 0; }
    int Core() const { return core_; }

private:
    int core_;
    pid_t pid_ = -1;
};

// How a round of a burst benchmark shares the machine: alone (Quiet); with the program's
// threads on one core beside a spinner (BusyCore); and with the answers' sender, too,
// sharing a core of its own with another spinner (BusyCoreAndSender), so that its burst
// comes in pieces, as from devices whose senders are busy with other work.
enum class BurstLoad { Quiet, BusyCore, BusyCoreAndSender };

inline const char* BurstLoadName(BurstLoad load)
{
    switch (load) {
    case BurstLoad::Quiet: return "quiet";
    case BurstLoad::BusyCore: return "busy core";
    case BurstLoad::BusyCoreAndSender: return "busy core+sender";
    }
    return "";
}

// Sets the stage for one round: the sender `senderPid` placed and the spinners started,
// and the calling thread (whose later threads and children inherit it) pinned onto
// `core` unless Quiet. Ready() is false, said on stderr, when the sender could not be
// placed. The spinners stop and the calling thread gets `everywhere` back at the end.
class BurstStage {
public:
    BurstStage(BurstLoad load, int core, const cpu_set_t& everywhere, pid_t senderPid) : everywhere_(everywhere)
    {
        if (load == BurstLoad::Quiet)
            return;
        const int senderCore = LastAllowedCore(core);
        if (load == BurstLoad::BusyCoreAndSender) {
            if (senderCore < 0 || !PinTo(senderPid, senderCore)) {
                std::fprintf(stderr, "no core of its own for the sender\n");
                ready_ = false;
                return;
            }
            senderBusy_.emplace(senderCore);
        } else if (!PinAwayFrom(senderPid, core)) {
            std::fprintf(stderr, "the sender cannot be kept off core %d\n", core);
            ready_ = false;
            return;
        }
        busy_.emplace(core);
        PinTo(0, core);
    }
    ~BurstStage() { sched_setaffinity(0, sizeof everywhere_, &everywhere_); }
    BurstStage(const BurstStage&) = delete;
    BurstStage& operator=(const BurstStage&) = delete;

    bool Ready() const { return ready_; }

private:
    cpu_set_t everywhere_;
    bool ready_ = true;
    std::optional<BusyCore> senderBusy_;
    std::optional<BusyCore> busy_;
};
