#include "CDiscoveryBase.h"

#include "UdpSocket.h"

static_assert(CDiscoveryBase::NO_SOCKET == udp::NO_SOCKET);

CDiscoveryBase::CDiscoveryBase() = default;

CDiscoveryBase::~CDiscoveryBase()
{
    // No stop notice: stopRequested is left as it is.
    if (threadHandle.joinable())
        EndListenerThread();
    udp::Close(listenSocket.exchange(NO_SOCKET));
}

void CDiscoveryBase::EndListenerThread()
{
    udp::Signal(listenWake);
    threadId = 0;
    // The owner's thread is the window's thread: while it waits here it cannot run the
    // handler of a notification the listener is sending, so that send must give up.
    abandonSends.request_stop();
    threadHandle.join();
    udp::CloseWake(listenWake);
    listenWake = udp::NO_WAKE;
    udp::Close(listenSocket.exchange(NO_SOCKET));
}
