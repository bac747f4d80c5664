// NotifyAddrChange, overlapped, waited for on a thread beside an event for the stop.

#include "InterfaceWatch.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <thread>

namespace {

class AddrChangeWatch final : public InterfaceWatch {
public:
    AddrChangeWatch(HANDLE changedEvent, HANDLE stopEvent, std::function<void()> changed)
        : changedEvent_(changedEvent), stopEvent_(stopEvent),
          thread_([this, changed = std::move(changed)] { Run(changed); })
    {
    }
    ~AddrChangeWatch() override
    {
        SetEvent(stopEvent_);
        thread_.join();
        CloseHandle(changedEvent_);
        CloseHandle(stopEvent_);
    }

private:
    void Run(const std::function<void()>& changed)
    {
        while (true) {
            OVERLAPPED overlapped{};
            overlapped.hEvent = changedEvent_;
            HANDLE handle = nullptr;
            const DWORD armed = NotifyAddrChange(&handle, &overlapped);
            if (armed != ERROR_IO_PENDING && armed != NO_ERROR)
                return;   // no notices on this system
            const HANDLE events[2] = {stopEvent_, changedEvent_};
            // The stop event comes first because the lowest signalled index wins, so a stop beats
            // a change that arrives with it.
            const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
            if (woken != WAIT_OBJECT_0 + 1) {
                // The pending request still refers to `overlapped`, which goes out of scope on
                // return.
                CancelIPChangeNotify(&overlapped);
                return;
            }
            // The address table changes in steps; let them settle before reporting.
            if (WaitForSingleObject(stopEvent_, 150) == WAIT_OBJECT_0)
                return;
            changed();
        }
    }

    HANDLE changedEvent_;
    HANDLE stopEvent_;
    // Declared last so that both handles are set before the thread starts using them.
    std::thread thread_;
};

}   // namespace

std::unique_ptr<InterfaceWatch> InterfaceWatch::Start(std::function<void()> changed)
{
    // Auto-reset: the wait that sees a change also clears it for the next round.
    HANDLE changedEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Manual-reset: once set it stays set, so either of the thread's waits will notice the stop.
    HANDLE stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!changedEvent || !stopEvent) {
        if (changedEvent)
            CloseHandle(changedEvent);
        if (stopEvent)
            CloseHandle(stopEvent);
        return nullptr;
    }
    return std::make_unique<AddrChangeWatch>(changedEvent, stopEvent, std::move(changed));
}
