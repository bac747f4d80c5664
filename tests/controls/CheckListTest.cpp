// The check list and its header: row states, their notifications, the header's click
// zone, check-all and the message an ordinary header click posts.

#include "CCheckListCtrl.h"
#include "WindowMessageEvent.h"

#include "DeviceRecord.h"
#include "Protocol.h"

#include <QCursor>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Drives the Qt check list with mouse and key events inside a shown parent window, then checks row
// states, signals, header fields and posted messages. Before each test init builds a new parent
// with a list inside it and blank records, so no state carries over. A QSignalSpy gathers the
// list's notifications, and SignalRows turns them into row numbers. An ordinary header click posts
// an event to the parent, where MessageRecorder::event stores it as a Message; this happens on
// delivery, so a test that expects messages has to deliver the posted events or wait first.
struct Message {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const Message&) const = default;
};

// Stands in for the main window: keeps every window message posted to it.
class MessageRecorder : public QWidget {
public:
    std::vector<Message> messages;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == WindowMessageEvent::EventType()) {
            const auto* m = static_cast<WindowMessageEvent*>(e);
            messages.push_back({m->message(), m->wParam(), m->lParam()});
            // True ends the handling here; other events go on to QWidget, which the window needs
            // to show and paint itself.
            return true;
        }
        return QWidget::event(e);
    }
};

// Takes the first argument of each recorded signal, the row. Order and repeats are kept, so a
// comparison with an exact list also catches a second notice for the same row.
QList<int> SignalRows(const QSignalSpy& spy)
{
    QList<int> rows;
    for (const QList<QVariant>& call : spy)
        rows.append(call.at(0).toInt());
    return rows;
}

}   // namespace

// QtTest finds the tests through the private slots: a slot named with _data fills the table for
// the slot it is named after, and init and cleanup run around every table row, so rows added for
// one case are gone in the next.
class CheckListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerClickZone_data();
    void headerClickZone();
    void ordinaryClicksAlternateDirection();
    void checkAllSetsEveryRowOnce_data();
    void checkAllSetsEveryRowOnce();
    void checkBoxClickOnEmptyTableFlipsImageOnly();
    void stateImageValuesReadBack_data();
    void stateImageValuesReadBack();
    void stateChangesNotifyOncePerRow();
    void userTogglesRowCheckBox();
    void doubleClickNamesRow();
    void itemDataAndTexts();
    void headerPaintsImageInClickZone();

private:
    void AddRows(int count);
    QPoint HeaderPoint(int x) const;
    void ClickHeaderAt(int x);

    // Owns the list too, as its Qt parent.
    std::unique_ptr<MessageRecorder> window;
    CCheckListCtrl* list = nullptr;
    // The list's rows point into this vector, so it must not be resized while rows exist.
    std::vector<DeviceRecord> records;
};

void CheckListTest::init()
{
    window = std::make_unique<MessageRecorder>();
    window->resize(800, 400);
    list = new CCheckListCtrl(window.get());
    list->setGeometry(10, 10, 780, 380);
    const char* headings[] = {"No", "MAC ", "Product"};
    // Column 0 is 60 wide, so the positions clicked through ClickHeaderAt, from 0 to 40, all fall
    // inside it.
    for (int c = 0; c < 3; ++c)
        list->InsertColumn(c, QString::fromUtf8(headings[c]), c == 0 ? 60 : 120);
    QCOMPARE(list->InitHeaderCheck(), 1);
    records.assign(8, DeviceRecord{});
    window->show();
    // The tests map points to the screen and click on them, which needs a window that is really
    // showing.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void CheckListTest::cleanup()
{
    // Deleting the window deletes the list with it, so the plain pointer is cleared next.
    window.reset();
    list = nullptr;
}

void CheckListTest::AddRows(int count)
{
    for (int i = 0; i < count; ++i) {
        const int n = list->GetItemCount();
        QCOMPARE(list->InsertItem(n, QStringLiteral(" %1").arg(n + 1), &records.at(n)), n);
    }
}

QPoint CheckListTest::HeaderPoint(int x) const
{
    return QPoint(x, list->header->viewport()->height() / 2);
}

// A real click; the header reads the cursor when it handles the click, so the cursor
// is put where the click lands.
void CheckListTest::ClickHeaderAt(int x)
{
    // The header is a scroll area, so mouse events belong to its viewport. The same viewport point
    // serves twice: mapped to the screen for the cursor, and as it is for the click.
    QWidget* viewport = list->header->viewport();
    QCursor::setPos(viewport->mapToGlobal(HeaderPoint(x)));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, HeaderPoint(x));
}

