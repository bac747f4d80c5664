#pragma once
// The system's interface changes while the main window runs, posted to it as
// WM_INTERFACES_CHANGED through a channel of their own.

#include "InterfaceWatch.h"
#include "WindowLayer.h"

#include <functional>
#include <memory>

class InterfaceWatching {
public:
    using Factory = std::function<std::unique_ptr<InterfaceWatch>(std::function<void()> changed)>;

    ~InterfaceWatching() { Stop(); }

    // Empty `factory`: the system's own watch.
    void Start(CWindow& window, const Factory& factory);
    void Stop();   // the watch's thread ends before its channel goes

private:
    std::unique_ptr<CMessageChannel> channel_;
    std::unique_ptr<InterfaceWatch> watch_;
};
