#include "CDiscoveryKolvane.h"

#include "Datagram.h"
#include "DatagramReceiver.h"
#include "DottedAddress.h"
#include "LocalText.h"
#include "Protocol.h"
#include "Secrets.h"
#include "UdpSocket.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// Records handed to the window in one call at the most: its copy stays short.
constexpr std::size_t MAX_BATCH = 256;

// threadId must be non-zero before the listener first tests it, which may be before the
// new thread could learn its own identifier; listeners are numbered instead.
std::atomic<uint32_t> lastListenerNumber{0};

uint32_t NextListenerNumber()
{
    uint32_t number = ++lastListenerNumber;
    while (number == 0)
        number = ++lastListenerNumber;
    return number;
}

void Notify(CDiscoveryBase& engine, uint32_t code, intptr_t lParam)
{
    if (engine.notifyWindow)
        engine.notifyWindow->Post(engine.notifyMessage, code, lParam);
}

uint32_t ParseLocal8(std::u16string_view text, uint32_t fallback)
{
    uint32_t address = fallback;
    ParseDottedDecimal(localtext::ToLocal8(text), address);
    return address;
}

std::u16string_view UpTo32(std::u16string_view text)
{
    if (text.size() <= 32)
        return text;
    const bool splitsPair = text[31] >= 0xD800 && text[31] < 0xDC00;
    return text.substr(0, splitsPair ? 31 : 32);
}

}   // namespace

