#include "Session.h"

#include "ColumnTable.h"
#include "EngineFactory.h"
#include "LocalText.h"
#include "Protocol.h"
#include "Settings.h"

#include <algorithm>
#include <utility>

Session::Session()
    : devices_(FillRecordCells, settings.maxDevices), change_(settings.replyTimeout, settings.changeLogFile)
{
}

Session::~Session() { StopEngine(); }

std::vector<std::string> Session::ReadSettings(const std::string& file)
{
    static_cast<ProgramSettings&>(settings) = ReadProgramSettings(file);
    devices_.SetMaxDevices(settings.maxDevices);
    return std::exchange(settings.notes, {});
}

CDiscoveryBase& Session::StartEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac,
                                     CNotifyWindow& notify)
{
    StopEngine();
    return Start(ip, mask, mac, notify);
}

CDiscoveryBase& Session::StartEngine(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac,
                                     std::unique_ptr<CNotifyWindow> notify)
{
    StopEngine();
    notices_ = std::move(notify);
    return Start(ip, mask, mac, *notices_);
}

CDiscoveryBase& Session::Start(std::u16string_view ip, std::u16string_view mask, std::u16string_view mac,
                               CNotifyWindow& notify)
{
    engine_ = engineFactory ? engineFactory(ip, mask, mac) : MakeEngine(ip, mask, mac);
    interfaceAddress_ = ip;
    engine_->notifyWindow = &notify;
    engine_->notifyMessage = WM_ENGINE_NOTIFY;
    engine_->stopWindow = &notify;
    engine_->stopMessage = WM_ENGINE_STOPPED;
    engine_->StartListen();
    return *engine_;
}

void Session::InterruptChange()
{
    if (!change_.Settled())
        change_.Interrupt(engine_.get());
}

void Session::StopEngine()
{
    if (!engine_)
        return;
    InterruptChange();
    engine_->StopListen();
    engine_.reset();
    notices_.reset();
}

bool Session::SendPlan(const ChangePlan& plan, const std::vector<int>& rows)
{
    if (!engine_)
        return false;
    change_.SetReplyTimeout(settings.replyTimeout);
    change_.SetLogFile(settings.changeLogFile);
    change_.Start(*engine_, plan, rows, interfaceAddress_);
    return true;
}

void Session::OnNotice(uint32_t code, intptr_t data, const DeviceRecord* record)
{
    if (code == SCAN_MSG_SENT)
        change_.Sent(data);
    else if (code == SCAN_MSG_SET_RESULT && record && engine_)
        change_.Reply(*engine_, *record);
}

void Session::HoldLogin()
{
    if (!loginHeld_)
        loginHeld_.emplace();
}

void Session::ForgetLoginWhenSent()
{
    if (change_.Sending())
        return;
    for (int device = 0; device < devices_.Count(); ++device)
        WipeLogin(devices_.Record(device));
    loginHeld_.reset();
}

bool Session::GiveLoginToChecked(const Login& login)
{
    const std::vector<int> checked = devices_.CheckedShownDevices();
    for (int device : checked) {
        DeviceRecord& record = devices_.Record(device);
        localtext::WriteField(record.userId, sizeof record.userId, login.user);
        localtext::WriteField(record.password, sizeof record.password, login.password);
    }
    return !checked.empty();
}

std::vector<int> Session::RowsToRetry() const
{
    std::vector<int> rows;
    for (int device : change_.Unfinished()) {
        const ChangeRequest* planned = change_.Planned(device);
        if (planned && device < devices_.Count() && devices_.Find(MacOf(planned->device)) == device)
            rows.push_back(device);
    }
    return rows;
}

std::vector<int> Session::CheckedRowsToRetry() const
{
    std::vector<int> checked = devices_.CheckedShownDevices();   // in the shown order
    std::sort(checked.begin(), checked.end());
    const std::vector<int> unfinished = RowsToRetry();   // in device order
    if (!std::includes(unfinished.begin(), unfinished.end(), checked.begin(), checked.end()))
        checked.clear();
    return checked;
}

LastChanges Session::LoggedChanges() const { return LastChangesOf(settings.changeLogFile); }
