// The main window on the Qt layer at the display scale of QT_SCALE_FACTOR (its run sets
// it, and the screen, through VANTREL_EXPECT_SCALE): Qt measures in device-independent
// pixels, so the rules' 96-dpi numbers hold as they are. No control over another, every
// one inside the window and every column heading whole, the window within its screen (at
// 150 % a 1280 x 800 one, 853 x 533 such pixels), rows as high before the first mark as
// after. On fake engines: no network.

#include "CVantrelDlg.h"
#include "ColumnTable.h"
#include "FakeEngine.h"
#include "MainWindowKit.h"
#include "QtCheckListView.h"
#include "QtDialogBuilder.h"
#include "QtText.h"
#include "QtWindow.h"
#include "QtWindowSystem.h"

#include <QHeaderView>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

double ExpectedScale()
{
    const char* scale = std::getenv("VANTREL_EXPECT_SCALE");
    return scale ? std::atof(scale) : 1.0;
}

QString Text(const QRect& r)
{
    return QStringLiteral("{%1, %2, %3 x %4}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}   // namespace

class ScaledWindowQtTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlWholeAndApart();
    void columnsAndHeadingsWhole();
    void rowsAsHighBeforeTheFirstMarkAsAfter();

private:
    QtWindowSystem system;
    EngineLog log;
    std::unique_ptr<CVantrelDlg> rules;
    std::unique_ptr<QtWindow> window;
};

void ScaledWindowQtTest::init()
{
    rules = std::make_unique<CVantrelDlg>(system);
    rules->adapterSource = [] { return std::optional(TwoAdapters()); };
    rules->session.engineFactory = [this](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
    rules->interfaceWatchFactory = [](std::function<void()>) { return std::unique_ptr<InterfaceWatch>(); };
    rules->userStateFile.clear();
    rules->session.settings.changeLogFile.clear();
    window = std::make_unique<QtWindow>(IDD_MAIN, *rules);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->devicePixelRatio(), ExpectedScale());   // the run's scale took
}

void ScaledWindowQtTest::cleanup()
{
    window.reset();   // its teardown runs the rules' OnDestroy
    rules.reset();
}

void ScaledWindowQtTest::everyControlWholeAndApart()
{
    QList<QWidget*> shown;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(window.get()))
            shown << child;
    QVERIFY(shown.size() >= 12);
    for (int a = 0; a < shown.size(); ++a) {
        const QRect rect = shown[a]->geometry();
        QVERIFY2(window->rect().contains(rect), qPrintable(shown[a]->objectName() + " at " + Text(rect)));
        for (int b = a + 1; b < shown.size(); ++b)
            QVERIFY2(!rect.intersects(shown[b]->geometry()),
                     qPrintable(shown[a]->objectName() + " " + Text(rect) + " over " + shown[b]->objectName() + " "
                                + Text(shown[b]->geometry())));
    }
    // The window fits its screen. (Its frame, and so where the window manager puts it, is
    // known only once the window shows: the window is sized before.)
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(),
             qPrintable(Text(window->geometry()) + " on " + Text(screen)));
    if (ExpectedScale() == 1.5)
        QCOMPARE(window->screen()->geometry().size() * 1.5, QSize(1280, 800));
}

void ScaledWindowQtTest::columnsAndHeadingsWhole()
{
    auto* list = DlgItemAs<QtCheckListView>(*window, IDC_DEVICE_LIST);
    QVERIFY(list);
    const RowCells headings = ColumnHeadings();
    const QHeaderView* header = list->horizontalHeader();
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        if (column != COL_RESULT)
            QCOMPARE(list->columnWidth(column), ColumnOf(column).width);
        // Column 0 has the header's box before its text.
        const int needed =
            header->fontMetrics().horizontalAdvance(ToQString(headings[column])) + (column == 0 ? 16 : 0);
        QVERIFY2(header->sectionSize(column) >= needed, qPrintable(QString::number(column)));
    }
}

void ScaledWindowQtTest::rowsAsHighBeforeTheFirstMarkAsAfter()
{
    auto* list = DlgItemAs<QtCheckListView>(*window, IDC_DEVICE_LIST);
    QVERIFY(list);
    for (const char* mac : {"02:00:00:00:00:01", "02:00:00:00:00:02"}) {
        EngineEvent heard;
        ClearEvent(heard);
        heard.code = SCAN_MSG_DEVICE;
        heard.record = Device(mac);
        rules->AddOrUpdateRow(heard);
    }
    QCOMPARE(window->ListGetItemCount(IDC_DEVICE_LIST), 2);
    const int height = list->rowHeight(1);
    QVERIFY(height >= list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list));   // the marks fit
    const int top = list->visualRect(list->model()->index(1, 0)).top();
    rules->SetResult(rules->DeviceOfRow(0), u"Failed to set network", u"No reply");
    QCOMPARE(window->ListGetItemTip(IDC_DEVICE_LIST, 0, COL_RESULT), u"No reply");
    QCoreApplication::processEvents();
    QCOMPARE(list->rowHeight(0), height);
    QCOMPARE(list->rowHeight(1), height);
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).top(), top);
    rules->OnClear();
}

QTEST_MAIN(ScaledWindowQtTest)
#include "ScaledWindowQtTest.moc"
