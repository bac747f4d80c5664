// The Network dialog against a real check list and an engine that records what it is
// asked to send: filling, the mode and HTTPS toggles, when Sequential is offered, and
// what Apply sends or refuses.

#include "CCheckListCtrl.h"
#include "CDialogSetNetwork.h"
#include "DialogTemplate.h"
#include "LocalText.h"
#include "MessageBoxSeam.h"
#include "Protocol.h"
#include "RecordingEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <cstring>
#include <optional>
#include <memory>
#include <vector>

namespace {

template <std::size_t N>
void Put(char (&field)[N], const char* text) { localtext::WriteField(field, N, text); }

template <std::size_t N>
QString Text(const char (&field)[N]) {
    const std::string_view text = localtext::ReadField(field, N);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

DeviceRecord MakeRecord(int index, int mode) {
    DeviceRecord r;
    ClearRecord(r);
    Put(r.mac, QByteArray("00:11:22:33:44:%1").replace("%1", QByteArray::number(10 + index)).constData());
    Put(r.currentIp, QByteArray("10.0.0.").append(QByteArray::number(20 + index)).constData());
    Put(r.ipAddress, r.currentIp);
    Put(r.userId, "admin");
    Put(r.password, QByteArray("pw%").append(QByteArray::number(index)).constData());
    Put(r.netmask, "255.255.255.0");
    Put(r.gateway, "10.0.0.254");
    Put(r.dns1, "10.0.0.53");
    Put(r.dns2, "8.8.4.4");
    Put(r.masterAddress, "10.0.0.2");
    Put(r.version, "2.1.0");
    r.addressMode = static_cast<uint8_t>(mode);
    r.httpPort = 80;
    r.httpsPort = 443;
    r.productKind = 2;
    r.model = 1;
    r.probeTarget = 1;
    return r;
}

// Every field, so that a failed comparison shows where two records differ.
QString Describe(const DeviceRecord& r) {
    return QStringLiteral("mac=%1 result=%2 shown=%3 current=%4 user=%5 password=%6 ip=%7 version=%8 master=%9 "
                          "mask=%10 gw=%11 dns1=%12 dns2=%13 https=%14 http=%15 httpsPort=%16 kind=%17 model=%18 "
                          "mode=%19 licensed=%20 type=%21 target=%22")
        .arg(Text(r.mac)).arg(r.changeResult).arg(r.shown).arg(Text(r.currentIp), Text(r.userId), Text(r.password))
        .arg(Text(r.ipAddress), Text(r.version), Text(r.masterAddress), Text(r.netmask), Text(r.gateway))
        .arg(Text(r.dns1), Text(r.dns2)).arg(r.httpsEnabled).arg(r.httpPort).arg(r.httpsPort).arg(r.productKind)
        .arg(r.model).arg(r.addressMode).arg(r.licensed).arg(r.typeNumber).arg(r.probeTarget);
}

}  // namespace

class TestDialogSetNetwork : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sequentialOfferedFromTwoCheckedRows_data();
    void sequentialOfferedFromTwoCheckedRows();
    void fillsFromFirstCheckedRecord_data();
    void fillsFromFirstCheckedRecord();
    void togglesModeAndHttps();
    void applySends_data();
    void applySends();
    void applyCarriesFirstRecordWithEditedBoxes();
    void refusesAndStaysOpen_data();
    void refusesAndStaysOpen();
    void closesWithoutSending_data();
    void closesWithoutSending();
    void enterApplies();
    void withoutEngineMarksRowsAndCloses();

private:
    // A table of `rows` devices with `checked` ticked; the first checked one is in `firstMode`.
    void MakeTable(int rows, const QList<int>& checked, int firstMode = 1);
    // A dialog on the table and the recording engine, opened as the main window does.
    CDialogSetNetwork& OpenDialog(bool withEngine = true);
    QAbstractButton* Button(int id) const { return DlgItemAs<QAbstractButton>(*dialog, id); }
    QLineEdit* Edit(int id) const { return DlgItemAs<QLineEdit>(*dialog, id); }
    QStringList ResultColumn() const;

