#pragma once
// The engine's UDP sockets over IPv4: the one place that calls the operating system's
// socket layer. Addresses are in network byte order, ports in host order. Failed calls
// leave their reason in LastError().

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace udp {

// A descriptor on Linux, a SOCKET handle on Windows (which fits an int).
using Socket = int;
inline constexpr Socket NO_SOCKET = -1;

// Wakes a receiver waiting in ReceiveBatch, from another thread (an eventfd on Linux, an
// event object on Windows). Once signalled it stays signalled until closed.
using Wake = int;
inline constexpr Wake NO_WAKE = -1;

// The socket layer's start-up, once per process before any socket, and its end; false
// when the layer cannot be used (on Windows: Winsock 1.1 is not offered).
bool StartUp();
void CleanUp();

int LastError();

// Whether a LastError() value says the address and port are taken by another socket.
bool IsAddressInUse(int error);

// The system's own message for a LastError() value, as UTF-8 without a trailing newline.
std::string ErrorText(int error);

Socket Open();
void Close(Socket socket);

bool EnableBroadcast(Socket socket);

// Asks for a kernel receive queue of `bytes`, so that a burst of answers waits instead of
// being dropped. On Linux it is forced past net.core.rmem_max where the process may
// administer the network, else granted as far as that cap allows. Returns the size the
// system reports afterwards (Linux doubles what it grants, for its bookkeeping), or 0 if
// it cannot tell.
int AskReceiveBuffer(Socket socket, int bytes);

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

enum class ReceiveStatus { Received, Empty, Woken, Failed };

// Where one datagram of a batch goes; ReceiveBatch sets `length`.
struct ReceiveSlot {
    uint8_t* bytes;
    std::size_t capacity;
    std::size_t length;
};

// Most datagrams one ReceiveBatch takes.
inline constexpr std::size_t MAX_RECEIVE_BATCH = 64;

// How long a receiver that has just emptied the queue in the middle of a burst lets more
// gather before it looks again, rather than being woken for each datagram as it comes:
// on a busy core every wake-up costs a turn. Zero where the system's sleeps are too
// coarse for it (Windows) and the receive queue asked for is granted anyway.
extern const std::chrono::microseconds BURST_PAUSE;

// ReceiveBatch's wait for something to arrive without a time limit.
inline constexpr int WAIT_FOREVER = -1;

// Looks at `wake` first, then takes as many queued datagrams as there are slots (at most
// MAX_RECEIVE_BATCH) in one call; when nothing is ready it waits for either, at most
// `waitMs` (WAIT_FOREVER: without a limit; 0: not at all), and returns Empty when the time
// is up. A signalled wake wins over queued datagrams. On Received, `received` (at least 1)
// slots hold a datagram each, oldest first, and `systemDrops` is raised to the count of
// drops (see CountSystemDrops) that the newest of them carried, if it carried one.
ReceiveStatus ReceiveBatch(Socket socket, Wake wake, std::span<ReceiveSlot> slots, std::size_t& received,
                           uint64_t& systemDrops, int waitMs = WAIT_FOREVER);

// Asks the system to tell, with each datagram it queues on `socket`, how many it has
// dropped there so far because the receive queue was full (SO_RXQ_OVFL); false where it
// cannot (Windows keeps no such count).
bool CountSystemDrops(Socket socket);

// The same count as it stands now, also for drops after the newest queued datagram; 0
// where the system cannot tell.
uint64_t SystemDrops(Socket socket);

}   // namespace udp
