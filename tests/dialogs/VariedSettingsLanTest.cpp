// The Network dialog on 60 simulated devices whose settings all differ, end to end in the
// private test LAN with the real window and engine: renumbering them sends each device
// its own netmask, gateway, DNS, master, HTTPS switch and ports, read byte for byte from
// the simulator's log, and a re-scan shows nothing changed but the addresses; a gateway
// typed once reaches every device, and each keeps its address.

#include "LocalText.h"
#include "QtWindowKit.h"
#include "StringIds.h"
#include "Strings.h"
#include "TableColumns.h"
#include "TestLan.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kDevices = 60;
constexpr int kTimeoutMs = 60000;   // 60 requests leave 300 ms apart

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return std::string(localtext::ReadField(field, N));
}

// A text field of a datagram, up to its NUL.
std::string Field(const std::vector<uint8_t>& datagram, std::size_t offset, std::size_t width)
{
    std::string field(reinterpret_cast<const char*>(datagram.data()) + offset, width);
    return field.substr(0, field.find('\0'));
}

uint16_t Port(const std::vector<uint8_t>& datagram, std::size_t offset)
{
    return static_cast<uint16_t>(datagram[offset] | datagram[offset + 1] << 8);
}

}   // namespace

class TestVariedSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void renumberingKeepsEachDevicesOwnSettings();
    void aGatewayTypedOnceReachesAllAndTheAddressesStay();

private:
    // The rows' records by MAC, as the window has them now.
    std::map<std::string, DeviceRecord> Records() const;
    void CheckAll();
    // Presses Network, hands the dialog to `edit`, then presses Apply and answers the
    // question Yes; waits until every row has its result.
    void Apply(const std::function<void(QtWindow&)>& edit);
    // The change requests the simulator has received since `from`, by target MAC.
    std::map<std::string, std::vector<uint8_t>> Requests(std::size_t from) const;

    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<QtMainWindow> window;
};

void TestVariedSettings::initTestCase()
{
    QREQUIRE_TEST_LAN();
    simulator = std::make_unique<SimulatorProcess>(
        std::vector<std::string>{"--count", std::to_string(kDevices), "--varied", "--login", "installer:pw"});
    QVERIFY2(simulator->Ready(), simulator->Error().c_str());
    window = std::make_unique<QtMainWindow>();
    QTRY_COMPARE_WITH_TIMEOUT(window->rows(), kDevices, 10000);
    window->item<QLineEdit>(IDC_USER_ID)->setText("installer");
    window->item<QLineEdit>(IDC_PASSWORD)->setText("pw");
}

void TestVariedSettings::cleanupTestCase()
{
    window.reset();
    simulator.reset();
}

std::map<std::string, DeviceRecord> TestVariedSettings::Records() const
{
    std::map<std::string, DeviceRecord> records;
    for (int row = 0; row < window->rows(); ++row) {
        const DeviceRecord* record = window->rules->deviceList.GetItemData(row);
        records[Text(record->mac)] = *record;
    }
    return records;
}

void TestVariedSettings::CheckAll()
{
    for (int row = 0; row < window->rows(); ++row)
        window->rules->deviceList.SetItemState(row, STATE_CHECKED, LVIS_STATEIMAGEMASK);
}

void TestVariedSettings::Apply(const std::function<void(QtWindow&)>& edit)
{
    window->questions.clear();
    window->answerYes = true;
    {
        ModalWatcher watcher([&edit](QtWindow& dialog) {
            edit(dialog);
            DlgItemAs<QAbstractButton>(dialog, IDC_NET_APPLY)->click();
        });
        window->item<QAbstractButton>(IDC_NETWORK)->click();
    }
    window->answerYes = false;
    QVERIFY(window->boxes.isEmpty());
    QCOMPARE(window->questions.size(), 1);
    for (int row = 0; row < kDevices; ++row)
        QTRY_COMPARE_WITH_TIMEOUT(window->text(row, COL_RESULT), QStringLiteral("Network setup successful"),
                                  kTimeoutMs);
}

std::map<std::string, std::vector<uint8_t>> TestVariedSettings::Requests(std::size_t from) const
{
    std::map<std::string, std::vector<uint8_t>> requests;
    const std::vector<LoggedDatagram> logged = simulator->Datagrams();
    for (std::size_t k = from; k < logged.size(); ++k)
        if (logged[k].type == 2)
            requests[Field(logged[k].bytes, 32, 20)] = logged[k].bytes;
    return requests;
}

