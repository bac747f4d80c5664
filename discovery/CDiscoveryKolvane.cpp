#include "CDiscoveryKolvane.h"

#include "Datagram.h"
#include "Ipv4Text.h"
#include "LocalText.h"
#include "Protocol.h"
#include "UdpSocket.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace {

using namespace std::chrono_literals;

// 166 answers fit the default queue; a large site answers one scan with more, and the
// listener takes only about ten a second.
constexpr int LISTEN_RECEIVE_BUFFER = 1 << 20;
constexpr auto PAUSE_AFTER_DATAGRAM = 100ms;
constexpr auto PAUSE_AFTER_SEND = 300ms;

// threadId must be non-zero before the listener first tests it, which may be before the
// new thread could learn its own identifier; listeners are numbered instead.
std::atomic<uint32_t> lastListenerNumber{0};

uint32_t NextListenerNumber() {
    uint32_t number = ++lastListenerNumber;
    while (number == 0) number = ++lastListenerNumber;
    return number;
}

void Notify(CDiscoveryBase& engine, uint32_t code, intptr_t lParam) {
    if (engine.notifyWindow) engine.notifyWindow->Post(engine.notifyMessage, code, lParam);
}

uint32_t ParseLocal8(std::u16string_view text, uint32_t fallback) {
    uint32_t address = fallback;
    ParseDottedDecimal(localtext::ToLocal8(text), address);
    return address;
}

std::u16string_view UpTo32(std::u16string_view text) {
    if (text.size() <= 32) return text;
    const bool splitsPair = text[31] >= 0xD800 && text[31] < 0xDC00;
    return text.substr(0, splitsPair ? 31 : 32);
}

}  // namespace

void CDiscoveryKolvane::Configure(std::u16string_view ipText, std::u16string_view maskText, std::u16string_view macText) {
    const std::u16string_view mac = UpTo32(macText);
    std::fill(std::begin(localMacText), std::end(localMacText), u'\0');
    std::copy(mac.begin(), mac.end(), localMacText);

    localAddress = ParseLocal8(UpTo32(ipText), 0);
    targetIndex = -1;
    uint32_t mask = 0;
    const bool maskParsed = ParseDottedDecimal(localtext::ToLocal8(UpTo32(maskText)), mask);
    targets[0] = LIMITED_BROADCAST;
    targets[1] = maskParsed ? (localAddress & mask) | ~mask : LIMITED_BROADCAST;
}

int CDiscoveryKolvane::StartListen() {
    stopRequested = 0;
    if (threadHandle.joinable()) return 1;

    // Without a way to wake it the listener could not be stopped: treated like a thread
    // that could not be created, which is not reported.
    listenWake = udp::OpenWake();
    if (listenWake == udp::NO_WAKE) return 1;
    abandonSends = std::stop_source{};
    threadId = NextListenerNumber();
    try {
        threadHandle = std::thread(&CDiscoveryKolvane::ListenThreadProc, static_cast<CDiscoveryBase*>(this), listenWake,
                                   abandonSends.get_token());
    } catch (const std::system_error&) {
        threadId = 0;
        udp::CloseWake(listenWake);
        listenWake = udp::NO_WAKE;
    }
    return 1;
}

void CDiscoveryKolvane::ListenThreadProc(CDiscoveryBase* engine, int wake, std::stop_token abandon) {
    ListenLoop(*engine, wake, abandon);
}

void CDiscoveryKolvane::ListenLoop(CDiscoveryBase& engine, int wake, std::stop_token abandon) {
    const udp::Socket socket = udp::Open();
    engine.listenSocket = socket;
    udp::AskReceiveBuffer(socket, LISTEN_RECEIVE_BUFFER);

    // One buffer for the listener's lifetime: the decoders read only what was received,
    // so no zero-filled copy of each datagram is needed.
    std::unique_ptr<uint8_t[]> buffer;
    if (!udp::BindListener(socket, engine.localAddress, LISTEN_PORT)) {
        Notify(engine, ERR_BIND, 0);
    } else if (!udp::EnableBroadcast(socket)) {
        Notify(engine, ERR_SOCKET_OPT, 0);
    } else {
        Notify(engine, SCAN_MSG_BOUND, static_cast<intptr_t>(engine.localAddress));
        buffer.reset(new (std::nothrow) uint8_t[MAX_DATAGRAM_SIZE]());
        if (!buffer) Notify(engine, ERR_MEMORY, 0);
    }

    while (buffer && engine.threadId != 0) {
        std::size_t length = 0;
        const udp::ReceiveStatus status = udp::Receive(socket, wake, buffer.get(), MAX_DATAGRAM_SIZE, length);
        if (status == udp::ReceiveStatus::Woken) break;   // the owner is stopping us: not a failure
        if (status == udp::ReceiveStatus::Failed) {
            Notify(engine, ERR_RECV, 0);
            break;
        }
        const std::span<const uint8_t> datagram(buffer.get(), length);
        switch (ClassifyDatagram(datagram)) {
        case DatagramKind::Announcement: DecodeAnnouncement(engine, datagram, abandon); break;
        case DatagramKind::SetNetworkReply: DecodeSetNetworkReply(engine, datagram, abandon); break;
        case DatagramKind::Dropped: break;
        }
        udp::Pause(wake, PAUSE_AFTER_DATAGRAM);
    }

    udp::Close(engine.listenSocket.exchange(udp::NO_SOCKET));
    buffer.reset();
    if (engine.stopRequested != 0 && engine.stopWindow && engine.stopWindow->Exists()) {
        engine.stopWindow->Post(engine.stopMessage, 0, 0);
        engine.stopRequested = 0;
    }
}

