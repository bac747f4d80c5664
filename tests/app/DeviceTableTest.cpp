// The device table as the event pump fills it: rows keyed by MAC text, updates in place,
// change replies for checked rows, Clear, the header check-all and the recount, and the
// double-click link. Fake engines, no network.

#include "AppTestKit.h"

#include "CCheckListCtrl.h"
#include "CVantrelDlg.h"
#include "DialogTemplate.h"

#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

enum : int { COL_NO, COL_MAC, COL_PRODUCT, COL_MODEL, COL_TYPE, COL_LICENSED, COL_ADDRESS, COL_VERSION, COL_RESULT };

QStringList RowTexts(const CCheckListCtrl& list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << list.GetItemText(row, column);
    return texts;
}

void ClickHeaderAt(CCheckListCtrl& list, int x)
{
    QWidget* viewport = list.header->viewport();
    const QPoint at(x, list.header->height() / 2);
    QCursor::setPos(viewport->mapToGlobal(at));   // the header reads the cursor, as on click
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
}

}  // namespace

class DeviceTableTest : public QObject {
    Q_OBJECT

private slots:
    void newDeviceGetsNextNumberedRow();
    void repeatedAnnouncement_data();
    void repeatedAnnouncement();
    void macTextsDifferingInCaseAreTwoRows();
    void numberColumnTexts_data();
    void numberColumnTexts();
    void threeEventsInOneDrainLandInArrivalOrder();
    void changeReply_data();
    void changeReply();
    void clearRestartsNumberingAndResetsHeader();
    void headerClickChecksAllAndRecounts_data();
    void headerClickChecksAllAndRecounts();
    void handCheckingFollowsHeaderAndNetworkButton();
    void doubleClickOpensDeviceLink_data();
    void doubleClickOpensDeviceLink();
};

void DeviceTableTest::newDeviceGetsNextNumberedRow()
{
    WindowUnderTest w;
    CCheckListCtrl& list = *w.window->deviceList;

    w.Announce(Device("00:1A:2B:3C:4D:5E", "10.9.0.50"));
    QCOMPARE(list.GetItemCount(), 1);
    QCOMPARE(RowTexts(list, 0), (QStringList{" 1", "00:1A:2B:3C:4D:5E", "2 Door", "Door", "17", "Yes",
                                             "10.9.0.50", "2.4.1", ""}));
    QVERIFY(!list.GetCheck(0));
    QCOMPARE(list.GetItemData(0)->shown, 1);

    w.Announce(Device("00:1A:2B:3C:4D:60", "10.9.0.51"));
    QCOMPARE(list.GetItemCount(), 2);
    QCOMPARE(list.GetItemText(1, COL_NO), QStringLiteral(" 2"));
}

// The second announcement of one device: does it rewrite the row? A rewrite is seen as the
// row's texts coming back after the test scribbled over the MAC cell; a row that is not
// rewritten keeps the scribble and its record keeps its old fields.
void DeviceTableTest::repeatedAnnouncement_data()
{
    QTest::addColumn<std::function<void(DeviceRecord&)>>("change");
    QTest::addColumn<bool>("rewritten");

    using Change = std::function<void(DeviceRecord&)>;
    QTest::newRow("unchanged") << Change([](DeviceRecord&) {}) << false;
    QTest::newRow("new address") << Change([](DeviceRecord& r) { std::strcpy(r.ipAddress, "10.9.0.99"); }) << true;
    QTest::newRow("new version") << Change([](DeviceRecord& r) { std::strcpy(r.version, "2.5.0"); }) << true;
    QTest::newRow("heard through the other target") << Change([](DeviceRecord& r) { r.probeTarget = 1; }) << true;
    QTest::newRow("netmask") << Change([](DeviceRecord& r) { std::strcpy(r.netmask, "255.255.0.0"); }) << false;
    QTest::newRow("gateway") << Change([](DeviceRecord& r) { std::strcpy(r.gateway, "10.9.0.1"); }) << false;
    QTest::newRow("dns") << Change([](DeviceRecord& r) { std::strcpy(r.dns1, "1.1.1.1"); std::strcpy(r.dns2, "8.8.8.8"); }) << false;
    QTest::newRow("master") << Change([](DeviceRecord& r) { std::strcpy(r.masterAddress, "10.9.0.3"); }) << false;
    QTest::newRow("address mode") << Change([](DeviceRecord& r) { r.addressMode = 0; }) << false;
    QTest::newRow("ports and https") << Change([](DeviceRecord& r) { r.httpPort = 8080; r.httpsPort = 8443; r.httpsEnabled = 1; }) << false;
}

