// The main window's life: start-up state, the bound notification and Scan, the error
// boxes, the interface change, the layout, the window menu and the teardown order. Fake
// engines and made-up adapters; nothing here touches a network.

#include "AppTestKit.h"

#include "CAboutDlg.h"
#include "CCheckListCtrl.h"
#include "CVantrelDlg.h"
#include "DialogTemplate.h"
#include "Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <future>
#include <thread>

namespace {

QString StatusText(const CVantrelDlg& window)
{
    return DlgItemAs<QLabel>(window, CVantrelDlg::IDC_STATUS)->text();
}

bool Enabled(const CVantrelDlg& window, int id)
{
    return DlgItem(window, id)->isEnabled();
}

// 192.168.0.10 as the listener reports it: the first octet in the lowest-order byte.
constexpr intptr_t BOUND_192_168_0_10 = 192 | 168 << 8 | 0 << 16 | 10 << 24;

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpState();
    void withoutUsableInterfaceTheEngineStillStarts();
    void boundShowsAddressEnablesScanAndProbesOnce();
    void scanAlternatesTargetNumber();
    void errorBoxes_data();
    void errorBoxes();
    void realErrorBoxHasOnlyOk();
    void interfaceChangeReplacesEngineAndEmptiesTable();
    void replacedEngineLeavesNothingBehind();
    void teardownStopsEngineBeforeDeletingRows();
    void notificationGivenUpByStopIsNeverHandled();
    void layoutFollowsOuterRectangle();
    void aboutIsLastWindowMenuItem();
};

void MainWindowTest::initTestCase()
{
    qputenv("VANTREL_DEFAULT_CREDENTIALS", "installer");
}

void MainWindowTest::startUpState()
{
    WindowUnderTest w;
    const CVantrelDlg& window = *w.window;

    QVERIFY(!Enabled(window, CVantrelDlg::IDC_SCAN));
    QVERIFY(!Enabled(window, CVantrelDlg::IDC_NETWORK));
    QCOMPARE(StatusText(window), QString());
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.windowTitle(), QStringLiteral("Vantrel"));
    QCOMPARE(DlgItemAs<QLineEdit>(window, CVantrelDlg::IDC_USER_ID)->text(), QStringLiteral("installer"));
    QCOMPARE(DlgItemAs<QLineEdit>(window, CVantrelDlg::IDC_PASSWORD)->text(), QStringLiteral("installer"));

    QCOMPARE(window.interfaceCombo->count(), 2);
    QCOMPARE(window.interfaceCombo->itemText(0), QStringLiteral("eth0 ( 192.168.0.10 ) "));
    QCOMPARE(window.interfaceCombo->currentIndex(), 0);

    // One engine, configured with the first entry, aimed at this window, started.
    QCOMPARE(w.log.created, 1);
    QCOMPARE(w.log.started, 1);
    QCOMPARE(QString::fromStdU16String(w.log.ip), QStringLiteral("192.168.0.10"));
    QCOMPARE(QString::fromStdU16String(w.log.mask), QStringLiteral("255.255.255.0"));
    QCOMPARE(QString::fromStdU16String(w.log.mac), QStringLiteral("02:56:54:00:00:01"));
    QVERIFY(w.log.current->notifyWindow && w.log.current->notifyWindow->Exists());
    QCOMPARE(w.log.current->notifyMessage, WM_ENGINE_NOTIFY);
    QCOMPARE(w.log.current->stopWindow, w.log.current->notifyWindow);
    QCOMPARE(w.log.current->stopMessage, WM_ENGINE_STOPPED);
    QCOMPARE(w.log.probes, 0);

    const QStringList headings = {"No", "MAC ", "Product", "Model", "Type", "Licensed", "Address", "Version", "Result"};
    const QList<int> widths = {60, 140, 80, 120, 80, 80, 120, 80};
    const CCheckListCtrl& list = *window.deviceList;
    QCOMPARE(list.columnCount(), 9);
    for (int column = 0; column < 9; ++column) {
        QCOMPARE(list.horizontalHeaderItem(column)->text(), headings[column]);
        QCOMPARE(list.horizontalHeaderItem(column)->textAlignment(), int(Qt::AlignCenter));
        if (column < 8)
            QCOMPARE(list.columnWidth(column), widths[column]);
    }
    QCOMPARE(list.header->ItemImage(), 1);
}

