#pragma once
// For a thread that wakes for moments at a time and must then run at once: the listener's
// receiver, whose kernel queue overflows within a millisecond of a burst of answers when
// the core is busy with other work. Asks the system to let it preempt ordinary threads
// when it wakes; it gains no larger share of the processor. Best effort: where the system
// does not offer it, the thread goes on as before.
namespace urgency {

// For the calling thread; false when the system refused or does not offer it.
bool RunPromptlyOnWake();

}   // namespace urgency