void CheckListTest::headerClickZone_data()
{
    // Column names and types have to match the QFETCH lines of the test.
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("checkBoxClick");
    QTest::newRow("left edge") << 0 << true;
    QTest::newRow("last pixel of the box zone") << 21 << true;
    QTest::newRow("first pixel after it") << 22 << false;
    QTest::newRow("on the heading text") << 40 << false;
}

void CheckListTest::headerClickZone()
{
    QFETCH(int, x);
    QFETCH(bool, checkBoxClick);
    AddRows(3);

    ClickHeaderAt(x);
    // Delivers what is queued for the window now. Without it an empty message list could just mean
    // that the message had not arrived yet.
    QCoreApplication::sendPostedEvents(window.get());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(list->GetCheck(row), checkBoxClick);
    QCOMPARE(list->header->allChecked, checkBoxClick ? 1 : 0);
    QCOMPARE(list->header->ItemImage(), checkBoxClick ? 2 : 1);
    QCOMPARE(list->header->lastColumn, checkBoxClick ? -1 : 0);
    // The direction flag starts at 0 and is flipped for the post, so the first ordinary click
    // carries 1.
    if (checkBoxClick)
        QVERIFY(window->messages.empty());
    else
        QCOMPARE(window->messages, (std::vector<Message>{{WM_HEADER_CLICK, 0, 1}}));
}

void CheckListTest::ordinaryClicksAlternateDirection()
{
    AddRows(2);
    ClickHeaderAt(22);
    // Called directly, with the cursor still at x = 22 from the click above, outside the box zone.
    list->header->OnHeaderItemClick(2);
    list->header->OnHeaderItemClick(-1);   // no column: ignored
    list->header->OnHeaderItemClick(1);
    // Runs the event loop until three messages have arrived. The flag goes 1, 0, 1 over the three
    // valid clicks, and the ignored one leaves it alone.
    QTRY_COMPARE(window->messages.size(), size_t{3});
    QCOMPARE(window->messages, (std::vector<Message>{{WM_HEADER_CLICK, 0, 1}, {WM_HEADER_CLICK, 2, 0},
                                                      {WM_HEADER_CLICK, 1, 1}}));
    QCOMPARE(list->header->lastColumn, 1);
    QCOMPARE(list->header->directionFlag, 1);
    QCOMPARE(list->GetCheck(0), false);

    // Without a window above the list nothing is posted and the direction stays.
    CCheckListCtrl orphan;
    orphan.InsertColumn(0, QStringLiteral("No"), 60);
    orphan.InitHeaderCheck();
    orphan.header->OnHeaderItemClick(1);
    QCOMPARE(orphan.header->lastColumn, 1);
    QCOMPARE(orphan.header->directionFlag, 0);
}

void CheckListTest::checkAllSetsEveryRowOnce_data()
{
    QTest::addColumn<QList<int>>("checkedByHand");
    // Rows whose state check-all really alters, the ones not in checkedByHand.
    QTest::addColumn<QList<int>>("changedByCheckAll");
    QTest::newRow("none checked") << QList<int>{} << QList<int>{0, 1, 2, 3};
    QTest::newRow("some checked") << QList<int>{1, 3} << QList<int>{0, 2};
    QTest::newRow("all checked, header still clear") << QList<int>{0, 1, 2, 3} << QList<int>{};
}

