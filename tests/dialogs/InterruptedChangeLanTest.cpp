// A network change cut short in the private test LAN: the real window and engine on
// lan0 send to twelve simulated devices, and the user closes the window, or switches the
// interface, while requests still wait their turn. The change log then holds one line for
// every device of the change, each saying what became of its request. Or the user stops
// the change and sends the rest of it with the Network command.

#include "QtWindowKit.h"
#include "TableColumns.h"
#include "TempDir.h"
#include "TestLan.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// At 300 ms a request, the last leaves more than three seconds after the first: time
// enough, even on a busy machine, to cut the change short while some still wait.
constexpr int kDevices = 12;
constexpr int kTimeoutMs = 10000;

std::string Mac(int i) { return "02:00:5e:20:00:" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1); }

}   // namespace

class TestInterruptedChange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void closeWithYesLeavesACompleteLog();
    void switchWithYesLeavesACompleteLog();
    void stopThenNetworkReachesTheRest();

private:
    // A fresh window with every device listed and checked, the change log in `log`, and a
    // change to all of them on its way: the first request has reached its device.
    void StartChange(QtMainWindow& w, const std::filesystem::path& log);
    // Each line of the log after its heading has one device's MAC; every device has one.
    void ExpectOneLinePerDevice(const std::filesystem::path& log);
    qsizetype RequestsReceived() const;

    std::unique_ptr<SimulatorProcess> simulator;
};

void TestInterruptedChange::initTestCase()
{
    QREQUIRE_TEST_LAN();
    std::vector<std::string> args = {"--login", "installer:s3cret%"};
    for (int i = 0; i < kDevices; ++i) {
        args.push_back("--device");
        args.push_back("mac=" + Mac(i) + ",ip=10.9.0." + std::to_string(31 + i)
                       + ",mode=1,mask=255.255.255.0,gw=10.9.0.254");
    }
    simulator = std::make_unique<SimulatorProcess>(args);
    QVERIFY2(simulator->Ready(), simulator->Error().c_str());
}

void TestInterruptedChange::cleanupTestCase() { simulator.reset(); }

qsizetype TestInterruptedChange::RequestsReceived() const
{
    qsizetype n = 0;
    for (const LoggedDatagram& logged : simulator->Datagrams())
        n += logged.type == 2 ? 1 : 0;
    return n;
}

