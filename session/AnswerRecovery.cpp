#include "AnswerRecovery.h"

void AnswerRecovery::Probed(uint64_t dropped)
{
    droppedAtProbe_ = dropped;
    repeatsLeft_ = MOST_REPEATS;
}

bool AnswerRecovery::RepeatWanted(uint64_t dropped) const { return repeatsLeft_ > 0 && dropped > droppedAtProbe_; }

bool AnswerRecovery::TakeRepeat(uint64_t dropped)
{
    if (!RepeatWanted(dropped))
        return false;
    droppedAtProbe_ = dropped;
    --repeatsLeft_;
    return true;
}