void CDiscoveryKolvane::DecodeAnnouncement(CDiscoveryBase& engine, std::span<const uint8_t> datagram,
                                           std::stop_token abandon) {
    DeviceRecord record;
    ReadAnnouncement(datagram, static_cast<uint8_t>(engine.targetIndex.load() & 0xFF), record);
    // The window copies the record before Send returns; an abandoned send never reads it.
    if (engine.notifyWindow)
        engine.notifyWindow->Send(engine.notifyMessage, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&record), abandon);
}

void CDiscoveryKolvane::DecodeSetNetworkReply(CDiscoveryBase& engine, std::span<const uint8_t> datagram,
                                              std::stop_token abandon) {
    DeviceRecord record;
    ReadSetNetworkReply(datagram, record);
    if (engine.notifyWindow)
        engine.notifyWindow->Send(engine.notifyMessage, SCAN_MSG_SET_RESULT, reinterpret_cast<intptr_t>(&record),
                                  abandon);
}

int CDiscoveryKolvane::StopListen() {
    stopRequested = 1;
    if (!threadHandle.joinable()) return 1;
    EndListenerThread();
    return 1;
}

int CDiscoveryKolvane::SendProbe() {
    // Advanced before the send, so it moves on even when the send fails.
    const int32_t index = static_cast<int32_t>(((static_cast<int64_t>(targetIndex.load()) + 1) % 2 + 2) % 2);
    targetIndex = index;
    SendProbeTo(index);
    return 1;
}

int CDiscoveryKolvane::SendProbeTo(int index) {
    if (index != 0 && index != 1) return 0;
    char mac[19];
    ProbeDatagram datagram;
    WriteProbe(datagram, LocalMac8(mac));
    return SendDatagram(datagram, targets[index]);
}

int CDiscoveryKolvane::SetNetwork(const DeviceRecord& device, const DeviceRecord& settings) {
    char mac[19];
    SetNetworkDatagram datagram;
    WriteSetNetwork(datagram, LocalMac8(mac), localAddress, device, settings);
    // A device heard before the first probe (255) has no target of its own: the limited
    // broadcast reaches it wherever it is on the link.
    const uint32_t destination = device.probeTarget <= 1 ? targets[device.probeTarget] : LIMITED_BROADCAST;
    return SendDatagram(datagram, destination);
}

int CDiscoveryKolvane::SendDatagram(std::span<const uint8_t> datagram, uint32_t destination) {
    const udp::Socket socket = udp::Open();
    if (!udp::EnableBroadcast(socket)) {
        udp::Close(socket);
        return 0;
    }
    if (!udp::BindSender(socket, localAddress, DEVICE_PORT)) {
        Notify(*this, ERR_SEND, udp::LastError());
        udp::Close(socket);
        return 0;
    }
    if (!udp::SendTo(socket, datagram.data(), datagram.size(), destination, DEVICE_PORT)) {
        udp::Close(socket);
        return 0;
    }
    std::this_thread::sleep_for(PAUSE_AFTER_SEND);
    udp::Close(socket);
    return 1;
}

std::string_view CDiscoveryKolvane::LocalMac8(std::span<char, 19> storage) const {
    const auto* end = std::find(std::begin(localMacText), std::end(localMacText) - 1, u'\0');
    const std::u16string_view mac(localMacText, static_cast<std::size_t>(end - localMacText));
    return {storage.data(), localtext::ToLocal8(mac, storage.data(), storage.size())};
}