void DeviceTableTest::repeatedAnnouncement()
{
    QFETCH(std::function<void(DeviceRecord&)>, change);
    QFETCH(bool, rewritten);

    WindowUnderTest w;
    CCheckListCtrl& list = *w.window->deviceList;
    const DeviceRecord first = Device("00:1A:2B:3C:4D:5E");
    w.Announce(first);
    list.SetItemState(0, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    list.SetItemText(0, COL_RESULT, QStringLiteral("kept"));
    list.SetItemText(0, COL_MAC, QStringLiteral("scribble"));

    DeviceRecord second = first;
    change(second);
    w.Announce(second);

    QCOMPARE(list.GetItemCount(), 1);
    QCOMPARE(list.GetItemText(0, COL_NO), QStringLiteral(" 1"));
    QCOMPARE(list.GetItemText(0, COL_RESULT), QStringLiteral("kept"));
    QVERIFY(list.GetCheck(0));
    QCOMPARE(list.GetItemText(0, COL_MAC), rewritten ? QStringLiteral("00:1A:2B:3C:4D:5E") : QStringLiteral("scribble"));
    DeviceRecord expected = rewritten ? second : first;
    expected.shown = 1;
    QVERIFY(std::memcmp(list.GetItemData(0), &expected, sizeof expected) == 0);
    QCOMPARE(list.GetItemText(0, COL_ADDRESS), QString::fromLatin1(expected.ipAddress));
}

void DeviceTableTest::macTextsDifferingInCaseAreTwoRows()
{
    WindowUnderTest w;
    w.Announce(Device("00:1a:2b:3c:4d:5e"));
    w.Announce(Device("00:1A:2B:3C:4D:5E"));
    QCOMPARE(w.window->deviceList->GetItemCount(), 2);
}

void DeviceTableTest::numberColumnTexts_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<int>("licensed");
    QTest::addColumn<QStringList>("texts");   // Product, Model, Type, Licensed

    QTest::newRow("server, first edition, lowest type") << 0 << 1 << 1 << 1 << QStringList{"Server", "Tundra", "1", "Yes"};
    QTest::newRow("1 door, second edition, highest type") << 1 << 2 << 512 << 0 << QStringList{"1 Door", "Summit", "512", "No"};
    QTest::newRow("2 door, third edition") << 2 << 3 << 100 << 2 << QStringList{"2 Door", "Meridian", "100", "No"};
    QTest::newRow("4 door, elevator") << 4 << 7 << 7 << 255 << QStringList{"4 Door", "Elevator", "7", "No"};
    QTest::newRow("unknown product, model 0, type 0") << 3 << 0 << 0 << 1 << QStringList{"N/A", "N/A", "N/A", "Yes"};
    QTest::newRow("product 5, model 4, type 513") << 5 << 4 << 513 << 1 << QStringList{"N/A", "N/A", "N/A", "Yes"};
    QTest::newRow("product 255, model 6, type 65535") << 255 << 6 << 65535 << 1 << QStringList{"N/A", "N/A", "N/A", "Yes"};
    QTest::newRow("model 8") << 0 << 8 << 2 << 1 << QStringList{"Server", "N/A", "2", "Yes"};
}

void DeviceTableTest::numberColumnTexts()
{
    QFETCH(int, productKind);
    QFETCH(int, model);
    QFETCH(int, typeNumber);
    QFETCH(int, licensed);
    QFETCH(QStringList, texts);

    WindowUnderTest w;
    DeviceRecord record = Device("00:1A:2B:3C:4D:5E");
    record.productKind = static_cast<uint8_t>(productKind);
    record.model = static_cast<uint8_t>(model);
    record.typeNumber = static_cast<uint16_t>(typeNumber);
    record.licensed = static_cast<uint8_t>(licensed);
    w.Announce(record);

    const CCheckListCtrl& list = *w.window->deviceList;
    QCOMPARE((QStringList{list.GetItemText(0, COL_PRODUCT), list.GetItemText(0, COL_MODEL),
                          list.GetItemText(0, COL_TYPE), list.GetItemText(0, COL_LICENSED)}),
             texts);
}

