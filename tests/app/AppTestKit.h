#pragma once
// What the main window's tests share: an engine that records what the window asks of it
// and never touches a network, made-up adapters, and announcements to feed the window.

#include "CDiscoveryKolvane.h"
#include "CVantrelDlg.h"
#include "DeviceRecord.h"
#include "LocalText.h"
#include "MessageBoxSeam.h"
#include "NotifyWindow.h"
#include "Protocol.h"

#include "WindowMessageEvent.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Everything the window did to its engines.
struct EngineLog {
    int created = 0;
    int started = 0;
    int probes = 0;
    int stopped = 0;
    int destroyed = 0;
    int rowsAtStop = -1;             // table rows when the last engine was stopped
    std::u16string ip, mask, mac;    // the last engine's configuration
    CDiscoveryBase* current = nullptr;
};

// Probes only move targetIndex as the real engine does; nothing is sent.
class FakeEngine : public CDiscoveryKolvane {
public:
    FakeEngine(EngineLog& log, const CVantrelDlg& window) : log_(log), window_(window)
    {
        ++log_.created;
        log_.current = this;
    }
    ~FakeEngine() override
    {
        ++log_.destroyed;
        if (log_.current == this)
            log_.current = nullptr;
    }
    int StartListen() override { ++log_.started; return 1; }
    int SendProbe() override
    {
        targetIndex = (targetIndex + 1) % 2;
        ++log_.probes;
        return 1;
    }
    int SetNetwork(const DeviceRecord&, const DeviceRecord&) override { return 1; }
    int StopListen() override;

private:
    EngineLog& log_;
    const CVantrelDlg& window_;
};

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

// A window on fake engines and made-up adapters, whose message boxes and links are
// recorded instead of shown.
struct WindowUnderTest {
    explicit WindowUnderTest(std::vector<AdapterInfo> adapters = TwoAdapters())
    {
        window = std::make_unique<CVantrelDlg>();
        window->adapterSource = [adapters] { return std::optional(adapters); };
        window->engineFactory = [this](std::u16string_view ip, std::u16string_view mask, std::u16string_view mac) {
            auto engine = std::make_unique<FakeEngine>(log, *window);
            engine->Configure(ip, mask, mac);
            log.ip = ip;
            log.mask = mask;
            log.mac = mac;
            return engine;
        };
        window->openUrl = [this](const QUrl& url) { links.push_back(url); };
        window->show();
    }

    CNotifyWindow& channel() const { return *log.current->notifyWindow; }

    // The listener's way: a record sent while the listener waits, then the drain.
    void Announce(const DeviceRecord& record, uint32_t code = SCAN_MSG_DEVICE) const
    {
        channel().Send(WM_ENGINE_NOTIFY, code, reinterpret_cast<intptr_t>(&record), {});
        QCoreApplication::sendPostedEvents();
    }

    EngineLog log;
    std::vector<std::pair<QString, QString>> boxes;
    ScopedMessageBoxSink boxSink{
        [this](QWidget*, const QString& text, const QString& caption) { boxes.emplace_back(text, caption); }};
    std::vector<QUrl> links;
    std::unique_ptr<CVantrelDlg> window;
};

// Runs an action on the window's thread at the moment the first window message of one
// number is about to be handled, whichever object it goes to; then lets it through, or
// drops it unhandled if the action says so.
class OnFirstDelivery : public QObject {
public:
    enum Then { Deliver, Drop };
    OnFirstDelivery(uint32_t message, std::function<Then()> action) : message_(message), action_(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool done() const { return !action_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (action_ && e->type() == WindowMessageEvent::EventType()
            && static_cast<WindowMessageEvent*>(e)->message() == message_)
            return std::exchange(action_, nullptr)() == Drop;
        return false;
    }

private:
    uint32_t message_;
    std::function<Then()> action_;
};

// An announcement as the listener decodes it.
inline DeviceRecord Device(const char* mac, const char* ip = "10.9.0.50")
{
    DeviceRecord record;
    ClearRecord(record);
    localtext::WriteField(record.mac, sizeof record.mac, mac);
    localtext::WriteField(record.currentIp, sizeof record.currentIp, ip);
    localtext::WriteField(record.ipAddress, sizeof record.ipAddress, ip);
    localtext::WriteField(record.version, sizeof record.version, "2.4.1");
    localtext::WriteField(record.netmask, sizeof record.netmask, "255.255.255.0");
    localtext::WriteField(record.gateway, sizeof record.gateway, "10.9.0.254");
    record.httpPort = 80;
    record.httpsPort = 443;
    record.productKind = 2;
    record.model = 5;
    record.typeNumber = 17;
    record.licensed = 1;
    record.addressMode = 1;
    record.probeTarget = 0;
    return record;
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
