// The program's window with the real engine, inside the private test LAN, against the
// device simulator: the first probe on binding, Scan, every device in the table with the
// right texts, the interface change, and stopping while the listener waits for the window.

#include "QtWindowKit.h"
#include "TableColumns.h"
#include "AdapterInfo.h"
#include "LocalText.h"
#include "Protocol.h"
#include "TestLan.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<LoggedDatagram> Probes(const SimulatorProcess& simulator)
{
    std::vector<LoggedDatagram> probes;
    for (LoggedDatagram& datagram : simulator.Datagrams())
        if (datagram.type == 1)
            probes.push_back(std::move(datagram));
    return probes;
}

// The status line's bind text, without the counts after it.
QString BindPart(const QString& status) { return status.section(QStringLiteral("   \u00b7   "), 0, 0); }

// The MACs of the window's rows.
std::set<QString> Macs(const QtMainWindow& w)
{
    std::set<QString> macs;
    for (int row = 0; row < w.rows(); ++row)
        macs.insert(w.text(row, COL_MAC));
    return macs;
}

// The MACs of `shown` that are not among `heard`.
QStringList NotHeard(const std::set<QString>& shown, const std::set<QString>& heard)
{
    QStringList extra;
    for (const QString& mac : shown)
        if (!heard.count(mac))
            extra << mac;
    return extra;
}

QString Bound(const std::string& ip, int target)
{
    return QStringLiteral("  Bind Server %1 - %2").arg(QString::fromStdString(ip)).arg(target);
}

}   // namespace

class LanTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void bindingProbesOnceThenScanAlternates();
    void everySimulatedDeviceWithItsTexts();
    void interfaceChangeRestartsEngineOnNewAddress();
    void interfaceBoxFollowsLinkAndAddressChanges();
    void stopWithNotificationInFlightAndCloseDuringFlood();
    void tenThousandDevicesAllListedThenInterfaceChangeAndCloseMidDrain();
};

void LanTest::init() { QREQUIRE_TEST_LAN(); }

void LanTest::bindingProbesOnceThenScanAlternates()
{
    SimulatorProcess simulator({"--count", "3"});
    QVERIFY2(simulator.Ready(), simulator.Error().c_str());
    QtMainWindow w;
    QVERIFY(!w.window->IsDlgItemEnabled(IDC_SCAN));

    QTRY_COMPARE(BindPart(w.status()), Bound(TestLan().pcIp, 1));
    QVERIFY(w.window->IsDlgItemEnabled(IDC_SCAN));
    QTRY_COMPARE_WITH_TIMEOUT(w.rows(), 3, 10000);   // the answers to that first probe
    std::vector<LoggedDatagram> probes = Probes(simulator);
    QCOMPARE(probes.size(), std::size_t{1});
    QCOMPARE(probes[0].to, std::string("255.255.255.255"));
    QCOMPARE(probes[0].from, TestLan().pcIp + ":8901");
    QCOMPARE(probes[0].len, std::size_t{52});

    auto* scan = w.item<QPushButton>(IDC_SCAN);
    const std::pair<std::string, int> expected[] = {
        {TestLan().pcBroadcast, 2}, {"255.255.255.255", 1}, {TestLan().pcBroadcast, 2}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        QTest::mouseClick(scan, Qt::LeftButton);
        QCOMPARE(BindPart(w.status()), Bound(TestLan().pcIp, expected[i].second));
        QVERIFY(simulator.WaitForLogLines(i + 2));
        probes = Probes(simulator);
        QCOMPARE(probes.size(), i + 2);
        QCOMPARE(probes.back().to, expected[i].first);
    }
    QCOMPARE(w.boxes, QStringList());
}

