#include "UdpSocket.h"

#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

// The engine keeps sockets and wake objects as ints. Windows keeps kernel handles,
// sockets included, within 32 bits (a 64-bit process may hand them to a 32-bit one), so
// they survive the round trip through int; the invalid values map to NO_SOCKET/NO_WAKE.

namespace udp {
namespace {

// A later Winsock call (closing the socket, say) would overwrite WSAGetLastError before
// the caller asks, so each failure keeps its code here.
thread_local int lastError = 0;

bool Fail()
{
    lastError = WSAGetLastError();
    return false;
}

SOCKET Native(Socket socket)
{
    return socket == NO_SOCKET ? INVALID_SOCKET : static_cast<SOCKET>(static_cast<intptr_t>(socket));
}

WSAEVENT NativeWake(Wake wake)
{
    return wake == NO_WAKE ? WSA_INVALID_EVENT : reinterpret_cast<WSAEVENT>(static_cast<intptr_t>(wake));
}

sockaddr_in Endpoint(uint32_t address, uint16_t port)
{
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr.s_addr = address;
    endpoint.sin_port = htons(port);
    return endpoint;
}

bool Bind(Socket socket, uint32_t localAddress, uint16_t port)
{
    const sockaddr_in endpoint = Endpoint(localAddress, port);
    return bind(Native(socket), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0 || Fail();
}

enum class Drain { Took, Empty, Failed };

// Takes what is queued on the non-blocking `socket`, up to `slots.size()` datagrams.
Drain TakeQueued(SOCKET socket, std::span<ReceiveSlot> slots, std::size_t& received)
{
    received = 0;
    while (received < slots.size()) {
        ReceiveSlot& slot = slots[received];
        const int capacity = static_cast<int>(std::min<std::size_t>(slot.capacity, INT32_MAX));
        const int n = recv(socket, reinterpret_cast<char*>(slot.bytes), capacity, 0);
        if (n >= 0) {
            slot.length = static_cast<std::size_t>(n);
            ++received;
            continue;
        }
        const int error = WSAGetLastError();
        if (error == WSAEMSGSIZE) {   // longer than the slot: kept cut, as recvmmsg does
            slot.length = static_cast<std::size_t>(capacity);
            ++received;
            continue;
        }
        // An ICMP "port unreachable" for an earlier send from this socket surfaces here on
        // Windows; it says nothing about the datagrams still to come.
        if (error == WSAEWOULDBLOCK || error == WSAECONNRESET)
            break;
        if (received > 0)
            break;   // hand over what we have; the error comes back next call
        lastError = error;
        return Drain::Failed;
    }
    return received > 0 ? Drain::Took : Drain::Empty;
}

}   // namespace

const std::chrono::microseconds BURST_PAUSE{0};

bool StartUp()
{
    WSADATA data{};
    const int result = WSAStartup(MAKEWORD(1, 1), &data);
    if (result != 0) {
        lastError = result;
        return false;
    }
    if (data.wVersion != MAKEWORD(1, 1)) {
        WSACleanup();
        lastError = WSAVERNOTSUPPORTED;
        return false;
    }
    return true;
}

void CleanUp() { WSACleanup(); }

int LastError() { return lastError; }

bool IsAddressInUse(int error) { return error == WSAEADDRINUSE; }

std::string ErrorText(int error)
{
    wchar_t* message = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring wide(message ? message : L"", length);
    LocalFree(message);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' '))
        wide.pop_back();
    if (wide.empty())
        return "error " + std::to_string(error);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), bytes, nullptr, nullptr);
    return text;
}

Socket Open()
{
    // Not inherited, so that a program started meanwhile cannot keep the port alive.
    const SOCKET socket = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        Fail();
        return NO_SOCKET;
    }
    return static_cast<Socket>(socket);
}

void Close(Socket socket)
{
    if (socket != NO_SOCKET)
        closesocket(Native(socket));
}

bool EnableBroadcast(Socket socket)
{
    const BOOL on = TRUE;
    return setsockopt(Native(socket), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on) == 0
        || Fail();
}