void MainWindowTest::withoutUsableInterfaceTheEngineStillStarts()
{
    WindowUnderTest w(std::vector<AdapterInfo>{});
    QCOMPARE(w.window->interfaceCombo->count(), 0);
    QCOMPARE(w.log.started, 1);
    QVERIFY(w.log.ip.empty() && w.log.mask.empty() && w.log.mac.empty());
}

void MainWindowTest::boundShowsAddressEnablesScanAndProbesOnce()
{
    WindowUnderTest w;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    QTRY_COMPARE(StatusText(*w.window), QStringLiteral("  Bind Server 192.168.0.10 - 1"));
    QVERIFY(Enabled(*w.window, CVantrelDlg::IDC_SCAN));
    QCOMPARE(w.log.probes, 1);
    QCOMPARE(w.log.current->targetIndex.load(), 0);
}

void MainWindowTest::scanAlternatesTargetNumber()
{
    WindowUnderTest w;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    QTRY_VERIFY(Enabled(*w.window, CVantrelDlg::IDC_SCAN));

    auto* scan = DlgItemAs<QPushButton>(*w.window, CVantrelDlg::IDC_SCAN);
    for (const int expected : {2, 1, 2}) {
        QTest::mouseClick(scan, Qt::LeftButton);
        QCOMPARE(StatusText(*w.window), QStringLiteral("  Bind Server 192.168.0.10 - %1").arg(expected));
    }
    QCOMPARE(w.log.probes, 4);
}

void MainWindowTest::errorBoxes_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<qint64>("data");
    QTest::addColumn<QString>("text");      // empty: no box
    QTest::addColumn<QString>("caption");

    QTest::newRow("SCAN_MSG_ERR_NONE") << uint(SCAN_MSG_ERR_NONE) << qint64(0) << "SCAN_MSG_ERR_NONE\t" << "Vantrel";
    QTest::newRow("ERR_SOCKET_OPT") << uint(ERR_SOCKET_OPT) << qint64(0) << "ERR_SOCKET_OPT\t" << "Vantrel";
    QTest::newRow("ERR_BIND") << uint(ERR_BIND) << qint64(0) << "ERR_BIND\t\t" << "Vantrel";
    QTest::newRow("ERR_MEMORY") << uint(ERR_MEMORY) << qint64(0) << "ERR_MEMORY\t\t" << "Vantrel";
    QTest::newRow("ERR_RECV") << uint(ERR_RECV) << qint64(0) << "ERR_RECV\t\t" << "Vantrel";
    QTest::newRow("ERR_SEND, address in use") << uint(ERR_SEND) << qint64(98) << "ERR_SEND\t\t" << "Error = 98";
    QTest::newRow("ERR_SEND, negative") << uint(ERR_SEND) << qint64(-5) << "ERR_SEND\t\t" << "Error = -5";
    QTest::newRow("unknown error code") << 0xF0000009u << qint64(0) << "" << "";
    QTest::newRow("unknown data code") << 5u << qint64(0) << "" << "";
    QTest::newRow("engine stopped") << uint(WM_ENGINE_STOPPED) << qint64(-1) << "" << "";
}