void DeviceTableTest::threeEventsInOneDrainLandInArrivalOrder()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    // An update of the first device queued behind two new ones: order decides the texts.
    DeviceRecord a = Device("00:00:00:00:00:0A", "10.9.0.10");
    const DeviceRecord b = Device("00:00:00:00:00:0B", "10.9.0.11");
    const DeviceRecord c = Device("00:00:00:00:00:0C", "10.9.0.12");
    w.Announce(a);
    std::strcpy(a.ipAddress, "10.9.0.20");

    const DeviceRecord* arrivals[] = {&b, &a, &c};
    for (const DeviceRecord* record : arrivals)
        w.channel().Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(record), {});
    QCOMPARE(window.eventQueue.size(), std::size_t{3});

    window.OnDeviceEvents(SCAN_MSG_DEVICE, 0);   // the first of the three posted drains
    QVERIFY(window.eventQueue.empty());
    const CCheckListCtrl& list = *window.deviceList;
    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(RowTexts(list, 0).mid(COL_NO, 2), (QStringList{" 1", "00:00:00:00:00:0A"}));
    QCOMPARE(list.GetItemText(0, COL_ADDRESS), QStringLiteral("10.9.0.20"));
    QCOMPARE(RowTexts(list, 1).mid(COL_NO, 2), (QStringList{" 2", "00:00:00:00:00:0B"}));
    QCOMPARE(RowTexts(list, 2).mid(COL_NO, 2), (QStringList{" 3", "00:00:00:00:00:0C"}));

    QSignalSpy changes(list.model(), &QAbstractItemModel::dataChanged);
    QCoreApplication::sendPostedEvents();   // the three posted drains find the queue empty
    QCOMPARE(changes.count(), 0);
}

void DeviceTableTest::changeReply_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("replyMac");
    QTest::addColumn<int>("changeResult");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("shown");

    const QString mac = QStringLiteral("00:1A:2B:3C:4D:5E");
    QTest::newRow("checked, applied") << true << mac << 0 << "Network setup successful" << 0;
    QTest::newRow("checked, refused") << true << mac << 3 << "Failed to set network" << 1;
    QTest::newRow("unchecked, applied") << false << mac << 0 << "Sending..." << 1;
    QTest::newRow("checked, other device") << true << "00:1A:2B:3C:4D:5F" << 0 << "Sending..." << 1;
    QTest::newRow("checked, other case") << true << "00:1a:2b:3c:4d:5e" << 0 << "Sending..." << 1;
}

void DeviceTableTest::changeReply()
{
    QFETCH(bool, checked);
    QFETCH(QString, replyMac);
    QFETCH(int, changeResult);
    QFETCH(QString, result);
    QFETCH(int, shown);

    WindowUnderTest w;
    CCheckListCtrl& list = *w.window->deviceList;
    const DeviceRecord device = Device("00:1A:2B:3C:4D:5E");
    w.Announce(device);
    w.Announce(Device("00:1A:2B:3C:4D:70", "10.9.0.70"));   // a bystander, checked, other MAC
    list.SetItemState(0, checked ? STATE_CHECKED : STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    list.SetItemState(1, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    list.SetItemText(0, COL_RESULT, QStringLiteral("Sending..."));
    list.SetItemText(1, COL_RESULT, QStringLiteral("Sending..."));

    w.Announce(Reply(replyMac.toLatin1().constData(), changeResult), SCAN_MSG_SET_RESULT);

    QCOMPARE(list.GetItemText(0, COL_RESULT), result);
    QCOMPARE(list.GetItemData(0)->shown, shown);
    QCOMPARE(list.GetItemText(1, COL_RESULT), QStringLiteral("Sending..."));
    QCOMPARE(QString::fromLatin1(list.GetItemData(0)->ipAddress), QStringLiteral("10.9.0.50"));   // not the reply's

    // After an applied change the next announcement rewrites the row, even unchanged.
    list.SetItemText(0, COL_MAC, QStringLiteral("scribble"));
    w.Announce(device);
    QCOMPARE(list.GetItemText(0, COL_MAC), shown == 0 ? QString::fromLatin1(device.mac) : QStringLiteral("scribble"));
}

void DeviceTableTest::clearRestartsNumberingAndResetsHeader()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    CCheckListCtrl& list = *window.deviceList;
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    ClickHeaderAt(list, 5);   // check all
    ClickHeaderAt(list, 40);  // an ordinary click flips the direction flag
    QCOMPARE(list.header->allChecked, 1);
    QCOMPARE(list.header->directionFlag, 1);
    QCOMPARE(list.header->lastColumn, 0);

    QTest::mouseClick(DlgItemAs<QPushButton>(window, CVantrelDlg::IDC_CLEAR), Qt::LeftButton);

    QCOMPARE(list.GetItemCount(), 0);
    QCOMPARE(list.header->allChecked, 0);
    QCOMPARE(list.header->directionFlag, 0);
    QCOMPARE(list.header->lastColumn, -1);
    QCOMPARE(list.header->ItemImage(), 1);
    // Emptying raises no row state change, so the count stands until the next one.
    QCOMPARE(window.checkedCount, 2);

    w.Announce(Device("00:00:00:00:00:03"));
    QCOMPARE(list.GetItemText(0, COL_NO), QStringLiteral(" 1"));
}

void DeviceTableTest::headerClickChecksAllAndRecounts_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("checksAll");

    QTest::newRow("x = 21, in the box") << 21 << true;
    QTest::newRow("x = 22, an ordinary click") << 22 << false;
}