void TestInterruptedChange::StartChange(QtMainWindow& w, const std::filesystem::path& log)
{
    w.rules->session.settings.changeLogFile = log.string();
    QTRY_COMPARE_WITH_TIMEOUT(w.rows(), kDevices, kTimeoutMs);
    for (int i = 0; i < w.rows(); ++i)
        w.rules->deviceList.SetItemState(i, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    w.item<QLineEdit>(IDC_USER_ID)->setText("installer");
    w.item<QLineEdit>(IDC_PASSWORD)->setText("s3cret%");
    w.answerYes = true;   // whatever is asked: the warnings before sending, then the interruption
    const qsizetype before = RequestsReceived();
    ModalWatcher watcher([](QtWindow& modal) {
        if (modal.windowTitle() != QLatin1String("Network")) {
            modal.close();
            return;
        }
        DlgItemAs<QLineEdit>(modal, IDC_NET_IP)->setText("10.9.0.100");
        DlgItemAs<QAbstractButton>(modal, IDC_NET_SEQUENTIAL)->setChecked(true);
        DlgItemAs<QAbstractButton>(modal, IDC_NET_APPLY)->click();
    });
    w.item<QAbstractButton>(IDC_NETWORK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(RequestsReceived() > before, kTimeoutMs);
    QCOMPARE(w.item<QAbstractButton>(IDC_NETWORK)->text(), QStringLiteral("Stop"));   // more wait their turn
}

void TestInterruptedChange::ExpectOneLinePerDevice(const std::filesystem::path& log)
{
    std::ifstream in(log, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    QVERIFY(!lines.empty());
    lines.erase(lines.begin());   // the heading
    QCOMPARE(int(lines.size()), kDevices);
    int interrupted = 0;
    for (int i = 0; i < kDevices; ++i) {
        int found = 0;
        for (const std::string& line : lines)
            found += line.find("," + Mac(i) + ",") != std::string::npos ? 1 : 0;
        QVERIFY2(found == 1, Mac(i).c_str());
    }
    for (const std::string& line : lines) {
        const bool known = line.find("Not sent: interrupted") != std::string::npos
                        || line.find("No reply: stopped waiting") != std::string::npos
                        || line.find("Network setup successful") != std::string::npos;
        QVERIFY2(known, line.c_str());
        interrupted += line.find("Not sent: interrupted") != std::string::npos ? 1 : 0;
    }
    QVERIFY(interrupted > 0);   // some were still queued when the user said Yes
}

void TestInterruptedChange::closeWithYesLeavesACompleteLog()
{
    TempDir dir;
    QVERIFY(dir.Made());
    const std::filesystem::path log = dir.Path() / "changes.csv";
    {
        QtMainWindow w;
        StartChange(w, log);
        w.window->close();   // the close box: asked, and Yes
        QVERIFY(!w.questions.isEmpty());
        QVERIFY2(w.questions.back().contains(QStringLiteral("Close Vantrel")), qPrintable(w.questions.back()));
        w.Close();
    }
    ExpectOneLinePerDevice(log);
}

void TestInterruptedChange::switchWithYesLeavesACompleteLog()
{
    TempDir dir;
    QVERIFY(dir.Made());
    const std::filesystem::path log = dir.Path() / "changes.csv";
    QtMainWindow w;
    StartChange(w, log);
    auto* interfaceBox = w.item<QComboBox>(IDC_INTERFACE);
    const int aux = interfaceBox->findText(QString::fromStdString(TestLan().auxIf), Qt::MatchStartsWith);
    QVERIFY(aux > 0);
    interfaceBox->setCurrentIndex(aux);   // as the user picks it: asked, and Yes
    QVERIFY(!w.questions.isEmpty());
    QVERIFY2(w.questions.back().contains(QStringLiteral("Switch the interface")), qPrintable(w.questions.back()));
    QCOMPARE(w.rows(), 0);
    ExpectOneLinePerDevice(log);
}

// Stop while requests wait their turn, the rows not sent filtered, Network and Yes: each
// of them gets the address it was planned to get, and every device ends where the change
// meant it to be.
void TestInterruptedChange::stopThenNetworkReachesTheRest()
{
    TempDir dir;
    QVERIFY(dir.Made());
    QtMainWindow w;
    StartChange(w, dir.Path() / "changes.csv");
    w.item<QAbstractButton>(IDC_NETWORK)->click();   // "Stop"
    const auto resultsRead = [&](const QString& result) {
        int n = 0;
        for (int row = 0; row < w.rows(); ++row)
            n += w.text(row, COL_RESULT) == result ? 1 : 0;
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(resultsRead(QStringLiteral("Sending...")), 0, kTimeoutMs);
    const int notSent = resultsRead(QStringLiteral("Not sent"));
    QVERIFY(notSent > 0);   // some were still waiting their turn

    w.item<QLineEdit>(IDC_FILTER)->setText(QStringLiteral("Not sent"));
    QCOMPARE(w.rows(), notSent);
    w.choiceAnswer = BoxAnswer::Yes;
    {
        ModalWatcher noDialog([](QtWindow& modal) { modal.close(); });   // none is wanted
        w.item<QAbstractButton>(IDC_NETWORK)->click();
    }
    QCOMPARE(w.choices.size(), qsizetype(1));
    w.item<QLineEdit>(IDC_FILTER)->setText(QString());
    QCOMPARE(w.rows(), kDevices);
    QTRY_COMPARE_WITH_TIMEOUT(resultsRead(QStringLiteral("Network setup successful")), kDevices, kTimeoutMs);
    // The probe after the change shows each device's new address: numbered in row order.
    for (int row = 0; row < kDevices; ++row)
        QTRY_COMPARE_WITH_TIMEOUT(w.text(row, COL_ADDRESS), QStringLiteral("10.9.0.%1").arg(100 + row), kTimeoutMs);
}

QTEST_MAIN(TestInterruptedChange)
#include "InterruptedChangeLanTest.moc"
