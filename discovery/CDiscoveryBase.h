#pragma once
// The engine interface: all of an engine's state, and twenty virtual operations of
// which an engine implements the ones its device family offers, and its sending queue's.

#include "DeviceRecord.h"
#include "NotifyWindow.h"

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <thread>

class CDiscoveryBase {
public:
    CDiscoveryBase();
    virtual ~CDiscoveryBase();   // 1

    CDiscoveryBase(const CDiscoveryBase&) = delete;
    CDiscoveryBase& operator=(const CDiscoveryBase&) = delete;

    virtual int StartListen() = 0;   // 2
    virtual int SendProbe() = 0;     // 3
    // 4 to 15 and 17 to 19: operations that other device families provide.
    virtual int ReservedOp4(const DeviceRecord& device) = 0;                                // 4
    virtual int ReservedOp5(const DeviceRecord& device) = 0;                                // 5
    virtual int ReservedOp6(const DeviceRecord& device) = 0;                                // 6
    virtual int ReservedOp7(const DeviceRecord& device) = 0;                                // 7
    virtual int ReservedOp8(const DeviceRecord& device) = 0;                                // 8
    virtual int ReservedOp9(const DeviceRecord& device) = 0;                                // 9
    virtual int ReservedOp10(const DeviceRecord& device) = 0;                               // 10
    virtual int ReservedOp11(const DeviceRecord& device) = 0;                               // 11
    virtual int ReservedOp12(const DeviceRecord& device) = 0;                               // 12
    virtual int ReservedOp13(const DeviceRecord& device) = 0;                               // 13
    virtual int ReservedOp14(const DeviceRecord& device) = 0;                               // 14
    virtual int ReservedOp15(const DeviceRecord& device) = 0;                               // 15
    virtual int SetNetwork(const DeviceRecord& device, const DeviceRecord& settings) = 0;   // 16
    virtual int ReservedOp17(const DeviceRecord& device) = 0;                               // 17
    virtual int ReservedOp18(const DeviceRecord& device) = 0;                               // 18
    virtual int ReservedOp19(const DeviceRecord& device) = 0;                               // 19
    virtual int StopListen() = 0;                                                           // 20

    // Sends are queued and leave one by one; this removes the change requests still
    // waiting (not one being sent) and returns how many. Probes stay queued.
    virtual int CancelChangeRequests() { return 0; }

    // While held (a question to the user is open), no more datagrams leave; one being
    // sent still goes. Returns how many change requests are queued: while held, they are
    // what CancelChangeRequests would remove. StopListen ends a hold.
    virtual int HoldSending(bool hold)
    {
        (void)hold;
        return 0;
    }

    // The last probe once more, to the same target; targetIndex stays as it is. 0 when no
    // probe went out before.
    virtual int RepeatProbe() { return 0; }

    // How many change requests to `device` (by its MAC text) have gone out so far, each
    // counted just before its send: a reply that overtakes the window's notice can be told
    // from one that came before the request was out.
    virtual uint64_t ChangeRequestsLeft(const DeviceRecord& device)
    {
        (void)device;
        return 0;
    }

    // State. The owner assigns the notification targets before StartListen and reads
    // localAddress and targetIndex at any time; the words the listener thread shares
    // with the owner are atomic.
    static constexpr int NO_SOCKET = -1;
    std::atomic<int> listenSocket{NO_SOCKET};
    std::thread threadHandle;            // joinable from creation until closed
    std::atomic<uint32_t> threadId{0};   // run flag of the listener loop
    std::atomic<int32_t> targetIndex{0};
    uint32_t targets[2] = {0, 0};   // network byte order
    uint32_t localAddress = 0;      // network byte order
    CNotifyWindow* notifyWindow = nullptr;
    uint32_t notifyMessage = 0;
    CNotifyWindow* stopWindow = nullptr;
    uint32_t stopMessage = 16;   // WM_CLOSE
    std::atomic<int32_t> stopRequested{0};
    char16_t localMacText[33] = {};

    // The kernel receive queue the listener asks for, read when StartListen starts it: a
    // large site answers one probe with thousands of announcements at once.
    int receiveBufferBytes = 4194304;
    // The queue the kernel granted to the current listener, as it reports it (twice what
    // it set aside); the datagrams the listener dropped because its own queue was full; and
    // those the system dropped before the listener could take them, as far as the system
    // tells (0 where it keeps no count). The counts are of the current listener, and are
    // up to date whenever a delivery reaches the window; front ends show them.
    std::atomic<int> grantedReceiveBuffer{0};
    std::atomic<uint64_t> droppedDatagrams{0};
    std::atomic<uint64_t> systemDroppedDatagrams{0};

protected:
    // Stopped when the owner stops or destroys the engine, so that a device notification
    // in flight gives up instead of waiting for a window thread that is waiting for us.
    // A new listener gets a new one.
    std::stop_source abandonSends;

    // Wakes the listener's receiving thread when it is to stop, which in turn ends the
    // delivering one. Made before the listener starts and closed after it has ended, both
    // on the owner's thread, so the listener's socket is never closed under its feet.
    int listenWake = -1;

    // Steps shared by StopListen and the destructor: wake the listener, clear the run
    // flag, give up a notification in flight, wait for the thread and close its handle.
    // The listener touches only this class's members, so this is safe to run from the
    // base destructor after the derived part is gone.
    void EndListenerThread();
};