int AskReceiveBuffer(Socket socket, int bytes)
{
    if (socket == NO_SOCKET)
        return 0;
    setsockopt(Native(socket), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes);
    int granted = 0;
    int size = sizeof granted;
    return getsockopt(Native(socket), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&granted), &size) == 0 ? granted
                                                                                                            : 0;
}

// Windows delivers the interface's broadcasts to a socket bound to its own address, and
// nothing from other interfaces: the plain bind is the whole job.
bool BindListener(Socket socket, uint32_t localAddress, uint16_t port)
{
    if (socket == NO_SOCKET) {
        lastError = WSAENOTSOCK;
        return false;
    }
    return Bind(socket, localAddress, port);
}

bool BindSender(Socket socket, uint32_t localAddress, uint16_t port) { return Bind(socket, localAddress, port); }

bool SendTo(Socket socket, const uint8_t* bytes, std::size_t length, uint32_t address, uint16_t port)
{
    if (length > static_cast<std::size_t>(INT32_MAX)) {
        lastError = WSAEMSGSIZE;
        return false;
    }
    const sockaddr_in endpoint = Endpoint(address, port);
    const int sent = sendto(Native(socket), reinterpret_cast<const char*>(bytes), static_cast<int>(length), 0,
                            reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
    return (sent >= 0 && static_cast<std::size_t>(sent) == length) || Fail();
}

// A manual-reset event: once set it stays set, as the wake's contract says.
Wake OpenWake()
{
    const WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT) {
        Fail();
        return NO_WAKE;
    }
    return static_cast<Wake>(reinterpret_cast<intptr_t>(event));
}

void Signal(Wake wake)
{
    if (wake != NO_WAKE && !WSASetEvent(NativeWake(wake)))
        Fail();
}

void CloseWake(Wake wake)
{
    if (wake != NO_WAKE)
        WSACloseEvent(NativeWake(wake));
}

// Windows neither counts nor reports the datagrams it drops for a full receive queue.
bool CountSystemDrops(Socket) { return false; }
uint64_t SystemDrops(Socket) { return 0; }

ReceiveStatus ReceiveBatch(Socket socket, Wake wake, std::span<ReceiveSlot> slots, std::size_t& received,
                           uint64_t& systemDrops, int waitMs)
{
    (void)systemDrops;
    const SOCKET native = Native(socket);
    const std::span<ReceiveSlot> batch = slots.first(std::min(slots.size(), MAX_RECEIVE_BATCH));
    // An event of this call's own tells when the socket has something to read; the
    // association also makes the socket non-blocking, so draining it never waits.
    const WSAEVENT readable = WSACreateEvent();
    if (readable == WSA_INVALID_EVENT)
        return Fail(), ReceiveStatus::Failed;
    ReceiveStatus status = ReceiveStatus::Failed;
    if (WSAEventSelect(native, readable, FD_READ) != 0) {
        Fail();
    } else {
        // The wake comes first in the list: when both are set the wait names it.
        const WSAEVENT events[2] = {NativeWake(wake), readable};
        for (;;) {
            const DWORD which = WSAWaitForMultipleEvents(2, events, FALSE,
                                                         waitMs == WAIT_FOREVER ? WSA_INFINITE : DWORD(waitMs), FALSE);
            if (which == WSA_WAIT_TIMEOUT) {
                status = ReceiveStatus::Empty;
                break;
            }
            if (which == WSA_WAIT_EVENT_0) {
                status = ReceiveStatus::Woken;
                break;
            }
            if (which != WSA_WAIT_EVENT_0 + 1) {
                Fail();
                break;
            }
            // Reset before reading: a datagram that arrives after the reads sets it again.
            WSAResetEvent(readable);
            const Drain drained = TakeQueued(native, batch, received);
            if (drained == Drain::Empty && waitMs != WAIT_FOREVER) {
                status = ReceiveStatus::Empty;
                break;
            }
            if (drained == Drain::Empty)
                continue;
            status = drained == Drain::Took ? ReceiveStatus::Received : ReceiveStatus::Failed;
            break;
        }
        WSAEventSelect(native, nullptr, 0);
    }
    WSACloseEvent(readable);
    return status;
}

}   // namespace udp