void TestVariedSettings::renumberingKeepsEachDevicesOwnSettings()
{
    CheckAll();
    const std::map<std::string, DeviceRecord> before = Records();
    std::vector<std::string> order;   // the MACs in table order: the addresses count up along it
    for (int row = 0; row < kDevices; ++row)
        order.push_back(Text(window->rules->deviceList.GetItemData(row)->mac));
    const std::size_t logFrom = simulator->Datagrams().size();

    bool httpsPartly = false;
    QString portCue;
    Apply([&](QtWindow& dialog) {
        httpsPartly = dialog.IsDlgButtonPartlyChecked(IDC_NET_HTTPS);
        portCue = ToQString(dialog.GetDlgItemCueText(IDC_NET_HTTP_PORT));
        DlgItemAs<QAbstractButton>(dialog, IDC_NET_SEQUENTIAL)->click();
        DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText("10.9.0.180");
    });
    QVERIFY(httpsPartly);
    QCOMPARE(portCue, ToQString(FormatString(IDS_VARIES, {u"4"})));

    const std::map<std::string, std::vector<uint8_t>> requests = Requests(logFrom);
    QCOMPARE(int(requests.size()), kDevices);
    for (int k = 0; k < kDevices; ++k) {
        const DeviceRecord& own = before.at(order[k]);
        const std::vector<uint8_t>& r = requests.at(order[k]);
        const QByteArray what = QByteArray::fromStdString(order[k]);
        QVERIFY2(r.size() == 318, what);
        QCOMPARE(int(r[92]), 1);
        QCOMPARE(Field(r, 93, 20), "10.9.0." + std::to_string(180 + k));
        QCOMPARE(Field(r, 113, 20), Text(own.netmask));
        QCOMPARE(Field(r, 133, 20), Text(own.gateway));
        QCOMPARE(Field(r, 153, 20), Text(own.dns1));
        QCOMPARE(Field(r, 173, 20), Text(own.dns2));
        QCOMPARE(int(r[193]), int(own.httpsEnabled));
        QCOMPARE(Port(r, 194), own.httpPort);
        QCOMPARE(Port(r, 196), own.httpsPort);
        QCOMPARE(Field(r, 198, 20), Text(own.masterAddress));
    }

    // The probe once every reply is in: the devices announce their new addresses and
    // nothing else new.
    QTRY_VERIFY_WITH_TIMEOUT(Records().at(order.back()).ipAddress == std::string("10.9.0.239"), kTimeoutMs);
    const std::map<std::string, DeviceRecord> after = Records();
    QCOMPARE(after.size(), before.size());
    for (int k = 0; k < kDevices; ++k) {
        DeviceRecord expected = before.at(order[k]);
        DeviceRecord seen = after.at(order[k]);
        QCOMPARE(Text(seen.ipAddress), "10.9.0." + std::to_string(180 + k));
        // Everything but the address as it was (besides the login the change wrote into
        // the record, the last reply and the probe answered).
        std::memcpy(seen.ipAddress, expected.ipAddress, sizeof seen.ipAddress);
        std::memcpy(seen.currentIp, expected.currentIp, sizeof seen.currentIp);
        for (DeviceRecord* r : {&expected, &seen}) {
            std::memset(r->userId, 0, sizeof r->userId);
            std::memset(r->password, 0, sizeof r->password);
            r->changeResult = 0;
            r->probeTarget = 0;   // which of the alternating probes it answered
        }
        QVERIFY2(std::memcmp(&seen, &expected, sizeof seen) == 0, order[k].c_str());
    }
}

void TestVariedSettings::aGatewayTypedOnceReachesAllAndTheAddressesStay()
{
    CheckAll();
    const std::map<std::string, DeviceRecord> before = Records();
    const std::size_t logFrom = simulator->Datagrams().size();
    Apply([](QtWindow& dialog) { DlgItemAs<QLineEdit>(dialog, IDC_NET_GATEWAY)->setText("10.9.0.1"); });

    const std::map<std::string, std::vector<uint8_t>> requests = Requests(logFrom);
    QCOMPARE(int(requests.size()), kDevices);
    for (const auto& [mac, r] : requests) {
        const DeviceRecord& own = before.at(mac);
        QCOMPARE(Field(r, 93, 20), Text(own.ipAddress));
        QCOMPARE(Field(r, 113, 20), Text(own.netmask));
        QCOMPARE(Field(r, 133, 20), std::string("10.9.0.1"));
        QCOMPARE(Field(r, 173, 20), Text(own.dns2));
        QCOMPARE(int(r[193]), int(own.httpsEnabled));
        QCOMPARE(Port(r, 194), own.httpPort);
        QCOMPARE(Port(r, 196), own.httpsPort);
    }
}

QTEST_MAIN(TestVariedSettings)
#include "VariedSettingsLanTest.moc"