void MainWindowTest::errorBoxes()
{
    QFETCH(uint, code);
    QFETCH(qint64, data);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    WindowUnderTest w;
    w.Announce(Device("00:00:00:00:00:01"));
    DlgItemAs<QLabel>(*w.window, CVantrelDlg::IDC_STATUS)->setText(QStringLiteral("before"));

    if (code == WM_ENGINE_STOPPED)
        w.log.current->stopWindow->Post(WM_ENGINE_STOPPED, 0, static_cast<intptr_t>(data));
    else
        w.channel().Post(WM_ENGINE_NOTIFY, code, static_cast<intptr_t>(data));
    // A box that must come after it: once it is there, the message under test was handled.
    w.channel().Post(WM_ENGINE_NOTIFY, ERR_BIND, 0);
    QTRY_COMPARE(w.boxes.empty() ? QString() : w.boxes.back().first, QStringLiteral("ERR_BIND\t\t"));

    std::vector<std::pair<QString, QString>> expected;
    if (!text.isEmpty())
        expected.emplace_back(text, caption);
    expected.emplace_back(QStringLiteral("ERR_BIND\t\t"), QStringLiteral("Vantrel"));
    QCOMPARE(w.boxes, expected);
    // Failures change nothing else.
    QCOMPARE(StatusText(*w.window), QStringLiteral("before"));
    QCOMPARE(w.window->deviceList->GetItemCount(), 1);
    QVERIFY(!Enabled(*w.window, CVantrelDlg::IDC_SCAN));
}

void MainWindowTest::realErrorBoxHasOnlyOk()
{
    WindowUnderTest w;
    const ScopedMessageBoxSink realBox{nullptr};
    QString text, title;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        text = box->text();
        title = box->windowTitle();
        buttons = box->standardButtons();
        box->accept();
    });
    w.window->OnDeviceEvents(ERR_SEND, 10054);   // returns once the box is closed
    QCOMPARE(text, QStringLiteral("ERR_SEND\t\t"));
    QCOMPARE(title, QStringLiteral("Error = 10054"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void MainWindowTest::interfaceChangeReplacesEngineAndEmptiesTable()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    QTRY_VERIFY(Enabled(window, CVantrelDlg::IDC_SCAN));
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    window.deviceList->SetItemState(0, STATE_CHECKED, LVIS_STATEIMAGEMASK);

    window.interfaceCombo->setCurrentIndex(1);   // as the user's pick

    QCOMPARE(window.deviceList->GetItemCount(), 0);
    QCOMPARE(w.log.rowsAtStop, 0);   // rows went before the engine stopped
    QCOMPARE(w.log.stopped, 1);
    QCOMPARE(w.log.destroyed, 1);
    QCOMPARE(w.log.created, 2);
    QCOMPARE(w.log.started, 2);
    QCOMPARE(QString::fromStdU16String(w.log.ip), QStringLiteral("10.20.30.40"));
    QCOMPARE(QString::fromStdU16String(w.log.mask), QStringLiteral("255.255.0.0"));
    QCOMPARE(QString::fromStdU16String(w.log.mac), QStringLiteral("02:56:54:00:00:02"));
    QCOMPARE(QString::fromUtf16(window.selectedIp), QStringLiteral("10.20.30.40"));
    QVERIFY(!Enabled(window, CVantrelDlg::IDC_SCAN));
    // Left as they were: the status line, the count and the Network button.
    QCOMPARE(StatusText(window), QStringLiteral("  Bind Server 192.168.0.10 - 1"));
    QCOMPARE(window.checkedCount, 1);
    QVERIFY(Enabled(window, CVantrelDlg::IDC_NETWORK));
}

void MainWindowTest::replacedEngineLeavesNothingBehind()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    CNotifyWindow& old = w.channel();
    // The old engine's device is queued and its bound notice posted, but neither is
    // handled before the user picks the other interface.
    const DeviceRecord heardOnOld = Device("00:00:00:00:00:01");
    old.Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&heardOnOld), {});
    old.Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, BOUND_192_168_0_10);
    old.Post(WM_ENGINE_NOTIFY, ERR_RECV, 0);
    QCOMPARE(window.eventQueue.size(), std::size_t{1});

    window.interfaceCombo->setCurrentIndex(1);
    QVERIFY(window.eventQueue.empty());

    const intptr_t newAddress = 10 | 20 << 8 | 30 << 16 | 40 << 24;
    w.channel().Post(WM_ENGINE_NOTIFY, SCAN_MSG_BOUND, newAddress);
    QTRY_COMPARE(StatusText(window), QStringLiteral("  Bind Server 10.20.30.40 - 1"));
    QCOMPARE(window.deviceList->GetItemCount(), 0);
    QCOMPARE(w.log.probes, 1);   // only the new engine's first probe
    QVERIFY(w.boxes.empty());
}

