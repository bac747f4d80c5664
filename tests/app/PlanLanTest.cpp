// A plan file opened in the real window on the Qt layer, with the real engine on lan0
// against three simulated devices: the preview while the one question is open, No sending
// nothing, Yes sending each device its planned request byte for byte, and the as-built
// list afterwards reading back as a plan of the new settings.

#include "ApplyPlan.h"
#include "Datagram.h"
#include "DottedAddress.h"
#include "LocalText.h"
#include "MacText.h"
#include "QtMessageBox.h"
#include "QtWindowKit.h"
#include "StringIds.h"
#include "Strings.h"
#include "TableColumns.h"
#include "TempDir.h"
#include "TestLan.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

const char* const kMacs[] = {"02:00:5e:20:00:01", "02:00:5e:20:00:02", "02:00:5e:20:00:03"};
const char* const kAddresses[] = {"10.9.0.31", "10.9.0.32", "10.9.0.33"};
constexpr int kTimeoutMs = 10000;

// Device 2 first, then device 0 with a DHCP address; device 1 is left alone.
const char* const kPlan = "mac;mode;ip;gateway;http_port\r\n"
                          "02:00:5E:20:00:03;;10.9.0.133;10.9.0.253;\r\n"
                          "02-00-5e-20-00-01;dhcp;;;8080\r\n";

}   // namespace

class TestPlanInWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void previewThenNoSendsNothing();
    void yesSendsEachDeviceItsPlannedRequest();

private:
    int DeviceOf(const char* mac) const { return window->rules->Table().Find(mac); }
    QString Result(int device) const { return ToQString(window->rules->Table().Row(device).cells[COL_RESULT]); }
    QList<QByteArray> Received(int type) const;
    // Opens the plan; `asked` runs while the question is open and gives the answer.
    void OpenPlan(const std::function<bool(const QString& question)>& asked);

    TempDir dir;
    std::string planFile;
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<QtMainWindow> window;
};

void TestPlanInWindow::initTestCase()
{
    QREQUIRE_TEST_LAN();
    std::vector<std::string> args = {"--login", "installer:s3cret%"};
    for (int i = 0; i < 3; ++i) {
        args.push_back("--device");
        args.push_back(std::string("mac=") + kMacs[i] + ",ip=" + kAddresses[i]
                       + ",mode=static,mask=255.255.255.0,gw=10.9.0.254,http_port=80");
    }
    simulator = std::make_unique<SimulatorProcess>(args);
    QVERIFY2(simulator->Ready(), simulator->Error().c_str());
    QVERIFY(dir.Made());
    planFile = dir.Write("plan.csv", kPlan);

    window = std::make_unique<QtMainWindow>();
    window->rules->session.settings.changeLogFile = (dir.Path() / "changes.csv").string();
    QTRY_COMPARE_WITH_TIMEOUT(window->rows(), 3, kTimeoutMs);
    window->item<QLineEdit>(IDC_USER_ID)->setText("installer");
    window->item<QLineEdit>(IDC_PASSWORD)->setText("s3cret%");
}

void TestPlanInWindow::cleanupTestCase()
{
    window.reset();
    simulator.reset();
}

QList<QByteArray> TestPlanInWindow::Received(int type) const
{
    QList<QByteArray> datagrams;
    for (const LoggedDatagram& logged : simulator->Datagrams())
        if (logged.type == type)
            datagrams << QByteArray(reinterpret_cast<const char*>(logged.bytes.data()), qsizetype(logged.bytes.size()));
    return datagrams;
}

void TestPlanInWindow::OpenPlan(const std::function<bool(const QString& question)>& asked)
{
    YesNoSink kit = SetYesNoSink([&](QWidget*, const QString& text, const QString&) {
        window->questions << text;
        return asked(text);
    });
    window->rules->plan.Open(planFile);
    SetYesNoSink(std::move(kit));
}

