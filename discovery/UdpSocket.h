#pragma once
// The engine's UDP sockets over IPv4: the one place that calls the operating system's
// socket layer. Addresses are in network byte order, ports in host order. Failed calls
// leave their reason in LastError().

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace udp {

using Socket = int;
inline constexpr Socket NO_SOCKET = -1;

// Wakes a listener waiting in Receive or Pause, from another thread. Once signalled it
// stays signalled until closed.
using Wake = int;
inline constexpr Wake NO_WAKE = -1;

int LastError();

Socket Open();
void Close(Socket socket);

bool EnableBroadcast(Socket socket);

// Asks for a receive queue of at least `bytes`, so that a burst of answers waits instead
// of being dropped while the listener works through it. Best effort.
void AskReceiveBuffer(Socket socket, int bytes);

// Binds a listener so that it hears everything that reaches `port` on the interface that
// owns `localAddress`: datagrams to that address, to the interface's directed broadcast
// and to 255.255.255.255, and nothing from other interfaces. Address 0 hears `port` on
// every interface. Fails when no interface owns the address or the port is taken.
bool BindListener(Socket socket, uint32_t localAddress, uint16_t port);

// Binds a sender to `localAddress`:`port`, with no reuse option, so that broadcasts leave
// through that address's interface and a port held by someone else is a failure.
bool BindSender(Socket socket, uint32_t localAddress, uint16_t port);

// Sends one whole datagram.
bool SendTo(Socket socket, const uint8_t* bytes, std::size_t length, uint32_t address, uint16_t port);

Wake OpenWake();
void Signal(Wake wake);
void CloseWake(Wake wake);

enum class ReceiveStatus { Received, Woken, Failed };

// Waits without a time limit for one datagram or for `wake`, whichever comes first (a
// signalled wake wins over queued datagrams). On Received, `length` is the datagram's.
ReceiveStatus Receive(Socket socket, Wake wake, uint8_t* buffer, std::size_t capacity, std::size_t& length);

// Waits `duration`, or less if `wake` is signalled; true when woken.
bool Pause(Wake wake, std::chrono::milliseconds duration);

}  // namespace udp