void MainWindowTest::teardownStopsEngineBeforeDeletingRows()
{
    WindowUnderTest w;
    w.Announce(Device("00:00:00:00:00:01"));
    w.Announce(Device("00:00:00:00:00:02"));
    w.window.reset();
    QCOMPARE(w.log.stopped, 1);
    QCOMPARE(w.log.rowsAtStop, 2);
    QCOMPARE(w.log.destroyed, 1);
}

// The listener's notification waits for the window's thread while that thread is busy
// stopping the listener: the stop gives the notification up, and it is never handled.
void MainWindowTest::notificationGivenUpByStopIsNeverHandled()
{
    WindowUnderTest w;
    CNotifyWindow& channel = w.channel();
    std::stop_source stop;
    std::promise<bool> delivered;
    std::future<bool> result = delivered.get_future();
    const DeviceRecord record = Device("00:00:00:00:00:01");

    // When the window's thread reaches the notification, the listener is waiting in Send
    // for sure. There the thread does what the engine's stop does first: it gives up the
    // listener's sends, and then waits for the listener without handling anything.
    bool senderReturnedInTime = false;
    OnFirstDelivery busy(WM_ENGINE_NOTIFY, [&] {
        stop.request_stop();
        senderReturnedInTime = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        return OnFirstDelivery::Deliver;
    });
    std::thread listener([&] {
        delivered.set_value(channel.Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&record),
                                         stop.get_token()));
    });
    QTRY_VERIFY(busy.done());
    listener.join();
    QVERIFY(senderReturnedInTime);
    QCOMPARE(result.get(), false);
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.window->eventQueue.empty());
    QCOMPARE(w.window->deviceList->GetItemCount(), 0);
}

void MainWindowTest::layoutFollowsOuterRectangle()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;
    QWidget* status = DlgItem(window, CVantrelDlg::IDC_STATUS);
    const int statusWidth = status->width();

    for (const QSize size : {QSize(1000, 600), QSize(700, 420)}) {
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        const QRect outer = window.frameGeometry();
        const QRect client = window.geometry();
        const int left = outer.left() - client.left();
        const int right = outer.left() + outer.width() - client.left();
        const int bottom = outer.top() + outer.height() - client.top();
        QCOMPARE(window.deviceList->geometry(), QRect(left + 20, 75, right - left - 40, bottom - 110));
        QCOMPARE(status->geometry(), QRect(left + 14, bottom - 30, statusWidth, 13));
    }
}

void MainWindowTest::aboutIsLastWindowMenuItem()
{
    WindowUnderTest w;
    CVantrelDlg& window = *w.window;

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(300, 40), window.mapToGlobal(QPoint(300, 40)));
    QCoreApplication::sendEvent(&window, &rightClick);
    QMenu* menu = window.windowMenu();
    QVERIFY(menu && menu->isVisible());

    const QList<QAction*> items = menu->actions();
    QVERIFY(items.size() >= 2);
    QCOMPARE(items.last()->text(), LoadString(101));
    QVERIFY(items[items.size() - 2]->isSeparator());
    menu->hide();

    QString caption;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<CAboutDlg*>(QApplication::activeModalWidget()));
        QWidget* about = QApplication::activeModalWidget();
        caption = about->windowTitle();
        QTest::mouseClick(DlgItemAs<QPushButton>(*about, 1), Qt::LeftButton);
    });
    items.last()->trigger();   // returns once the About box is closed
    QCOMPARE(caption, QStringLiteral("Vantrel 정보"));
    QVERIFY(window.isVisible());
    QCOMPARE(w.log.created, 1);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
