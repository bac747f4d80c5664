#include "ThreadUrgency.h"

#include <windows.h>

namespace urgency {

// Above normal is open to every user and is still below the system's own threads.
bool RunPromptlyOnWake() { return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL) != 0; }

}   // namespace urgency
