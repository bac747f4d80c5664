#pragma once
// Whether the first scan has settled: a tick finds devices listed and none added since the
// tick before; or enough ticks have passed, however many keep coming or none.

class ScanSettle {
public:
    static constexpr unsigned TICK_MS = 1000;   // between two looks
    static constexpr int MOST_TICKS = 10;

    // The looks begin, `devices` listed now; false when they began already.
    bool Start(int devices);
    // One look, `devices` listed now: true when the scan has settled (once).
    bool Tick(int devices);

private:
    int ticks_ = -1;   // -1 before the looks began
    int seen_ = 0;     // devices listed at the look before
};
