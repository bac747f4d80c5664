#pragma once
// What both front ends open: the engine on the chosen interface, made by the one factory
// and aimed at the front end's notice target, the device model of every device heard,
// and the one change run with the reply timeout and the change log, wired once. The
// front end carries the engine's notices in (from its own thread) and shows the model and
// the run's outcomes; it wires no engine, keeps no table and matches no reply itself.

#include "CDiscoveryBase.h"
#include "ChangePlan.h"
#include "ChangeLogReader.h"
#include "ChangeRun.h"
#include "DeviceModel.h"
#include "DeviceRecord.h"
#include "NotifyWindow.h"
#include "ProgramSettings.h"
#include "Secrets.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings a session runs with: the settings file's, which each front end has read at
// its start, and where the change log goes.
struct SessionSettings : ProgramSettings {
    std::string changeLogFile;   // the record of the change requests; empty: none
};

class Session {
public:
    // Makes the engine for an interface's address, netmask and MAC texts, not yet listening.
    using EngineFactory = std::function<std::unique_ptr<CDiscoveryBase>(
        std::u16string_view ip, std::u16string_view mask, std::u16string_view mac)>;

    Session();
    ~Session();   // a change in flight is interrupted, then the engine stopped
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionSettings settings;
    EngineFactory engineFactory;   // empty: MakeEngine

    // Reads `settings` from the settings file `file` (the one the front end chose); a
    // value out of its range is noted and its default used. Returns the notes, one for each
    // entry that was not well (the language's too). The change log's place is not a
    // setting of the file.
    std::vector<std::string> ReadSettings(const std::string& file);

    // Stops the engine there is (interrupting a change in flight) and starts a new one
    // on the interface's texts, its notifications and stop notice to `notify`.
    CDiscoveryBase& StartEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac,
                                CNotifyWindow& notify);
    // The same, the session keeping `notify` (a channel opened for this engine) until the
    // engine has stopped: what the engine still had on its way goes with it.
    CDiscoveryBase& StartEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac,
                                std::unique_ptr<CNotifyWindow> notify);
    // The channel the running engine's notices come through, when the session keeps it.
    CNotifyWindow* Notices() const { return notices_.get(); }
    // Interrupts a change in flight, then stops and deletes the engine; returns at once
    // when there is none.
    void StopEngine();
    CDiscoveryBase* Engine() const { return engine_.get(); }

    // Every device heard on the running engine's interface, in discovery order, with the
    // cap of the settings; the front ends show it, neither keeps a table of its own.
    DeviceModel& Devices() { return devices_; }
    const DeviceModel& Devices() const { return devices_; }

    // Each device's last change in the change log, by MAC; none without a log.
    LastChanges LoggedChanges() const;

    // The change run; its outcomes go to the listener set on it.
    ChangeRun& Change() { return change_; }
    const ChangeRun& Change() const { return change_; }

    // Sends `plan` (rows[k] the front end's key of plan[k]) from the running engine, with
    // the settings as they are now; false, and nothing sent, when there is no engine.
    bool SendPlan(const ChangePlan& plan, const std::vector<int>& rows);

    // The engine's notices about a change: SCAN_MSG_SENT (with its lParam) and each
    // SCAN_MSG_SET_RESULT record; other codes are not the run's.
    void OnNotice(uint32_t code, intptr_t data, const DeviceRecord* record = nullptr);

    // The typed login into the records of the devices a change goes to (the checked ones
    // the filter lets through); false when there are none.
    bool GiveLoginToChecked(const Login& login);
    // The devices the last change did not get through to that the model still holds (a
    // row number given to another device since, by Clear or a new interface, is left out).
    std::vector<int> RowsToRetry() const;
    // The devices a change would go to now (the checked ones the filter lets through) when
    // every one of them is among RowsToRetry, so that the last change can go to them again
    // instead of a new one; empty when none is checked or any is not among them.
    std::vector<int> CheckedRowsToRetry() const;

    // While the devices' records carry a login copied in for a change, the process writes
    // no dump; once nothing waits to be sent (the engine keeps its own copies), the
    // records' copies are wiped and the hold ends. Emptying the devices ends it too.
    void HoldLogin();
    void ForgetLoginWhenSent();
    void DropLoginHold() { loginHeld_.reset(); }

    // The user's Stop; and the end of the run for every other reason (the program or
    // window ends, the interface goes, the table is emptied).
    void StopChange() { change_.Stop(engine_.get()); }
    void InterruptChange();

private:
    CDiscoveryBase& Start(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac,
                          CNotifyWindow& notify);

    std::unique_ptr<CNotifyWindow> notices_;   // outlives the engine that notifies it
    std::unique_ptr<CDiscoveryBase> engine_;
    std::u16string interfaceAddress_;   // the running engine's
    DeviceModel devices_;
    ChangeRun change_;
    std::optional<SecretHeld> loginHeld_;
};