    std::unique_ptr<CCheckListCtrl> list;
    std::vector<std::unique_ptr<DeviceRecord>> records;
    std::unique_ptr<CDialogSetNetwork> dialog;
    RecordingEngine engine;
    QStringList messages;
    std::optional<ScopedMessageBoxSink> boxSink;
};

void TestDialogSetNetwork::init() {
    list = std::make_unique<CCheckListCtrl>();
    for (int c = 0; c < 9; ++c) list->InsertColumn(c, QString::number(c), 60);
    records.clear();
    engine.calls.clear();
    messages.clear();
    boxSink.emplace([this](QWidget*, const QString& text, const QString&) { messages << text; });
}

void TestDialogSetNetwork::cleanup() {
    dialog.reset();
    list.reset();
    boxSink.reset();
}

void TestDialogSetNetwork::MakeTable(int rows, const QList<int>& checked, int firstMode) {
    for (int i = 0; i < rows; ++i) {
        const bool isFirstChecked = !checked.isEmpty() && i == checked.first();
        records.push_back(std::make_unique<DeviceRecord>(MakeRecord(i, isFirstChecked ? firstMode : 1)));
        list->InsertItem(i, QStringLiteral(" %1").arg(i + 1), records.back().get());
        list->SetItemText(i, RESULT_COLUMN, QStringLiteral("earlier"));
        if (checked.contains(i)) list->SetItemState(i, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    }
}

CDialogSetNetwork& TestDialogSetNetwork::OpenDialog(bool withEngine) {
    dialog = std::make_unique<CDialogSetNetwork>();
    dialog->checkList = list.get();
    dialog->engine = withEngine ? &engine : nullptr;
    dialog->show();
    return *dialog;
}

QStringList TestDialogSetNetwork::ResultColumn() const {
    QStringList texts;
    for (int i = 0; i < list->GetItemCount(); ++i) texts << list->GetItemText(i, RESULT_COLUMN);
    return texts;
}

void TestDialogSetNetwork::sequentialOfferedFromTwoCheckedRows_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none checked") << 3 << QList<int>{} << 1 << false << true;
    QTest::newRow("one of three") << 3 << QList<int>{1} << 1 << false << true;
    QTest::newRow("two, static") << 3 << QList<int>{0, 2} << 1 << true << true;
    QTest::newRow("two, first in DHCP") << 3 << QList<int>{1, 2} << 0 << true << false;
    QTest::newRow("two, first in mode 2") << 2 << QList<int>{0, 1} << 2 << true << true;
}

void TestDialogSetNetwork::sequentialOfferedFromTwoCheckedRows() {
    QFETCH(int, rows);
    QFETCH(QList<int>, checked);
    QFETCH(int, firstMode);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    MakeTable(rows, checked, firstMode);
    OpenDialog();
    QCOMPARE(Button(IDC_NET_SEQUENTIAL)->isVisible(), visible);
    QCOMPARE(Button(IDC_NET_SEQUENTIAL)->isEnabled(), enabled);
    QVERIFY(!Button(IDC_NET_SEQUENTIAL)->isChecked());
    // Filled from the first checked row, or not at all.
    QCOMPARE(dialog->settings.code, checked.isEmpty() ? 0u : SCAN_MSG_DEVICE);
    QCOMPARE(Edit(IDC_NET_IP)->text(), checked.isEmpty() ? QString() : Text(records[checked.first()]->ipAddress));
}

void TestDialogSetNetwork::fillsFromFirstCheckedRecord_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("https");
    QTest::addColumn<bool>("staticChecked");
    QTest::addColumn<bool>("dhcpChecked");
    QTest::addColumn<bool>("addressBoxesEnabled");
    QTest::newRow("static, http") << 1 << false << true << false << true;
    QTest::newRow("DHCP, https") << 0 << true << false << true << false;
    QTest::newRow("mode 2") << 2 << false << false << false << false;
}

