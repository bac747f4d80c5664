#include "ThreadUrgency.h"

#include <cerrno>
#include <cstdint>
#include <linux/sched.h>
#include <linux/sched/types.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace urgency {

// A short time slice of its own, for an ordinary thread: the scheduler (EEVDF, Linux 6.12
// and later) lets a waking thread with a shorter slice preempt the running one, and needs
// no privilege for it. The thread's nice value stays what it was.
bool RunPromptlyOnWake()
{
    constexpr uint64_t SLICE_NS = 100'000;   // the shortest the scheduler accepts
    const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
    if (nice == -1 && errno != 0)
        return false;
    sched_attr attr{};
    attr.size = sizeof attr;
    attr.sched_policy = SCHED_NORMAL;
    attr.sched_nice = nice;
    attr.sched_runtime = SLICE_NS;
    return syscall(SYS_sched_setattr, self, &attr, 0u) == 0;
}

}   // namespace urgency
