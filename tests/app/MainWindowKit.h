#pragma once
// What the main window's tests share: the window's rules on the recording layer, on fake
// engines and made-up adapters, and announcements to feed it. Nothing touches a network.

#include "CVantrelDlg.h"
#include "DeviceRecord.h"
#include "FakeEngine.h"
#include "FakeWindowLayer.h"
#include "LocalText.h"
#include "Protocol.h"
#include "Resource.h"
#include "SampleDevice.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Two made-up adapters with a gateway each: two entries in the interface box.
inline std::vector<AdapterInfo> TwoAdapters()
{
    AdapterInfo first;
    first.index = 2;
    first.name = first.description = "eth0";
    const uint8_t mac0[6] = {0x02, 0x56, 0x54, 0x00, 0x00, 0x01};
    std::copy(std::begin(mac0), std::end(mac0), first.hardwareAddress);
    first.addresses = {{"192.168.0.10", "255.255.255.0"}};
    first.firstGateway = "192.168.0.1";

    AdapterInfo second = first;
    second.index = 3;
    second.name = second.description = "eth1";
    second.hardwareAddress[5] = 0x02;
    second.addresses = {{"10.20.30.40", "255.255.0.0"}};
    second.firstGateway = "10.20.0.1";
    return {first, second};
}

// The main window opened as the program opens it, each engine it makes a FakeEngine.
struct MainWindowUnderTest {
    explicit MainWindowUnderTest(std::vector<AdapterInfo> adapterList = TwoAdapters(), std::string stateFile = "")
        : adapters(std::move(adapterList)), dialog(std::make_unique<CVantrelDlg>(system))
    {
        dialog->adapterSource = [this] { return std::optional(adapters); };
        dialog->userStateFile = stateFile;   // none unless a test gives one
        dialog->session.settings.changeLogFile.clear();
        dialog->userSettingsFile.clear();
        // No watch of the system's own links: a test changes `adapters` and calls this.
        dialog->interfaceWatchFactory = [this](std::function<void()> changed) {
            interfacesChanged = std::move(changed);
            return std::unique_ptr<InterfaceWatch>();
        };
        dialog->session.engineFactory = [this](std::u16string_view ip, std::u16string_view mask,
                                               std::u16string_view mac) {
            auto engine = std::make_unique<FakeEngine>(log, &dialog->deviceList, &system);
            engine->Configure(ip, mask, mac);
            log.ip = ip;
            log.mask = mask;
            log.mac = mac;
            return engine;
        };
        window = &system.Open(*dialog, IDD_MAIN);
    }
    ~MainWindowUnderTest() { Destroy(); }

    // The window goes, as when the program ends; the rules object stays.
    void Destroy()
    {
        if (window)
            system.Destroy(*std::exchange(window, nullptr));
    }

    CNotifyWindow& channel() const { return *log.current->notifyWindow; }

    // The listener's way: a record sent while the listener waits, then the drain.
    void Announce(const DeviceRecord& record, uint32_t code = SCAN_MSG_DEVICE) const
    {
        channel().Send(WM_ENGINE_NOTIFY, code, reinterpret_cast<intptr_t>(&record), {});
        window->Pump();
    }

    CCheckListCtrl& list() const { return dialog->deviceList; }

    std::vector<AdapterInfo> adapters;         // what the system reports now
    std::function<void()> interfacesChanged;   // the watch's call, from any thread
    FakeWindowSystem system;
    EngineLog log;
    std::unique_ptr<CVantrelDlg> dialog;
    FakeWindow* window = nullptr;
};

// An announcement as the listener decodes it.
inline DeviceRecord Device(const char* mac, const char* ip = "10.9.0.50")
{
    return SampleDevice(mac)
        .Address(ip)
        .Version("2.4.1")
        .Netmask("255.255.255.0")
        .Gateway("10.9.0.254")
        .Ports(80, 443)
        .Product(2, 5, 17)
        .Licensed(1)
        .Mode(1)
        .ProbeTarget(0);
}

// A change reply as the listener decodes it.
inline DeviceRecord Reply(const char* mac, int32_t changeResult)
{
    DeviceRecord record;
    ClearRecord(record);
    localtext::WriteField(record.mac, sizeof record.mac, mac);
    localtext::WriteField(record.currentIp, sizeof record.currentIp, "10.9.0.77");
    record.changeResult = changeResult;
    return record;
}