void TestDialogSetNetwork::fillsFromFirstCheckedRecord() {
    QFETCH(int, mode);
    QFETCH(bool, https);
    QFETCH(bool, staticChecked);
    QFETCH(bool, dhcpChecked);
    QFETCH(bool, addressBoxesEnabled);
    MakeTable(2, {1}, mode);
    DeviceRecord& first = *records[1];
    first.httpsEnabled = https ? 1 : 0;
    first.httpPort = 8080;
    first.httpsPort = 65535;
    Put(first.masterAddress, "\xEB\xA7\x88\xEC\x8A\xA4\xED\x84\xB0");   // Korean text, shown as UTF-16
    OpenDialog();

    QCOMPARE(Button(IDC_NET_STATIC)->isChecked(), staticChecked);
    QCOMPARE(Button(IDC_NET_DHCP)->isChecked(), dhcpChecked);
    for (int id : {IDC_NET_IP, IDC_NET_NETMASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2})
        QCOMPARE(Edit(id)->isEnabled(), addressBoxesEnabled);
    QVERIFY(Edit(IDC_NET_MASTER)->isEnabled());
    QCOMPARE(Edit(IDC_NET_IP)->text(), QStringLiteral("10.0.0.21"));
    QCOMPARE(Edit(IDC_NET_NETMASK)->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(Edit(IDC_NET_GATEWAY)->text(), QStringLiteral("10.0.0.254"));
    QCOMPARE(Edit(IDC_NET_DNS1)->text(), QStringLiteral("10.0.0.53"));
    QCOMPARE(Edit(IDC_NET_DNS2)->text(), QStringLiteral("8.8.4.4"));
    QCOMPARE(Edit(IDC_NET_MASTER)->text(), QString::fromUtf8("\xEB\xA7\x88\xEC\x8A\xA4\xED\x84\xB0"));
    QCOMPARE(Button(IDC_NET_HTTPS)->isChecked(), https);
    QCOMPARE(Edit(IDC_NET_HTTP_PORT)->isEnabled(), !https);
    QCOMPARE(Edit(IDC_NET_HTTPS_PORT)->isEnabled(), https);
    QCOMPARE(Edit(IDC_NET_HTTP_PORT)->text(), QStringLiteral("8080"));
    QCOMPARE(Edit(IDC_NET_HTTPS_PORT)->text(), QStringLiteral("65535"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&dialog->settings.record), sizeof(DeviceRecord)),
             QByteArray(reinterpret_cast<const char*>(&first), sizeof(DeviceRecord)));
}

void TestDialogSetNetwork::togglesModeAndHttps() {
    MakeTable(2, {0, 1}, 1);
    OpenDialog();
    QAbstractButton* sequential = Button(IDC_NET_SEQUENTIAL);
    sequential->click();
    QVERIFY(sequential->isChecked());
    Edit(IDC_NET_IP)->setText(QStringLiteral("10.1.2.3"));

    Button(IDC_NET_DHCP)->click();
    QCOMPARE(dialog->settings.record.addressMode, uint8_t{0});
    QVERIFY(!sequential->isEnabled());
    QVERIFY(!sequential->isChecked());
    QVERIFY(!Edit(IDC_NET_IP)->isEnabled());
    QVERIFY(!Button(IDC_NET_STATIC)->isChecked());
    QCOMPARE(Edit(IDC_NET_IP)->text(), QStringLiteral("10.1.2.3"));   // kept while disabled

    Button(IDC_NET_STATIC)->click();
    QCOMPARE(dialog->settings.record.addressMode, uint8_t{1});
    QVERIFY(sequential->isEnabled());
    QVERIFY(!sequential->isChecked());   // enabled again, still unchecked
    QVERIFY(Edit(IDC_NET_DNS2)->isEnabled());
    QVERIFY(!Button(IDC_NET_DHCP)->isChecked());

    Edit(IDC_NET_HTTP_PORT)->setText(QStringLiteral("81"));
    Edit(IDC_NET_HTTPS_PORT)->setText(QStringLiteral("444"));
    Button(IDC_NET_HTTPS)->click();
    QCOMPARE(dialog->settings.record.httpsEnabled, uint8_t{1});
    QVERIFY(!Edit(IDC_NET_HTTP_PORT)->isEnabled());
    QVERIFY(Edit(IDC_NET_HTTPS_PORT)->isEnabled());
    Button(IDC_NET_HTTPS)->click();
    QCOMPARE(dialog->settings.record.httpsEnabled, uint8_t{0});
    QVERIFY(Edit(IDC_NET_HTTP_PORT)->isEnabled());
    QVERIFY(!Edit(IDC_NET_HTTPS_PORT)->isEnabled());
    QCOMPARE(Edit(IDC_NET_HTTP_PORT)->text(), QStringLiteral("81"));
    QCOMPARE(Edit(IDC_NET_HTTPS_PORT)->text(), QStringLiteral("444"));
    QVERIFY(engine.calls.empty());
}

