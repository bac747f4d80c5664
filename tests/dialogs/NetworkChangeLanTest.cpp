// The Network command end to end in the private test LAN: the real window and engine on
// lan0, three simulated devices, and what reaches them and comes back.

#include "CDialogSetNetwork.h"
#include "DeviceWire.h"
#include "LocalText.h"
#include "QtWindowKit.h"
#include "StringIds.h"
#include "Strings.h"
#include "TableColumns.h"
#include "TestLan.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// Drives the application window's controls, then checks two sides: the Result column of its device
// table and the raw datagrams a simulator logged. One simulator and one window are built in
// initTestCase and shared by the tests, so checked rows, Result texts and logged requests carry
// over from one test to the next. Qt Test runs the slots in declaration order, and several
// expectations rest on it. A typical test checks rows, types a login, presses Network with a
// handler that fills in and closes the dialog, then waits for results or for a later datagram that
// proves nothing else is coming.
const char* const kMacs[] = {"02:00:5e:10:00:01", "02:00:5e:10:00:02", "02:00:5e:10:00:03"};
const char* const kAddresses[] = {"10.9.0.21", "10.9.0.22", "10.9.0.23"};
// An upper bound only: the QTRY macros keep the event loop running and go on as soon as the
// condition holds, so a long limit costs time only when a test fails.
constexpr int kTimeoutMs = 10000;

template <std::size_t N>
QByteArray Text(const char (&field)[N])
{
    const std::string_view text = localtext::ReadField(field, N);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// A text field of a datagram, up to its NUL.
QByteArray Field(const QByteArray& datagram, int offset, int width)
{
    const QByteArray field = datagram.mid(offset, width);
    const qsizetype nul = field.indexOf('\0');
    return nul < 0 ? field : field.left(nul);
}

// A change reply as a device sends it: header, MAC at 12, address at 52, result at 92.
QByteArray ChangeReply(const char* mac, const char* address, uint8_t result)
{
    QByteArray reply(93, '\0');
    reply.replace(0, 7, "kolvane");
    reply[7] = 1;
    reply[9] = 18;
    reply.replace(12, qsizetype(std::strlen(mac)), mac);
    reply.replace(52, qsizetype(std::strlen(address)), address);
    reply[92] = char(result);
    return reply;
}

bool SendToListener(const QByteArray& datagram)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(8911);
    ::inet_pton(AF_INET, TestLan().pcIp.c_str(), &to.sin_addr);
    const ssize_t sent = ::sendto(fd, datagram.constData(), size_t(datagram.size()), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
    return sent == datagram.size();
}

}   // namespace

class TestNetworkEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // Has to stay the first test that sends a change: it expects exactly two logged requests in
    // total, where the later tests compare against a count taken beforehand.
    void sequentialChangeReachesCheckedDevices();
    void wrongPasswordFails();
    void replyFromUncheckedDeviceChangesNothing();
    void cancelSendsNothing();
    void stopSendsNoMore();

private:
    int RowOf(const char* mac) const;
    void CheckRows(const QList<int>& rows);
    void TypeLogin(const QString& user, const QString& password);
    // Presses Network and hands the dialog to `handle`, which must close it.
    void PressNetwork(const std::function<void(QtWindow&)>& handle);
    QString Result(int row) const { return window->text(row, COL_RESULT); }
    // The datagrams of `type` that the simulator has received so far, in order.
    QList<QByteArray> Received(int type) const;

    // Declared before the window, so implicit destruction also takes the window down first, the
    // order cleanupTestCase uses.
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<QtMainWindow> window;
};

void TestNetworkEndToEnd::initTestCase()
{
    QREQUIRE_TEST_LAN();
    std::vector<std::string> args = {"--login", "installer:s3cret%"};
    for (int i = 0; i < 3; ++i) {
        args.push_back("--device");
        args.push_back(std::string("mac=") + kMacs[i] + ",ip=" + kAddresses[i]
                       + ",mode=1,mask=255.255.255.0,gw=10.9.0.254");
    }
    simulator = std::make_unique<SimulatorProcess>(args);
    QVERIFY2(simulator->Ready(), simulator->Error().c_str());

    window = std::make_unique<QtMainWindow>();
    QTRY_COMPARE_WITH_TIMEOUT(window->rows(), 3, kTimeoutMs);
    for (const char* mac : kMacs)
        QVERIFY2(RowOf(mac) >= 0, mac);
}

void TestNetworkEndToEnd::cleanupTestCase()
{
    window.reset();
    simulator.reset();
}

int TestNetworkEndToEnd::RowOf(const char* mac) const
{
    for (int i = 0; i < window->rules->deviceList.GetItemCount(); ++i) {
        const DeviceRecord* record = window->rules->deviceList.GetItemData(i);
        if (record && Text(record->mac) == mac)
            return i;
    }
    return -1;
}

void TestNetworkEndToEnd::CheckRows(const QList<int>& rows)
{
    for (int i = 0; i < window->rules->deviceList.GetItemCount(); ++i)
        window->rules->deviceList.SetItemState(i, rows.contains(i) ? STATE_CHECKED : STATE_UNCHECKED,
                                               LVIS_STATEIMAGEMASK);
}