void LanTest::everySimulatedDeviceWithItsTexts()
{
    // Mixed kinds, with the texts' edge values; each answered to the probe's sender.
    const std::vector<std::pair<std::string, QStringList>> devices = {
        {"mac=02:56:44:00:01:00,ip=10.9.0.100,kind=0,model=7,type=1,licensed=1,version=3.0.1,http_port=80",
         {"02:56:44:00:01:00", "Server", "Elevator", "1", "Yes", "10.9.0.100", "3.0.1"}},
        {"mac=02:56:44:00:01:01,ip=10.9.0.101,kind=1,model=1,type=512,licensed=0,version=3.0.2",
         {"02:56:44:00:01:01", "1 Door", "Tundra", "512", "No", "10.9.0.101", "3.0.2"}},
        {"mac=02:56:44:00:01:02,ip=10.9.0.102,kind=2,model=2,type=513,licensed=1,version=2.9.9",
         {"02:56:44:00:01:02", "2 Door", "Summit", "N/A", "Yes", "10.9.0.102", "2.9.9"}},
        {"mac=02:56:44:00:01:03,ip=10.9.0.103,kind=4,model=3,type=0,licensed=1,version=1.0.0",
         {"02:56:44:00:01:03", "4 Door", "Meridian", "N/A", "Yes", "10.9.0.103", "1.0.0"}},
        {"mac=02:56:44:00:01:04,ip=10.9.0.104,kind=3,model=5,type=77,licensed=0,version=1.2.3",
         {"02:56:44:00:01:04", "N/A", "Door", "77", "No", "10.9.0.104", "1.2.3"}},
        {"mac=02:56:44:00:01:05,ip=10.9.0.105,kind=1,model=4,type=300,licensed=1,version=10.20.300",
         {"02:56:44:00:01:05", "1 Door", "N/A", "300", "Yes", "10.9.0.105", "10.20.300"}},
    };
    std::vector<std::string> args;
    for (const auto& [spec, texts] : devices)
        args.insert(args.end(), {"--device", spec});
    SimulatorProcess simulator(args);
    QVERIFY2(simulator.Ready(), simulator.Error().c_str());

    QtMainWindow w;
    QTRY_COMPARE_WITH_TIMEOUT(w.rows(), int(devices.size()), 10000);

    const CCheckListCtrl& list = w.rules->deviceList;
    std::map<QString, QStringList> shown;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QCOMPARE(w.text(row, COL_NO), QStringLiteral(" %1").arg(row + 1));
        QCOMPARE(w.text(row, COL_RESULT), QString());
        QCOMPARE(list.GetItemData(row)->probeTarget, 0);   // heard through the first probe
        QStringList texts;
        for (int column = COL_MAC; column <= COL_VERSION; ++column)
            texts << w.text(row, column);
        shown[texts.front()] = texts;
    }
    for (const auto& [spec, texts] : devices) {
        // Shown in column order: MAC, Product, Model, Type, Licensed, Address, Version.
        QCOMPARE(shown[texts.front()], texts);
    }
    QCOMPARE(w.boxes, QStringList());
}

void LanTest::interfaceChangeRestartsEngineOnNewAddress()
{
    SimulatorProcess simulator({"--count", "4"});
    QVERIFY2(simulator.Ready(), simulator.Error().c_str());

    QtMainWindow w;
    auto* interfaceBox = w.item<QComboBox>(IDC_INTERFACE);
    QCOMPARE(interfaceBox->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(w.rows(), 4, 10000);

    const int aux = interfaceBox->findText(QString::fromStdString(TestLan().auxIf), Qt::MatchStartsWith);
    QVERIFY(aux > 0);
    interfaceBox->setCurrentIndex(aux);   // as the user picks it
    QCOMPARE(w.rows(), 0);
    QVERIFY(!w.window->IsDlgItemEnabled(IDC_SCAN));
    QCOMPARE(QString::fromUtf16(w.rules->selectedIp), QString::fromStdString(TestLan().auxIp));

    QTRY_COMPARE(BindPart(w.status()), Bound(TestLan().auxIp, 1));
    // The second link has no gateway, as a cable to an isolated device switch: it works,
    // and the status line says what it is.
    QVERIFY2(w.status().contains(QStringLiteral("this link has no default gateway")), qPrintable(w.status()));
    QVERIFY(w.window->IsDlgItemEnabled(IDC_SCAN));
    QTRY_COMPARE_WITH_TIMEOUT(w.rows(), 4, 10000);
    const std::vector<LoggedDatagram> probes = Probes(simulator);
    QCOMPARE(probes.back().FromIp(), TestLan().auxIp);
    QCOMPARE(w.boxes, QStringList());
}

// Changes this network namespace's links with `ip`, and undoes them when it goes.
class LinkChanges {
public:
    ~LinkChanges()
    {
        for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo)
            Run(*undo);
    }
    bool Make(const std::string& change, const std::string& undo)
    {
        if (!Run(change))
            return false;
        undo_.push_back(undo);
        return true;
    }

private:
    static bool Run(const std::string& command) { return std::system(("ip " + command + " 2>&1").c_str()) == 0; }
    std::vector<std::string> undo_;
};

void LanTest::interfaceBoxFollowsLinkAndAddressChanges()
{
    QtMainWindow w;
    auto* interfaceBox = w.item<QComboBox>(IDC_INTERFACE);
    QCOMPARE(interfaceBox->count(), 2);
    const QString chosen = interfaceBox->currentText();
    QVERIFY(chosen.contains(QString::fromStdString(TestLan().pcIp)));
    QTRY_COMPARE(BindPart(w.status()), Bound(TestLan().pcIp, 1));
    const auto entry = [interfaceBox](const std::string& link, const std::string& ip) {
        return interfaceBox->findText(QString::fromStdString(link + " ( " + ip + " ) ")) >= 0;
    };

    LinkChanges changes;
    const std::string lan = TestLan().pcIf, aux = TestLan().auxIf;
    QVERIFY(changes.Make("addr add 10.9.0.60/24 dev " + lan, "addr del 10.9.0.60/24 dev " + lan));
    QTRY_VERIFY_WITH_TIMEOUT(entry(lan, "10.9.0.60"), 5000);
    QCOMPARE(interfaceBox->count(), 3);

    QVERIFY(changes.Make("link set " + aux + " down", "link set " + aux + " up"));
    QTRY_VERIFY_WITH_TIMEOUT(!entry(aux, TestLan().auxIp), 5000);
    QCOMPARE(interfaceBox->count(), 2);

    QVERIFY(changes.Make("link set " + aux + " up", "link set " + aux + " up"));
    QTRY_VERIFY_WITH_TIMEOUT(entry(aux, TestLan().auxIp), 5000);

    // The chosen address stayed all along: the same engine, still bound.
    QCOMPARE(interfaceBox->currentText(), chosen);
    QCOMPARE(BindPart(w.status()), Bound(TestLan().pcIp, 1));
    QCOMPARE(w.boxes, QStringList());
}

