#pragma once
// The engine of the kolvane device family. The listener is two threads: one receives
// datagrams into a queue, the other (threadHandle) decodes them in order and delivers them
// to the window. Probes and change requests leave from a sender thread of their own.

#include "CDiscoveryBase.h"
#include "EngineEvent.h"
#include "DatagramSender.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

class CDiscoveryKolvane : public CDiscoveryBase {
public:
    CDiscoveryKolvane() = default;

    // Address, netmask and MAC text of the chosen interface, UTF-16, at most 32 characters.
    void Configure(std::u16string_view ipText, std::u16string_view maskText, std::u16string_view macText);

    int StartListen() override;
    int SendProbe() override;
    int RepeatProbe() override;
    int SetNetwork(const DeviceRecord& device, const DeviceRecord& settings) override;
    int StopListen() override;
    int CancelChangeRequests() override;
    int HoldSending(bool hold) override;
    uint64_t ChangeRequestsLeft(const DeviceRecord& device) override;

    // Queues one probe to targets[index]; 1 queued, 0 not.
    int SendProbeTo(int index);

    int ReservedOp4(const DeviceRecord&) override { return 1; }
    int ReservedOp5(const DeviceRecord&) override { return 1; }
    int ReservedOp6(const DeviceRecord&) override { return 1; }
    int ReservedOp7(const DeviceRecord&) override { return 1; }
    int ReservedOp8(const DeviceRecord&) override { return 1; }
    int ReservedOp9(const DeviceRecord&) override { return 1; }
    int ReservedOp10(const DeviceRecord&) override { return 0; }
    int ReservedOp11(const DeviceRecord&) override { return 0; }
    int ReservedOp12(const DeviceRecord&) override { return 0; }
    int ReservedOp13(const DeviceRecord&) override { return 0; }
    int ReservedOp14(const DeviceRecord&) override { return 0; }
    int ReservedOp15(const DeviceRecord&) override { return 0; }
    int ReservedOp17(const DeviceRecord&) override { return 0; }
    int ReservedOp18(const DeviceRecord&) override { return 0; }
    int ReservedOp19(const DeviceRecord&) override { return 0; }

private:
    // The listener thread. It is handed the engine as its base, and uses nothing but the
    // base's members, because the base destructor may still be waiting for it after this
    // class's part of the object is gone. Its receiving thread and queue are its own.
    static void ListenThreadProc(CDiscoveryBase* engine, int wake, std::stop_token abandon, int receiveBufferBytes);
    static void ListenLoop(CDiscoveryBase& engine, int wake, std::stop_token abandon, int receiveBufferBytes);
    static bool OpenListener(CDiscoveryBase& engine, int receiveBufferBytes);
    // An announcement or change reply as the window takes it; anything else adds nothing.
    static void Decode(CDiscoveryBase& engine, std::span<const uint8_t> datagram, std::vector<EngineEvent>& out);
    // One event as its own code, several as one SCAN_MSG_BATCH.
    static void Deliver(CDiscoveryBase& engine, const std::vector<EngineEvent>& batch, std::stop_token abandon);

    // Hands a datagram built now to the sender; 1 queued, 0 not.
    int Queue(OutgoingDatagram::Kind kind, std::span<const uint8_t> datagram, uint32_t destination,
              std::string_view deviceMac = {});
    // localMacText as 8-bit text cut to what a MAC field takes, kept in `storage`.
    std::string_view LocalMac8(std::span<char, 19> storage) const;

    DatagramSender sender;
};