void TestDialogSetNetwork::applySends_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<bool>("tickSequential");   // before the mode button below is clicked
    QTest::addColumn<QString>("click");          // "static", "dhcp" or "" for neither
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("sent");       // one address per checked row, in table order
    QTest::addColumn<int>("sentMode");

    QTest::newRow("one row .253") << 1 << QList<int>{0} << 1 << false << "" << "192.168.0.253" << false
                                  << QStringList{"192.168.0.253"} << 1;
    QTest::newRow("one row .254 refused") << 1 << QList<int>{0} << 1 << false << "" << "192.168.0.254" << true
                                          << QStringList{} << 0;
    QTest::newRow("four rows sequential from .250")
        << 4 << QList<int>{0, 1, 2, 3} << 1 << true << "" << "192.168.0.250" << false
        << QStringList{"192.168.0.250", "192.168.0.251", "192.168.0.252", "192.168.0.253"} << 1;
    QTest::newRow("five rows from .250 refused, sequential")
        << 5 << QList<int>{0, 1, 2, 3, 4} << 1 << true << "" << "192.168.0.250" << true << QStringList{} << 0;
    QTest::newRow("five rows from .250 refused, same address")
        << 5 << QList<int>{0, 1, 2, 3, 4} << 1 << false << "" << "192.168.0.250" << true << QStringList{} << 0;
    QTest::newRow("three rows, one address") << 3 << QList<int>{0, 1, 2} << 1 << false << "" << "10.0.0.7" << false
                                             << QStringList{"10.0.0.7", "10.0.0.7", "10.0.0.7"} << 1;
    QTest::newRow("sequential skips unchecked rows")
        << 4 << QList<int>{0, 2, 3} << 1 << true << "" << "10.0.0.100" << false
        << QStringList{"10.0.0.100", "10.0.0.101", "10.0.0.102"} << 1;
    QTest::newRow("leading zeros") << 1 << QList<int>{0} << 1 << false << "" << "192.168.001.010" << false
                                   << QStringList{"192.168.1.10"} << 1;
    QTest::newRow("doubled dots") << 1 << QList<int>{0} << 1 << false << "" << "1..2.3.4" << false
                                  << QStringList{"1.2.3.4"} << 1;
    // A start address that is not four parts of 0 to 255 would reach the devices as
    // an address nobody typed.
    QTest::newRow("static 10.0.0.300 refused") << 1 << QList<int>{0} << 1 << false << "" << "10.0.0.300" << true
                                               << QStringList{} << 0;
    QTest::newRow("static 10.1 refused") << 1 << QList<int>{0} << 1 << false << "" << "10.1" << true << QStringList{}
                                         << 0;
    QTest::newRow("static empty refused") << 1 << QList<int>{0} << 1 << false << "" << "" << true << QStringList{} << 0;
    QTest::newRow("static five parts refused") << 1 << QList<int>{0} << 1 << false << "" << "1.2.3.4.5" << true
                                               << QStringList{} << 0;
    // In DHCP mode the disabled box is still read, the old lenient way.
    QTest::newRow("DHCP 10.0.0.300") << 1 << QList<int>{0} << 1 << false << "dhcp" << "10.0.0.300" << false
                                     << QStringList{"10.0.1.44"} << 0;
    QTest::newRow("DHCP 10.1") << 1 << QList<int>{0} << 1 << false << "dhcp" << "10.1" << false
                               << QStringList{"10.1.0.0"} << 0;
    QTest::newRow("DHCP empty") << 1 << QList<int>{0} << 1 << false << "dhcp" << "" << false
                                << QStringList{"0.0.0.0"} << 0;
    QTest::newRow("DHCP clears sequential") << 2 << QList<int>{0, 1} << 1 << true << "dhcp" << "10.0.0.9" << false
                                            << QStringList{"10.0.0.9", "10.0.0.9"} << 0;
    QTest::newRow("DHCP 10.0.0.254 refused") << 1 << QList<int>{0} << 1 << false << "dhcp" << "10.0.0.254" << true
                                             << QStringList{} << 0;
    QTest::newRow("Static after a DHCP record: Sequential unticked")
        << 2 << QList<int>{0, 1} << 0 << false << "static" << "10.0.0.9" << false
        << QStringList{"10.0.0.9", "10.0.0.9"} << 1;
    // Mode 2, neither button picked: the mode is sent as it is and Sequential is ignored.
    QTest::newRow("mode 2 ignores sequential") << 2 << QList<int>{0, 1} << 2 << true << "" << "10.0.0.300" << false
                                               << QStringList{"10.0.1.44", "10.0.1.44"} << 2;
}