void DeviceTableTest::headerClickChecksAllAndRecounts()
{
    QFETCH(int, x);
    QFETCH(bool, checksAll);

    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    CCheckListCtrl& list = *window.deviceList;
    QWidget* network = DlgItem(window, CVantrelDlg::IDC_NETWORK);
    for (const char* mac : {"00:00:00:00:00:01", "00:00:00:00:00:02", "00:00:00:00:00:03"})
        w.Announce(Device(mac));
    list.SetItemState(1, STATE_CHECKED, LVIS_STATEIMAGEMASK);   // some checked, box unticked
    QCOMPARE(window.checkedCount, 1);

    ClickHeaderAt(list, x);
    QCOMPARE(window.checkedCount, checksAll ? 3 : 1);
    QCOMPARE(list.header->allChecked, checksAll ? 1 : 0);
    QCOMPARE(list.header->ItemImage(), checksAll ? 2 : 1);
    QVERIFY(network->isEnabled());
    QCoreApplication::sendPostedEvents();   // the ordinary click's message has no effect
    QCOMPARE(window.checkedCount, checksAll ? 3 : 1);

    if (checksAll) {
        ClickHeaderAt(list, x);
        QCOMPARE(window.checkedCount, 0);
        QCOMPARE(list.header->allChecked, 0);
        QCOMPARE(list.header->ItemImage(), 1);
        QVERIFY(!network->isEnabled());
        for (int row = 0; row < 3; ++row)
            QVERIFY(!list.GetCheck(row));
    } else {
        QCOMPARE(list.header->lastColumn, 0);
    }
}

void DeviceTableTest::handCheckingFollowsHeaderAndNetworkButton()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    CCheckListCtrl& list = *window.deviceList;
    QWidget* network = DlgItem(window, CVantrelDlg::IDC_NETWORK);
    for (const char* mac : {"00:00:00:00:00:01", "00:00:00:00:00:02", "00:00:00:00:00:03"})
        w.Announce(Device(mac));

    list.SetItemState(0, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    QCOMPARE(window.checkedCount, 1);
    QVERIFY(network->isEnabled());
    list.SetItemState(1, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    QCOMPARE(list.header->ItemImage(), 1);
    list.SetItemState(2, STATE_CHECKED, LVIS_STATEIMAGEMASK);   // the last unchecked row
    QCOMPARE(list.header->allChecked, 1);
    QCOMPARE(list.header->ItemImage(), 2);

    list.SetItemState(1, STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    QCOMPARE(list.header->allChecked, 0);
    QCOMPARE(list.header->ItemImage(), 1);
    list.SetItemState(0, STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    list.SetItemState(2, STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    QCOMPARE(window.checkedCount, 0);
    QVERIFY(!network->isEnabled());

    // Selecting a row recounts without a visible change.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    QCOMPARE(window.checkedCount, 0);
    QCOMPARE(list.header->ItemImage(), 1);
}

void DeviceTableTest::doubleClickOpensDeviceLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("httpPort");
    QTest::addColumn<bool>("onRow");
    QTest::addColumn<QString>("link");   // empty: nothing opens

    QTest::newRow("with port") << "192.168.0.20" << 81 << true << "http://192.168.0.20:81";
    QTest::newRow("without port") << "192.168.0.20" << 0 << true << "http://192.168.0.20";
    QTest::newRow("below the last row") << "192.168.0.20" << 81 << false << "";
    QTest::newRow("not an address") << "evil.example/x?" << 80 << true << "";
    QTest::newRow("octet out of range") << "192.168.0.256" << 80 << true << "";
}

void DeviceTableTest::doubleClickOpensDeviceLink()
{
    QFETCH(QString, address);
    QFETCH(int, httpPort);
    QFETCH(bool, onRow);
    QFETCH(QString, link);

    WindowUnderTest w;
    CCheckListCtrl& list = *w.window->deviceList;
    DeviceRecord record = Device("00:1A:2B:3C:4D:5E", address.toLatin1().constData());
    record.httpPort = static_cast<uint16_t>(httpPort);
    w.Announce(record);

    const QRect cell = list.visualRect(list.model()->index(0, COL_ADDRESS));
    const QPoint at = onRow ? cell.center() : QPoint(cell.center().x(), cell.bottom() + 3 * cell.height());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);

    if (link.isEmpty()) {
        QVERIFY(w.links.empty());
    } else {
        QCOMPARE(w.links.size(), std::size_t{1});
        QCOMPARE(w.links.front().toString(), link);
    }
}

QTEST_MAIN(DeviceTableTest)
#include "DeviceTableTest.moc"
