#include "InterfaceWatching.h"

#include "WindowMessages.h"

void InterfaceWatching::Start(CWindow& window, const Factory& factory)
{
    channel_ = window.OpenChannel();
    CMessageChannel* channel = channel_.get();
    auto changed = [channel] { channel->Post(WM_INTERFACES_CHANGED, 0, 0); };
    watch_ = factory ? factory(changed) : InterfaceWatch::Start(changed);
}

void InterfaceWatching::Stop()
{
    watch_.reset();
    channel_.reset();
}