void TestDialogSetNetwork::applySends() {
    QFETCH(int, rows);
    QFETCH(QList<int>, checked);
    QFETCH(int, firstMode);
    QFETCH(bool, tickSequential);
    QFETCH(QString, click);
    QFETCH(QString, ip);
    QFETCH(bool, refused);
    QFETCH(QStringList, sent);
    QFETCH(int, sentMode);
    MakeTable(rows, checked, firstMode);
    OpenDialog();
    if (tickSequential) Button(IDC_NET_SEQUENTIAL)->setChecked(true);
    if (click == QLatin1String("static")) Button(IDC_NET_STATIC)->click();
    if (click == QLatin1String("dhcp")) Button(IDC_NET_DHCP)->click();
    Edit(IDC_NET_IP)->setText(ip);
    const QStringList resultsBefore = ResultColumn();

    Button(IDC_NET_APPLY)->click();

    if (refused) {
        QCOMPARE(messages, QStringList{QStringLiteral("Please Check IP Address, Max IP Number Is 254")});
        QVERIFY(dialog->isVisible());
        QVERIFY(engine.calls.empty());
        QCOMPARE(ResultColumn(), resultsBefore);
        return;
    }
    QVERIFY(messages.isEmpty());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(int(engine.calls.size()), sent.size());
    for (int k = 0; k < sent.size(); ++k) {
        const RecordingEngine::Call& call = engine.calls[k];
        QCOMPARE(Text(call.device.mac), Text(records[checked[k]]->mac));
        QCOMPARE(Text(call.settings.ipAddress), sent[k]);
        QCOMPARE(int(call.settings.addressMode), sentMode);
        QVERIFY(call.busyCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    for (int i = 0; i < rows; ++i)
        QCOMPARE(list->GetItemText(i, RESULT_COLUMN), checked.contains(i) ? QStringLiteral("Sending...") : QStringLiteral("earlier"));
}

void TestDialogSetNetwork::applyCarriesFirstRecordWithEditedBoxes() {
    MakeTable(3, {1, 2}, 1);
    OpenDialog();
    Edit(IDC_NET_IP)->setText(QStringLiteral("172.16.0.10"));
    Edit(IDC_NET_NETMASK)->setText(QStringLiteral("255.255.0.0"));
    Edit(IDC_NET_GATEWAY)->setText(QStringLiteral("172.16.255.254.extra.text"));   // 25 characters: first 19 read
    Edit(IDC_NET_DNS1)->setText(QStringLiteral("1.1.1.1"));
    Edit(IDC_NET_DNS2)->setText(QString());
    Edit(IDC_NET_MASTER)->setText(QString::fromUtf8("\xEB\xA7\x88\xEC\x8A\xA4\xED\x84\xB0"));   // 9 bytes
    Button(IDC_NET_HTTPS)->click();
    Edit(IDC_NET_HTTP_PORT)->setText(QString());
    Edit(IDC_NET_HTTPS_PORT)->setText(QStringLiteral("65535"));
    Button(IDC_NET_SEQUENTIAL)->click();
    Button(IDC_NET_APPLY)->click();

    // Everything the boxes do not edit, the login and current address among them, is the
    // first checked device's.
    DeviceRecord expected = *records[1];
    Put(expected.netmask, "255.255.0.0");
    Put(expected.gateway, "172.16.255.254.extr");
    Put(expected.dns1, "1.1.1.1");
    Put(expected.dns2, "");
    Put(expected.masterAddress, "\xEB\xA7\x88\xEC\x8A\xA4\xED\x84\xB0");
    expected.httpsEnabled = 1;
    expected.httpPort = 0;
    expected.httpsPort = 65535;
    QCOMPARE(int(engine.calls.size()), 2);
    for (int k = 0; k < 2; ++k) {
        Put(expected.ipAddress, k == 0 ? "172.16.0.10" : "172.16.0.11");
        const DeviceRecord& actual = engine.calls[k].settings;
        QCOMPARE(Describe(actual), Describe(expected));
        QVERIFY(std::memcmp(&actual, &expected, sizeof expected) == 0);
        QVERIFY(std::memcmp(&engine.calls[k].device, records[1 + k].get(), sizeof(DeviceRecord)) == 0);
    }
}

void TestDialogSetNetwork::refusesAndStaysOpen_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString hangul7 = QString::fromUtf8("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94\xEC\x82\xAC");
    const QString tooLong = QStringLiteral(" text is too long for the device: it may take at most 19 bytes, "
                                           "and each character outside plain ASCII takes two to four.");
    QTest::newRow("Http Port 70000") << int(IDC_NET_HTTP_PORT) << "70000"
                                     << "Http Port must be a number from 0 to 65535.";
    QTest::newRow("Https Port 65536") << int(IDC_NET_HTTPS_PORT) << "65536"
                                      << "Https Port must be a number from 0 to 65535.";
    // Seven Hangul syllables: 7 characters, 21 bytes.
    QTest::newRow("IP Address, 21 bytes") << int(IDC_NET_IP) << hangul7 << ("The IP Address" + tooLong);
    QTest::newRow("Netmask, 21 bytes") << int(IDC_NET_NETMASK) << hangul7 << ("The Netmask" + tooLong);
    QTest::newRow("Master address, 20 bytes") << int(IDC_NET_MASTER) << QString(10, QChar(0xE9))
                                              << ("The Master address" + tooLong);
}

void TestDialogSetNetwork::refusesAndStaysOpen() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    MakeTable(2, {0, 1}, 1);
    OpenDialog();
    const QString good = Edit(box)->text();
    Edit(box)->setText(text);
    Button(IDC_NET_APPLY)->click();
    QCOMPARE(messages, QStringList{message});
    QVERIFY(dialog->isVisible());
    QVERIFY(engine.calls.empty());
    QCOMPARE(ResultColumn(), (QStringList{"earlier", "earlier"}));

    // Corrected, the same dialog sends.
    Edit(box)->setText(good);
    Button(IDC_NET_APPLY)->click();
    QCOMPARE(messages.size(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(int(engine.calls.size()), 2);
}

void TestDialogSetNetwork::closesWithoutSending_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc") << true;
}

void TestDialogSetNetwork::closesWithoutSending() {
    QFETCH(bool, escape);
    MakeTable(2, {0, 1}, 1);
    OpenDialog();
    if (escape)
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        Button(IDC_NET_CANCEL)->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(engine.calls.empty());
    QCOMPARE(ResultColumn(), (QStringList{"earlier", "earlier"}));
}

void TestDialogSetNetwork::enterApplies() {
    MakeTable(1, {0}, 1);
    OpenDialog();
    Edit(IDC_NET_IP)->setFocus();
    QTest::keyClick(Edit(IDC_NET_IP), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(int(engine.calls.size()), 1);
}

void TestDialogSetNetwork::withoutEngineMarksRowsAndCloses() {
    MakeTable(3, {0, 2}, 1);
    OpenDialog(false);
    Button(IDC_NET_APPLY)->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ResultColumn(), (QStringList{"Sending...", "earlier", "Sending..."}));
}

QTEST_MAIN(TestDialogSetNetwork)
#include "tst_dialogsetnetwork.moc"