void CDiscoveryKolvane::Configure(std::u16string_view ipText, std::u16string_view maskText, std::u16string_view macText)
{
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

int CDiscoveryKolvane::StartListen()
{
    stopRequested = 0;
    if (threadHandle.joinable())
        return 1;

    // Without a way to wake it the listener could not be stopped: treated like a thread
    // that could not be created, which is not reported.
    listenWake = udp::OpenWake();
    if (listenWake == udp::NO_WAKE)
        return 1;
    abandonSends = std::stop_source{};
    threadId = NextListenerNumber();
    grantedReceiveBuffer = 0;
    droppedDatagrams = 0;
    systemDroppedDatagrams = 0;
    try {
        threadHandle = std::thread(&CDiscoveryKolvane::ListenThreadProc, static_cast<CDiscoveryBase*>(this), listenWake,
                                   abandonSends.get_token(), receiveBufferBytes);
    } catch (const std::system_error&) {
        threadId = 0;
        udp::CloseWake(listenWake);
        listenWake = udp::NO_WAKE;
    }
    return 1;
}

void CDiscoveryKolvane::ListenThreadProc(CDiscoveryBase* engine, int wake, std::stop_token abandon,
                                         int receiveBufferBytes)
{
    ListenLoop(*engine, wake, abandon, receiveBufferBytes);
}

bool CDiscoveryKolvane::OpenListener(CDiscoveryBase& engine, int receiveBufferBytes)
{
    const udp::Socket socket = udp::Open();
    engine.listenSocket = socket;
    engine.grantedReceiveBuffer = udp::AskReceiveBuffer(socket, receiveBufferBytes);
    udp::CountSystemDrops(socket);   // where the system cannot, its drops go uncounted
    if (!udp::BindListener(socket, engine.localAddress, LISTEN_PORT)) {
        Notify(engine, ERR_BIND, udp::LastError());   // the reason, for the window to say
        return false;
    }
    if (!udp::EnableBroadcast(socket)) {
        Notify(engine, ERR_SOCKET_OPT, 0);
        return false;
    }
    Notify(engine, SCAN_MSG_BOUND, static_cast<intptr_t>(engine.localAddress));
    return true;
}

void CDiscoveryKolvane::ListenLoop(CDiscoveryBase& engine, int wake, std::stop_token abandon, int receiveBufferBytes)
{
    if (OpenListener(engine, receiveBufferBytes)) {
        // The receiving thread fills the queue; this one empties it, in arrival order. The
        // owner's wake ends the receiver, which closes the queue, which ends this loop.
        ReceiveQueue queue;
        DatagramReceiver receiver(queue, engine.droppedDatagrams, engine.systemDroppedDatagrams);
        if (!queue.Allocate() || !receiver.Allocate() || !receiver.Start(engine.listenSocket, wake)) {
            Notify(engine, ERR_MEMORY, 0);
        } else {
            // Whatever has arrived by the time the window is free goes in one delivery.
            std::vector<EngineEvent> batch;
            batch.reserve(MAX_BATCH);
            std::span<const uint8_t> datagram;
            while (engine.threadId != 0) {
                if (queue.WaitFront(datagram) == ReceiveQueue::Next::Ended) {
                    if (queue.Failed())
                        Notify(engine, ERR_RECV, 0);
                    break;
                }
                if (engine.threadId == 0)
                    break;   // queued datagrams are not delivered after a stop
                batch.clear();
                do {
                    Decode(engine, datagram, batch);
                    queue.PopFront();
                } while (batch.size() < MAX_BATCH && queue.Size() > 0
                         && queue.WaitFront(datagram) == ReceiveQueue::Next::Datagram);
                Deliver(engine, batch, abandon);
            }
            receiver.Join();
        }
    }

    udp::Close(engine.listenSocket.exchange(udp::NO_SOCKET));
    if (engine.stopRequested != 0 && engine.stopWindow && engine.stopWindow->Exists()) {
        engine.stopWindow->Post(engine.stopMessage, 0, 0);
        engine.stopRequested = 0;
    }
}

void CDiscoveryKolvane::Decode(CDiscoveryBase& engine, std::span<const uint8_t> datagram, std::vector<EngineEvent>& out)
{
    const DatagramKind kind = ClassifyDatagram(datagram);
    if (kind == DatagramKind::Dropped)
        return;
    EngineEvent& event = out.emplace_back();
    ClearEvent(event);
    if (kind == DatagramKind::Announcement) {
        event.code = SCAN_MSG_DEVICE;
        ReadAnnouncement(datagram, static_cast<uint8_t>(engine.targetIndex.load() & 0xFF), event.record);
    } else {
        event.code = SCAN_MSG_SET_RESULT;
        ReadSetNetworkReply(datagram, event.record);
    }
}

void CDiscoveryKolvane::Deliver(CDiscoveryBase& engine, const std::vector<EngineEvent>& batch, std::stop_token abandon)
{
    // The window copies the records before Send returns; an abandoned send never reads them.
    if (!engine.notifyWindow || batch.empty())
        return;
    if (batch.size() == 1) {
        engine.notifyWindow->Send(engine.notifyMessage, batch[0].code, reinterpret_cast<intptr_t>(&batch[0].record),
                                  abandon);
        return;
    }
    const EngineBatch carried{batch.size(), batch.data()};
    engine.notifyWindow->Send(engine.notifyMessage, SCAN_MSG_BATCH, reinterpret_cast<intptr_t>(&carried), abandon);
}

int CDiscoveryKolvane::StopListen()
{
    stopRequested = 1;
    sender.Stop();
    if (!threadHandle.joinable())
        return 1;
    EndListenerThread();
    return 1;
}

int CDiscoveryKolvane::CancelChangeRequests() { return sender.CancelChangeRequests(); }

int CDiscoveryKolvane::HoldSending(bool hold) { return sender.Hold(hold); }

int CDiscoveryKolvane::SendProbe()
{
    // Advanced before the probe is queued, so the caller reads the new target at once and
    // it moves on even when the send fails.
    const int32_t index = static_cast<int32_t>(((static_cast<int64_t>(targetIndex.load()) + 1) % 2 + 2) % 2);
    targetIndex = index;
    SendProbeTo(index);
    return 1;
}

int CDiscoveryKolvane::RepeatProbe() { return SendProbeTo(targetIndex.load()); }

int CDiscoveryKolvane::SendProbeTo(int index)
{
    if (index != 0 && index != 1)
        return 0;
    char mac[19];
    ProbeDatagram datagram;
    WriteProbe(datagram, LocalMac8(mac));
    return Queue(OutgoingDatagram::Kind::Probe, datagram, targets[index]);
}

int CDiscoveryKolvane::SetNetwork(const DeviceRecord& device, const DeviceRecord& settings)
{
    char mac[19];
    SetNetworkDatagram datagram;
    WriteSetNetwork(datagram, LocalMac8(mac), localAddress, device, settings);
    // A device heard before the first probe (255) has no target of its own: the limited
    // broadcast reaches it wherever it is on the link.
    const uint32_t destination = device.probeTarget <= 1 ? targets[device.probeTarget] : LIMITED_BROADCAST;
    const int queued = Queue(OutgoingDatagram::Kind::ChangeRequest, datagram, destination,
                             localtext::ReadField(device.mac, sizeof device.mac));
    WipeSecret(datagram.data(), datagram.size());   // it carries the login
    return queued;
}

uint64_t CDiscoveryKolvane::ChangeRequestsLeft(const DeviceRecord& device)
{
    return sender.ChangeRequestsLeft(localtext::ReadField(device.mac, sizeof device.mac));
}

int CDiscoveryKolvane::Queue(OutgoingDatagram::Kind kind, std::span<const uint8_t> datagram, uint32_t destination,
                             std::string_view deviceMac)
{
    OutgoingDatagram outgoing(kind, datagram, localAddress, destination, notifyWindow, notifyMessage, deviceMac);
    const bool queued = sender.Queue(outgoing);
    Forget(outgoing);
    return queued ? 1 : 0;
}

std::string_view CDiscoveryKolvane::LocalMac8(std::span<char, 19> storage) const
{
    const auto* end = std::find(std::begin(localMacText), std::end(localMacText) - 1, u'\0');
    const std::u16string_view mac(localMacText, static_cast<std::size_t>(end - localMacText));
    return {storage.data(), localtext::ToLocal8(mac, storage.data(), storage.size())};
}
