#include "ScanSettle.h"

bool ScanSettle::Start(int devices)
{
    if (ticks_ >= 0)
        return false;
    ticks_ = 0;
    seen_ = devices;
    return true;
}

bool ScanSettle::Tick(int devices)
{
    ++ticks_;
    const bool settled = devices > 0 && devices == seen_;
    seen_ = devices;
    return settled || ticks_ >= MOST_TICKS;
}