void TestNetworkEndToEnd::TypeLogin(const QString& user, const QString& password)
{
    window->item<QLineEdit>(IDC_USER_ID)->setText(user);
    window->item<QLineEdit>(IDC_PASSWORD)->setText(password);
}

void TestNetworkEndToEnd::PressNetwork(const std::function<void(QtWindow&)>& handle)
{
    ModalWatcher watcher([&handle](QtWindow& modal) {
        if (modal.windowTitle() == QLatin1String("Network"))
            handle(modal);
        else
            modal.close();
    });
    window->item<QAbstractButton>(IDC_NETWORK)->click();
}

QList<QByteArray> TestNetworkEndToEnd::Received(int type) const
{
    QList<QByteArray> datagrams;
    for (const LoggedDatagram& logged : simulator->Datagrams()) {
        if (logged.type == type)
            datagrams << QByteArray(reinterpret_cast<const char*>(logged.bytes.data()), qsizetype(logged.bytes.size()));
    }
    return datagrams;
}

void TestNetworkEndToEnd::sequentialChangeReachesCheckedDevices()
{
    // The first two rows in table order, whichever devices they are.
    CheckRows({0, 1});
    const DeviceRecord first = *window->rules->deviceList.GetItemData(0);
    const DeviceRecord second = *window->rules->deviceList.GetItemData(1);
    TypeLogin("installer", "s3cret%");

    QString prefilledIp, prefilledMask;
    bool sequentialOffered = false;
    window->answerYes = true;   // what will change
    PressNetwork([&](QtWindow& dialog) {
        prefilledIp = DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->text();
        prefilledMask = DlgItemAs<QLineEdit>(dialog, IDC_NET_NETMASK)->text();
        auto* sequential = DlgItemAs<QAbstractButton>(dialog, IDC_NET_SEQUENTIAL);
        sequentialOffered = sequential->isVisible() && sequential->isEnabled();
        DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText("192.168.0.250");
        DlgItemAs<QLineEdit>(dialog, IDC_NET_GATEWAY)->setText("192.168.0.254");
        sequential->setChecked(true);
        DlgItemAs<QAbstractButton>(dialog, IDC_NET_APPLY)->click();
    });
    window->answerYes = false;
    QCOMPARE(prefilledIp, QString());   // the two devices' addresses differ
    QCOMPARE(prefilledMask, QStringLiteral("255.255.255.0"));
    QVERIFY(sequentialOffered);
    QVERIFY(window->boxes.isEmpty());
    QCOMPARE(window->questions.size(), 1);
    QVERIFY2(window->questions[0].startsWith(QString::fromUtf16(
                 FormatString(IDS_SUMMARY_VALUES,
                              {u"IP Address", u"2", u"192.168.0.250", u"192.168.0.251",
                               FormatString(IDS_SUMMARY_ALL, {u"2"}), FormatString(IDS_SUMMARY_NOW_MANY, {u"2"})})
                     .c_str())),
             qPrintable(window->questions[0]));

    QTRY_COMPARE_WITH_TIMEOUT(Result(0), QStringLiteral("Network setup successful"), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(Result(1), QStringLiteral("Network setup successful"), kTimeoutMs);
    QCOMPARE(Result(2), QString());
    // Once every request has its answer, one probe brings the devices' new addresses into
    // their rows, still found by MAC.
    QTRY_COMPARE_WITH_TIMEOUT(window->text(RowOf(Text(first.mac).constData()), COL_ADDRESS),
                              QStringLiteral("192.168.0.250"), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->text(RowOf(Text(second.mac).constData()), COL_ADDRESS),
                              QStringLiteral("192.168.0.251"), kTimeoutMs);
    QCOMPARE(window->rows(), 3);

    const QList<QByteArray> requests = Received(2);
    QCOMPARE(requests.size(), 2);
    const struct {
        const DeviceRecord& device;
        const char* address;
    } expected[] = {{first, "192.168.0.250"}, {second, "192.168.0.251"}};
    for (int k = 0; k < 2; ++k) {
        const QByteArray& request = requests[k];
        QCOMPARE(request.size(), 318);
        QCOMPARE(Field(request, 32, 20), Text(expected[k].device.mac).left(19));
        QCOMPARE(Field(request, 72, 20), Text(expected[k].device.currentIp));
        QCOMPARE(int(request[92]), 1);
        QCOMPARE(Field(request, 93, 20), QByteArray(expected[k].address));
        QCOMPARE(Field(request, 113, 20), QByteArray("255.255.255.0"));
        QCOMPARE(Field(request, 218, 50), QByteArray("installer"));
        QCOMPARE(Field(request, 268, 50), QByteArray("s3cret%"));
    }
}

void TestNetworkEndToEnd::wrongPasswordFails()
{
    CheckRows({0, 1});
    TypeLogin("installer", "wrong");
    const qsizetype before = Received(2).size();
    window->answerYes = true;   // both rows to one address
    PressNetwork([](QtWindow& dialog) {
        DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText("192.168.0.100");
        DlgItemAs<QLineEdit>(dialog, IDC_NET_GATEWAY)->setText("192.168.0.254");
        DlgItemAs<QAbstractButton>(dialog, IDC_NET_APPLY)->click();
    });
    window->answerYes = false;
    QTRY_COMPARE_WITH_TIMEOUT(Result(0), QStringLiteral("Failed to set network"), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(Result(1), QStringLiteral("Failed to set network"), kTimeoutMs);
    QCOMPARE(Received(2).size(), before + 2);
}

void TestNetworkEndToEnd::replyFromUncheckedDeviceChangesNothing()
{
    CheckRows({0, 1});
    const int unchecked = 2;
    const DeviceRecord recordBefore = *window->rules->deviceList.GetItemData(unchecked);
    window->rules->SetResult(window->rules->DeviceOfRow(0), u"marker");
    window->rules->SetResult(window->rules->DeviceOfRow(unchecked), u"untouched");

    // Replies no request of ours awaits (the last change's were all answered): the
    // unchecked device's success, and a checked row's. Then a new device's announcement
    // on the same way in: once its row shows, the two replies have been handled.
    const DeviceRecord* checkedRecord = window->rules->deviceList.GetItemData(0);
    QVERIFY(SendToListener(ChangeReply(recordBefore.mac, "10.9.0.99", 0)));
    QVERIFY(SendToListener(ChangeReply(checkedRecord->mac, "10.9.0.98", 0)));
    SimDevice newcomer;
    newcomer.mac = "02:00:5e:10:00:99";
    newcomer.ip = "10.9.0.99";
    devwire::Announcement announcement;
    devwire::WriteAnnouncement(newcomer, announcement);
    QVERIFY(
        SendToListener(QByteArray(reinterpret_cast<const char*>(announcement.data()), qsizetype(announcement.size()))));
    QTRY_COMPARE_WITH_TIMEOUT(window->rows(), 4, kTimeoutMs);

    QCOMPARE(Result(0), QStringLiteral("marker"));
    QCOMPARE(Result(unchecked), QStringLiteral("untouched"));
    QVERIFY(std::memcmp(window->rules->deviceList.GetItemData(unchecked), &recordBefore, sizeof recordBefore) == 0);
}

void TestNetworkEndToEnd::cancelSendsNothing()
{
    CheckRows({0, 1});
    TypeLogin("installer", "s3cret%");
    const qsizetype requestsBefore = Received(2).size();
    const qsizetype probesBefore = Received(1).size();
    const QString results[] = {Result(0), Result(1)};
    PressNetwork([](QtWindow& dialog) {
        DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText("192.168.0.50");
        DlgItemAs<QAbstractButton>(dialog, IDC_NET_CANCEL)->click();
    });
    QCOMPARE(Result(0), results[0]);   // Cancel keeps the last results
    QCOMPARE(Result(1), results[1]);

    // A probe goes out the same way a request would; once the simulator has it, anything
    // sent before it has arrived too.
    window->item<QAbstractButton>(IDC_SCAN)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Received(1).size() > probesBefore, kTimeoutMs);
    QCOMPARE(Received(2).size(), requestsBefore);
}

void TestNetworkEndToEnd::stopSendsNoMore()
{
    CheckRows({0, 1, 2});
    TypeLogin("installer", "s3cret%");
    const qsizetype before = Received(2).size();
    window->answerYes = true;   // three rows to one address
    PressNetwork([](QtWindow& dialog) {
        DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText("192.168.0.60");
        DlgItemAs<QLineEdit>(dialog, IDC_NET_GATEWAY)->setText("192.168.0.254");
        DlgItemAs<QAbstractButton>(dialog, IDC_NET_APPLY)->click();
    });
    window->answerYes = false;
    // The first request leaves at once, the others 300 ms apart: Stop right away.
    auto* network = window->item<QAbstractButton>(IDC_NETWORK);
    QCOMPARE(network->text(), QStringLiteral("Stop"));
    network->click();
    QCOMPARE(network->text(), QStringLiteral("Network"));
    QVERIFY(window->item<QAbstractButton>(IDC_SCAN)->isEnabled());
    QCOMPARE(Result(2), QStringLiteral("Not sent"));   // never sent

    // A probe goes out behind whatever was still to be sent. What left (the first
    // request at most, if the sender had taken it) is answered; the rest stays empty.
    const qsizetype probesBefore = Received(1).size();
    window->item<QAbstractButton>(IDC_SCAN)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Received(1).size() > probesBefore, kTimeoutMs);
    const qsizetype sent = Received(2).size() - before;
    QVERIFY(sent <= 1);
    if (sent == 1)
        QTRY_COMPARE_WITH_TIMEOUT(Result(0), QStringLiteral("Network setup successful"), kTimeoutMs);
    else
        QCOMPARE(Result(0), QStringLiteral("Not sent"));
    QCOMPARE(Result(1), QStringLiteral("Not sent"));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it, as
// the next line does.
QTEST_MAIN(TestNetworkEndToEnd)
#include "NetworkChangeLanTest.moc"