void TestPlanInWindow::previewThenNoSendsNothing()
{
    const int first = DeviceOf(kMacs[2]), second = DeviceOf(kMacs[0]), untouched = DeviceOf(kMacs[1]);
    QVERIFY(first >= 0 && second >= 0 && untouched >= 0);
    const qsizetype requestsBefore = Received(2).size();
    QString results[3];
    bool checks[3] = {};
    OpenPlan([&](const QString&) {
        for (int device : {first, second, untouched}) {
            results[device] = Result(device);
            checks[device] = window->rules->Table().Row(device).checked;
        }
        return false;
    });
    QCOMPARE(window->questions.size(), 1);
    QVERIFY(window->questions[0].endsWith(ToQString(FormatString(IDS_PLAN_SEND_MANY, {u"2"}))));
    QVERIFY2(window->boxes.isEmpty(), qPrintable(window->boxes.join('\n')));
    QCOMPARE(results[first], ToQString(FormatString(IDS_PLAN_PLANNED_CELL,
                                                    {u"ip 10.9.0.33 \u2192 10.9.0.133; gateway 10.9.0.254 \u2192 "
                                                     u"10.9.0.253"})));
    QCOMPARE(results[second],
             ToQString(FormatString(IDS_PLAN_PLANNED_CELL, {u"mode static \u2192 dhcp; http_port 80 \u2192 8080"})));
    QCOMPARE(results[untouched], QString());
    QVERIFY(checks[first] && checks[second] && !checks[untouched]);

    // A probe leaves the way a request would; once the simulator has it, anything sent
    // before it has arrived too.
    const qsizetype probesBefore = Received(1).size();
    window->item<QAbstractButton>(IDC_SCAN)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Received(1).size() > probesBefore, kTimeoutMs);
    QCOMPARE(Received(2).size(), requestsBefore);
    QCOMPARE(Result(first), QString());
    QCOMPARE(Result(second), QString());
}

void TestPlanInWindow::yesSendsEachDeviceItsPlannedRequest()
{
    const int first = DeviceOf(kMacs[2]), second = DeviceOf(kMacs[0]), untouched = DeviceOf(kMacs[1]);
    // The requests as the plan makes them: each device's record as the window heard it,
    // the plan's cells and the typed login over it.
    DeviceRecord expected[2] = {window->rules->Table().Record(first), window->rules->Table().Record(second)};
    DeviceRecord devices[2] = {expected[0], expected[1]};
    localtext::WriteField(expected[0].ipAddress, 20, "10.9.0.133");
    localtext::WriteField(expected[0].gateway, 20, "10.9.0.253");
    expected[1].addressMode = 0;
    expected[1].httpPort = 8080;
    for (DeviceRecord& settings : expected) {
        localtext::WriteField(settings.userId, sizeof settings.userId, "installer");
        localtext::WriteField(settings.password, sizeof settings.password, "s3cret%");
    }
    const qsizetype before = Received(2).size();
    OpenPlan([](const QString&) { return true; });

    QTRY_COMPARE_WITH_TIMEOUT(Result(first), QStringLiteral("Network setup successful"), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(Result(second), QStringLiteral("Network setup successful"), kTimeoutMs);
    QCOMPARE(Result(untouched), QString());
    const QList<QByteArray> requests = Received(2).mid(before);
    QCOMPARE(requests.size(), 2);
    uint32_t pc = 0;   // in network byte order, as the engine keeps it
    QVERIFY(ParseDottedDecimal(TestLan().pcIp, pc));
    for (int k = 0; k < 2; ++k) {
        SetNetworkDatagram datagram;
        WriteSetNetwork(datagram, TestLan().pcMac, pc, devices[k], expected[k]);
        QCOMPARE(requests[k], QByteArray(reinterpret_cast<const char*>(datagram.data()), qsizetype(datagram.size())));
    }

    // Once the change has settled, one probe brings the new settings; the as-built list
    // then holds them with each change's result, and reads back as a plan of them.
    QTRY_COMPARE_WITH_TIMEOUT(window->text(window->rules->Table().Row(first).shownAt, COL_ADDRESS),
                              QStringLiteral("10.9.0.133"), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->rules->Table().Record(second).httpPort, uint16_t(8080), kTimeoutMs);
    const std::string asBuilt = window->rules->AsBuiltText();
    QVERIFY2(asBuilt.find("Network setup successful") != std::string::npos, asBuilt.c_str());
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    QVERIFY(ParsePlan(asBuilt, lines, errors));
    QCOMPARE(lines.size(), std::size_t(3));
    for (const PlanLine& line : lines) {
        if (MacKey(line.mac) != MacKey(kMacs[2]))
            continue;
        QCOMPARE(line.given.addressTexts[0].value_or(""), std::string("10.9.0.133"));
        QCOMPARE(line.given.addressTexts[2].value_or(""), std::string("10.9.0.253"));
    }
}

QTEST_MAIN(TestPlanInWindow)
#include "PlanLanTest.moc"