void LanTest::stopWithNotificationInFlightAndCloseDuringFlood()
{
    // Many devices, each answer broadcast: the listener is busy for many seconds. The
    // generated MACs carry the seed (02:56:44:SS:..), so each simulator's devices are its own.
    const auto flood = [](const char* seed) {
        return std::vector<std::string>{"--count", "300", "--answer", "broadcast", "--seed", seed};
    };
    auto before = std::make_unique<SimulatorProcess>(flood("1"));
    QVERIFY2(before->Ready(), before->Error().c_str());

    QtMainWindow w;
    QTRY_VERIFY_WITH_TIMEOUT(w.rows() >= 3, 10000);

    // At the moment the window's thread is about to take the next devices, the listener
    // is waiting for it. Stopping the engine right there must not wait for that
    // notification, which is then never handled. The devices the window already holds
    // (its rows and the events queued for its drain, which it may still show) are all it
    // may ever show: counted by MAC, as the same device answers every probe.
    std::set<QString> heardBeforeStop;
    OnFirstDelivery stopHere(WM_ENGINE_NOTIFY, [&] {
        w.rules->engine->StopListen();
        heardBeforeStop = Macs(w);
        std::lock_guard lock(w.rules->queueLock);
        for (const auto& event : w.rules->eventQueue) {
            const std::string_view mac = localtext::ReadField(event->record.mac, sizeof event->record.mac);
            if (event->code == SCAN_MSG_DEVICE)
                heardBeforeStop.insert(QString::fromUtf8(mac.data(), qsizetype(mac.size())));
        }
        return OnFirstDelivery::Deliver;
    });
    QTest::mouseClick(w.item<QPushButton>(IDC_SCAN), Qt::LeftButton);
    QTRY_VERIFY(stopHere.done());
    QTRY_VERIFY(w.rules->eventQueue.empty());   // the drain takes what was queued, in passes
    QCOMPARE(NotHeard(Macs(w), heardBeforeStop), QStringList());

    // Devices that only answer after the stop: a fresh window on the port the stopped
    // engine let go hears them, the stopped one never does.
    QCOMPARE(before->Stop(), 0);
    SimulatorProcess after(flood("2"));
    QVERIFY2(after.Ready(), after.Error().c_str());
    {
        QtMainWindow fresh;   // its first probe on binding brings them
        QTRY_VERIFY_WITH_TIMEOUT(fresh.rows() >= 3, 10000);
        QVERIFY(!Probes(after).empty());
        for (const QString& mac : Macs(fresh))
            QVERIFY2(mac.startsWith(QStringLiteral("02:56:44:02:")), qPrintable(mac));
        QCoreApplication::processEvents();
        QCOMPARE(NotHeard(Macs(w), heardBeforeStop), QStringList());

        // Closed while that flood is still coming in.
        fresh.window->close();
        fresh.Close();
        QCOMPARE(fresh.boxes, QStringList());   // the boxes of both windows, while it lived
    }
    QCOMPARE(NotHeard(Macs(w), heardBeforeStop), QStringList());
    QCOMPARE(w.boxes, QStringList());
}

void LanTest::tenThousandDevicesAllListedThenInterfaceChangeAndCloseMidDrain()
{
    // Every answer to one probe, all at once: none may be lost on the way to the table.
    SimulatorProcess simulator({"--count", "10000"});
    QVERIFY2(simulator.Ready(), simulator.Error().c_str());
    QtMainWindow w;
    QTRY_COMPARE_WITH_TIMEOUT(w.rows(), 10000, 30000);
    QCOMPARE(w.text(9999, COL_NO), QStringLiteral(" 10000"));

    // Mid-drain: a Scan brings all 10,000 again; the interface changes under it.
    QTest::mouseClick(w.item<QPushButton>(IDC_SCAN), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.rules->eventQueue.empty() || simulator.WaitForLogLines(2), 10000);
    auto* interfaceBox = w.item<QComboBox>(IDC_INTERFACE);
    interfaceBox->setCurrentIndex(interfaceBox->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(w.rows(), 0);

    // And closed while the first probe's 10,000 answers pour in.
    w.Open();
    QTRY_VERIFY_WITH_TIMEOUT(w.rows() > 0, 10000);
    w.Close();
    QCOMPARE(w.boxes, QStringList());
}

QTEST_MAIN(LanTest)
#include "MainWindowLanTest.moc"