void CheckListTest::checkAllSetsEveryRowOnce()
{
    QFETCH(QList<int>, checkedByHand);
    QFETCH(QList<int>, changedByCheckAll);
    AddRows(4);
    for (int row : checkedByHand)
        list->SetItemState(row, STATE_CHECKED, LVIS_STATEIMAGEMASK);

    // Created after the ticks by hand, so their signals are not counted.
    QSignalSpy changed(list, &CCheckListCtrl::itemStateChanged);
    ClickHeaderAt(10);
    for (int row = 0; row < 4; ++row)
        QVERIFY(list->GetCheck(row));
    QCOMPARE(SignalRows(changed), changedByCheckAll);

    // The second click unchecks every row, whichever were checked before.
    changed.clear();
    ClickHeaderAt(10);
    for (int row = 0; row < 4; ++row)
        QVERIFY(!list->GetCheck(row));
    // The first click left every row checked, so now all four change, in row order.
    QCOMPARE(SignalRows(changed), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(list->header->ItemImage(), 1);
    QVERIFY(window->messages.empty());
}

void CheckListTest::checkBoxClickOnEmptyTableFlipsImageOnly()
{
    QSignalSpy changed(list, &CCheckListCtrl::itemStateChanged);
    ClickHeaderAt(21);
    // The flag and the image flip with each click by themselves; they are not worked out from the
    // rows.
    QCOMPARE(list->header->allChecked, 1);
    QCOMPARE(list->header->ItemImage(), 2);
    ClickHeaderAt(21);
    QCOMPARE(list->header->allChecked, 0);
    QCOMPARE(list->header->ItemImage(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(list->GetItemCount(), 0);

    // A second set-up leaves the header as it is.
    list->header->allChecked = 1;
    list->header->SetItemImage(2);
    QCOMPARE(list->InitHeaderCheck(), 1);
    QCOMPARE(list->header->allChecked, 1);
    QCOMPARE(list->header->ItemImage(), 2);
}

void CheckListTest::stateImageValuesReadBack_data()
{
    QTest::addColumn<unsigned>("written");
    QTest::addColumn<unsigned>("readBack");
    QTest::addColumn<bool>("checked");
    QTest::newRow("checked") << 0x2000u << 0x2000u << true;
    QTest::newRow("unchecked") << 0x1000u << 0x1000u << false;
    // The mask keeps the top four of the low 16 bits: 0x2003 & 0xF000 is 0x2000. The 3 that is
    // dropped would be the focused and selected bits, which the test then expects to read as 0.
    QTest::newRow("other bits outside the mask are ignored") << 0x2003u << 0x2000u << true;
}

void CheckListTest::stateImageValuesReadBack()
{
    QFETCH(unsigned, written);
    QFETCH(unsigned, readBack);
    QFETCH(bool, checked);
    AddRows(2);
    // A new row already has the empty box, state image 1 shifted up by 12 bits, and not a state of
    // 0.
    QCOMPARE(list->GetItemState(0, LVIS_STATEIMAGEMASK), STATE_UNCHECKED);   // a new row

    list->SetItemState(0, written, LVIS_STATEIMAGEMASK);
    QCOMPARE(list->GetItemState(0, LVIS_STATEIMAGEMASK), readBack);
    QCOMPARE(list->GetCheck(0), checked);
    QCOMPARE(list->GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    QCOMPARE(list->GetCheck(1), false);
}

void CheckListTest::stateChangesNotifyOncePerRow()
{
    // Watching starts before the rows are added, so that the notices for their first boxes are
    // seen.
    QSignalSpy changed(list, &CCheckListCtrl::itemStateChanged);
    AddRows(3);
    QCOMPARE(SignalRows(changed), (QList<int>{0, 1, 2}));   // each new row gets its box

    changed.clear();
    list->SetItemState(1, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    list->SetItemState(1, STATE_CHECKED, LVIS_STATEIMAGEMASK);   // no change, no notice
    list->SetItemText(1, 0, QStringLiteral(" 9"));               // text is not state
    list->SetItemText(1, 2, QStringLiteral("Server"));
    QCOMPARE(SignalRows(changed), QList<int>{1});

    changed.clear();
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    QCOMPARE(SignalRows(changed), QList<int>{2});
    // Only the selected bit was in the mask, so the box written at insertion is still there.
    QCOMPARE(list->GetItemState(2, LVIS_SELECTED | LVIS_STATEIMAGEMASK), LVIS_SELECTED | STATE_UNCHECKED);

    changed.clear();
    list->SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    QCOMPARE(SignalRows(changed), QList<int>{0});

    // Selecting another row by hand: the old and the new row change.
    changed.clear();
    // Column 2 keeps the click away from the check box in column 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 2)).center());
    QVERIFY(list->GetItemState(1, LVIS_SELECTED));
    QVERIFY(!list->GetItemState(2, LVIS_SELECTED));
    const QList<int> rows = SignalRows(changed);
    // The focus leaves row 0 in the same click, so the test leaves number and order of the notices
    // open and asks only for rows 1 and 2.
    QVERIFY2(rows.contains(1) && rows.contains(2), qPrintable(QStringLiteral("%1 notices").arg(rows.size())));
    QVERIFY(list->GetCheck(1));   // selecting does not touch the check box

    changed.clear();
    list->DeleteAllItems();
    QCOMPARE(list->GetItemCount(), 0);
    // Removing rows is not a state change and sends no notice.
    QCOMPARE(changed.count(), 0);
}

void CheckListTest::userTogglesRowCheckBox()
{
    AddRows(2);
    QSignalSpy changed(list, &CCheckListCtrl::itemStateChanged);
    const QModelIndex cell = list->model()->index(1, 0);
    // Asks the style where it puts the check box of this cell, so the click hits it under whatever
    // style is in use. The HasCheckIndicator feature must be set, as it tells the style that the
    // cell has a box.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(cell);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    QVERIFY(list->GetCheck(1));
    QVERIFY(!list->GetCheck(0));
    // Only asks that row 1 is among the notices, as the click may also select or focus the row.
    QVERIFY(SignalRows(changed).contains(1));

    // Space flips the focused row, also when the focus sits in another column.
    list->setCurrentCell(0, 2);
    // Moving the current cell can send notices of its own; they are dropped so that Space alone is
    // measured.
    changed.clear();
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(list->GetCheck(0));
    QCOMPARE(SignalRows(changed), QList<int>{0});
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!list->GetCheck(0));
    QVERIFY(list->GetCheck(1));
}

void CheckListTest::doubleClickNamesRow()
{
    AddRows(2);
    QSignalSpy clicked(list, &CCheckListCtrl::itemDoubleClicked);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 1)).center());
    const QRect last = list->visualRect(list->model()->index(1, 1));
    // Lands 20 pixels below the last row, on empty space, where the signal still comes but with
    // row -1.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(1).at(0).toInt(), -1);
}

void CheckListTest::itemDataAndTexts()
{
    AddRows(2);
    QCOMPARE(list->GetItemData(0), &records.at(0));
    QCOMPARE(list->GetItemData(1), &records.at(1));
    // A row past the end gives null instead of failing.
    QCOMPARE(list->GetItemData(2), nullptr);
    QCOMPARE(list->GetItemText(1, 0), QStringLiteral(" 2"));
    QCOMPARE(list->GetItemText(1, 2), QString());
    list->SetItemText(1, 2, QStringLiteral("4 Door"));
    QCOMPARE(list->GetItemText(1, 2), QStringLiteral("4 Door"));
    QCOMPARE(list->item(1, 2)->textAlignment(), int(Qt::AlignCenter));

    list->DeleteAllItems();
    QCOMPARE(list->GetItemCount(), 0);
    // Numbering starts over because AddRows counts the rows present: the new row is " 1" with the
    // first record again.
    AddRows(1);
    QCOMPARE(list->GetItemText(0, 0), QStringLiteral(" 1"));
    QCOMPARE(list->GetItemData(0), &records.at(0));
}

// Grabs the header as a picture and scans its first 40 columns of pixels. Along the middle line
// the first and the last grey pixel give the left and right border of the box.
void CheckListTest::headerPaintsImageInClickZone()
{
    // The box of images 1 and 2 must lie inside x <= 21, where a click reaches it. Its
    // border is grey; image 2 adds a black tick; magenta never shows.
    for (int image : {1, 2}) {
        list->header->SetItemImage(image);
        const QImage shot = list->header->grab().toImage();
        const int mid = shot.height() / 2;
        int left = -1, right = -1, black = 0, magenta = 0;
        for (int x = 0; x < 40; ++x) {
            for (int y = 0; y < shot.height(); ++y)
                magenta += shot.pixelColor(x, y) == QColor(255, 0, 255);
            if (shot.pixelColor(x, mid) == QColor(96, 96, 96)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        // left stays -1 when no grey was found, which fails here instead of passing as a box at
        // -1.
        QVERIFY2(left >= 0 && right <= CCheckHeadCtrl::CHECK_ZONE_RIGHT,
                 qPrintable(QStringLiteral("box at %1..%2").arg(left).arg(right)));
        // Black is counted strictly between the borders, so the heading text to the right of the
        // box cannot pass for a tick.
        for (int x = left + 1; x < right; ++x)
            for (int y = 0; y < shot.height(); ++y)
                black += shot.pixelColor(x, y) == QColor(0, 0, 0);
        QCOMPARE(magenta, 0);
        // Compares two truth values: image 1 must have no black pixel at all, image 2 at least
        // one.
        QCOMPARE(black > 0, image == 2);
    }
}

QTEST_MAIN(CheckListTest)
#include "CheckListTest.moc"
