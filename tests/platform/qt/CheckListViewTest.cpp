// The report list of a Qt window and its header, through the window layer: row states
// and the notices they raise, the user's clicks and keys, item data and texts, the width
// of the last column, the header's image and what a header click reports.

#include "OwnerRows.h"
#include "QtCheckListView.h"
#include "QtHeaderView.h"
#include "QtText.h"
#include "QtWindow.h"

#include "Resource.h"

#include <QCursor>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kList = 1000;   // the device table of the main window
// Where the window rules take a header click as one on the check-all box.
constexpr int kClickZoneRight = 21;

struct HeaderClick {
    int column;
    // Measured from the left edge of the header's viewport, the same coordinates as the click
    // zone.
    int cursorX;
    bool operator==(const HeaderClick&) const = default;
};

// Keeps what the list tells the window's rules.
class Recorder : public CWindowEvents {
public:
    // Filled in step with changedChecks, so one index serves both. A test that looks up a check by
    // its row's index must clear both lists together.
    QList<int> changedRows;
    QList<bool> changedChecks;   // what each notice said of its row's box
    QList<int> doubleClickedRows;
    std::vector<HeaderClick> headerClicks;
    QList<int> listIds;   // of every notice

    void OnListItemChanged(int listId, int row, bool checked) override
    {
        listIds.append(listId);
        changedRows.append(row);
        changedChecks.append(checked);
    }
    void OnListDoubleClick(int listId, int row) override
    {
        listIds.append(listId);
        doubleClickedRows.append(row);
    }
    void OnHeaderItemClick(int listId, int column, int cursorX) override
    {
        listIds.append(listId);
        headerClicks.push_back({column, cursorX});
    }
};

}   // namespace

// Qt Test calls init before and cleanup after every run of a test slot, once for each data row, so
// each run gets a new window. A slot ending in _data only fills the table that QFETCH reads in the
// slot of the same name.
class CheckListViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateImageValuesReadBack_data();
    void stateImageValuesReadBack();
    void stateChangesNotifyOncePerRow();
    void userTogglesRowCheckBox();
    void doubleClickNamesRow();
    void itemDataAndTexts();
    void lastColumnTakesTheRest_data();
    void lastColumnTakesTheRest();
    void headerPaintsImageInClickZone_data();
    void headerPaintsImageInClickZone();
    void headerClickReportsColumnAndCursor_data();
    void headerClickReportsColumnAndCursor();
    void boundListReadsItsOwnersRowsAndAsksForChecks();
    void sortArrowFollowsTheLastCall();

private:
    void AddRows(int count);
    unsigned Check(int row) const { return window->ListGetItemState(kList, row, LVIS_STATEIMAGEMASK); }

    // Declared before window, so it is destroyed after the window that reports to it.
    Recorder events;
    std::unique_ptr<QtWindow> window;
    // Found inside window, not owned here; valid only between init and cleanup.
    QtCheckListView* list = nullptr;
    // Bounds the tests at 80 rows added through AddRows, whose at() throws beyond that.
    std::array<int, 80> records{};   // the rows' item data point here
};

void CheckListViewTest::init()
{
    // Emptied before the new window exists, so notices of the last run cannot leak into this one.
    events = Recorder();
    window = std::make_unique<QtWindow>(IDD_MAIN, events);
    list = DlgItemAs<QtCheckListView>(*window, kList);
    // A failure here leaves init, and Qt Test then skips the test slot, so the slots use list
    // without checking it.
    QVERIFY(list);
    // The numbers are edges: left, top, right and bottom, which makes the list 780 wide and 380
    // high.
    window->MoveDlgItem(kList, {10, 10, 790, 390});
    const char16_t* headings[] = {u"No", u"MAC ", u"Product"};
    // The sections start at x 0, 60 and 180. The click positions in the header tests depend on
    // these widths.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(window->ListInsertColumn(kList, c, headings[c], c == 0 ? 60 : 120), c);
    window->HeaderSetImageList(kList, IDB_HEADER_CHECKS);
    // Image 1 is the empty box. The header click test expects to find it unchanged afterwards.
    window->HeaderSetItemImage(kList, 0, 1);
    window->show();
    // The tests click at positions taken from the layout and grab pixels, so they wait until the
    // window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void CheckListViewTest::cleanup()
{
    window.reset();
    list = nullptr;
}

// Appends after the rows already there: with two present, the next is inserted at 2 with the text
// " 3" and the address of records[2]. A failed QCOMPARE returns from this helper only; the calling
// slot runs on, though it is marked as failed.
void CheckListViewTest::AddRows(int count)
{
    for (int i = 0; i < count; ++i) {
        const int n = window->ListGetItemCount(kList);
        const std::u16string text = ToU16(QStringLiteral(" %1").arg(n + 1));
        QCOMPARE(window->ListInsertItem(kList, n, text, reinterpret_cast<intptr_t>(&records.at(n))), n);
    }
}

void CheckListViewTest::stateImageValuesReadBack_data()
{
    QTest::addColumn<unsigned>("written");
    QTest::addColumn<unsigned>("readBack");
    // The state image's number sits in bits 12 to 15: 2 << 12 is 0x2000, the ticked box, and 1 <<
    // 12 is 0x1000, the clear one.
    QTest::newRow("checked") << 0x2000u << 0x2000u;
    QTest::newRow("unchecked") << 0x1000u << 0x1000u;
    QTest::newRow("other bits outside the mask are ignored") << 0x2003u << 0x2000u;
}

void CheckListViewTest::stateImageValuesReadBack()
{
    QFETCH(unsigned, written);
    QFETCH(unsigned, readBack);
    AddRows(2);
    QCOMPARE(Check(0), STATE_UNCHECKED);   // a new row

    window->ListSetItemState(kList, 0, written, LVIS_STATEIMAGEMASK);
    QCOMPARE(Check(0), readBack);
    // With 0x2003 written, the low bits are LVIS_FOCUSED (1) and LVIS_SELECTED (2). The mask
    // leaves them out, so neither may take effect.
    QCOMPARE(window->ListGetItemState(kList, 0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    QCOMPARE(Check(1), STATE_UNCHECKED);
    // Zero differs from STATE_UNCHECKED, so a missing row can be told from a clear box.
    QCOMPARE(window->ListGetItemState(kList, 5, LVIS_STATEIMAGEMASK), 0u);   // no such row
}

void CheckListViewTest::stateChangesNotifyOncePerRow()
{
    AddRows(3);
    QCOMPARE(events.changedRows, (QList<int>{0, 1, 2}));   // each new row gets its box
    QCOMPARE(events.changedChecks, (QList<bool>{false, false, false}));

    events.changedRows.clear();
    events.changedChecks.clear();
    window->ListSetItemState(kList, 1, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    window->ListSetItemState(kList, 1, STATE_CHECKED, LVIS_STATEIMAGEMASK);   // no change, no notice
    window->ListSetItemText(kList, 1, 0, u" 9");                              // text is not state
    window->ListSetItemText(kList, 1, 2, u"Server");
    // The whole list is compared, so a notice from the repeated state or from either text write
    // would fail here.
    QCOMPARE(events.changedRows, QList<int>{1});
    QCOMPARE(events.changedChecks, QList<bool>{true});

    events.changedRows.clear();
    window->ListSetItemState(kList, 2, LVIS_SELECTED, LVIS_SELECTED);
    QCOMPARE(events.changedRows, QList<int>{2});
    // A write under the selection mask keeps the box: both are read together, 0x0002 | 0x1000.
    QCOMPARE(window->ListGetItemState(kList, 2, LVIS_SELECTED | LVIS_STATEIMAGEMASK), LVIS_SELECTED | STATE_UNCHECKED);

    events.changedRows.clear();
    window->ListSetItemState(kList, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    // Focus moves without touching the selection: had row 2 lost it, a second notice would be
    // listed.
    QCOMPARE(events.changedRows, QList<int>{0});

    // Selecting another row by hand: the old and the new row change.
    events.changedRows.clear();
    // Column 2 is clicked to stay clear of the check box, which is in column 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 2)).center());
    QVERIFY(window->ListGetItemState(kList, 1, LVIS_SELECTED));
    QVERIFY(!window->ListGetItemState(kList, 2, LVIS_SELECTED));
    // Only the presence of both rows is asked for, as a click moves selection and focus and may
    // report a row more than once.
    QVERIFY2(events.changedRows.contains(1) && events.changedRows.contains(2),
             qPrintable(QStringLiteral("%1 notices").arg(events.changedRows.size())));
    QCOMPARE(Check(1), STATE_CHECKED);   // selecting does not touch the check box

    events.changedRows.clear();
    window->ListDeleteAllItems(kList);
    QCOMPARE(window->ListGetItemCount(kList), 0);
    // Removing rows is no state change, so clearing the table stays silent.
    QVERIFY(events.changedRows.isEmpty());
    QVERIFY(!events.listIds.isEmpty());
    // all_of holds for an empty list too, which is why the line before asks for at least one
    // notice.
    QVERIFY(std::all_of(events.listIds.begin(), events.listIds.end(), [](int id) { return id == kList; }));
}

void CheckListViewTest::userTogglesRowCheckBox()
{
    AddRows(2);
    events.changedRows.clear();
    events.changedChecks.clear();
    const QModelIndex cell = list->model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(cell);
    // The style reserves room for the box only with this flag set. The resulting rectangle is in
    // viewport coordinates, as visualRect is, so its centre can be clicked directly.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(Check(1), STATE_CHECKED);
    QCOMPARE(Check(0), STATE_UNCHECKED);
    QVERIFY(events.changedRows.contains(1));
    // The click can also report row 1 for its selection, so the last notice for that row is the
    // one looked up.
    QVERIFY(events.changedChecks.at(events.changedRows.lastIndexOf(1)));   // the notice says ticked

    // Space flips the focused row, also when the focus sits in another column.
    list->setCurrentIndex(list->model()->index(0, 2));
    // Moving the current cell raises notices of its own, so the lists are emptied after the move
    // and before the key.
    events.changedRows.clear();
    events.changedChecks.clear();
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(Check(0), STATE_CHECKED);
    QCOMPARE(events.changedRows, QList<int>{0});
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(Check(0), STATE_UNCHECKED);
    // One notice for each key press: ticked first, then cleared.
    QCOMPARE(events.changedChecks, (QList<bool>{true, false}));
    QCOMPARE(Check(1), STATE_CHECKED);
}

void CheckListViewTest::doubleClickNamesRow()
{
    AddRows(2);
    const QRect last = list->visualRect(list->model()->index(1, 1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, last.center());
    // Twenty pixels below the last row there is only empty list, reported as row -1 and not
    // dropped.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    QCOMPARE(events.doubleClickedRows, (QList<int>{1, -1}));
}

void CheckListViewTest::itemDataAndTexts()
{
    AddRows(2);
    QCOMPARE(window->ListGetItemData(kList, 0), reinterpret_cast<intptr_t>(&records.at(0)));
    QCOMPARE(window->ListGetItemData(kList, 1), reinterpret_cast<intptr_t>(&records.at(1)));
    // Only rows 0 and 1 exist; a row past the end gives 0, the same as a null pointer.
    QCOMPARE(window->ListGetItemData(kList, 2), intptr_t{0});
    QCOMPARE(window->ListGetItemText(kList, 1, 0), std::u16string(u" 2"));
    QCOMPARE(window->ListGetItemText(kList, 1, 2), std::u16string());
    window->ListSetItemText(kList, 1, 2, u"4 Door");
    QCOMPARE(window->ListGetItemText(kList, 1, 2), std::u16string(u"4 Door"));
    // Read from the model, since the window layer's calls above return the text but not how it is
    // aligned.
    QCOMPARE(list->model()->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    QCOMPARE(window->ListGetColumnCount(kList), 3);

    window->ListDeleteAllItems(kList);
    QCOMPARE(window->ListGetItemCount(kList), 0);
    AddRows(1);
    // Clearing resets the count, so numbering and records start again at the first entry.
    QCOMPARE(window->ListGetItemText(kList, 0, 0), std::u16string(u" 1"));
    QCOMPARE(window->ListGetItemData(kList, 0), reinterpret_cast<intptr_t>(&records.at(0)));

    // A list without columns takes no rows.
    Recorder other;
    QtWindow bare(IDD_MAIN, other);
    // init gives columns to the fixture's window only; this one has none, so the insert reports -1
    // and the count stays 0.
    QCOMPARE(bare.ListInsertItem(kList, 0, u"x", 1), -1);
    QCOMPARE(bare.ListGetItemCount(kList), 0);
}

void CheckListViewTest::lastColumnTakesTheRest_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("listWidth");
    QTest::addColumn<bool>("fills");   // else: as wide as its heading needs
    // Columns 0 and 1 take 180 pixels. A list 600 wide leaves some 420 for the last column, one
    // 200 wide at most 20, too little for its heading.
    QTest::newRow("empty list") << 0 << 600 << true;
    QTest::newRow("rows with a scroll bar") << 60 << 600 << true;
    QTest::newRow("no room left") << 0 << 200 << false;
}

void CheckListViewTest::lastColumnTakesTheRest()
{
    QFETCH(int, rows);
    QFETCH(int, listWidth);
    QFETCH(bool, fills);
    window->MoveDlgItem(kList, {10, 10, 10 + listWidth, 300});
    AddRows(rows);
    // The limit of 20 just separates the table's 0 rows from its 60. The bar may appear after the
    // rows are added, so the check is retried.
    QTRY_COMPARE(list->verticalScrollBar()->isVisible(), rows > 20);   // the scroll bars follow the rows

    // Asked for after the scroll bar has settled, because the bar narrows the viewport that the
    // columns have to fill.
    window->ListSetColumnWidth(kList, 2, LVSCW_AUTOSIZE_USEHEADER);
    QCoreApplication::processEvents();
    const int widths = window->ListGetColumnWidth(kList, 0) + window->ListGetColumnWidth(kList, 1)
                     + window->ListGetColumnWidth(kList, 2);
    if (fills) {
        // Compared with the viewport and not listWidth, since the frame and the scroll bar take
        // their part of that.
        QCOMPARE(widths, list->viewport()->width());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
    } else {
        QCOMPARE(window->ListGetColumnWidth(kList, 2), list->horizontalHeader()->sectionSizeHint(2));
    }
}

void CheckListViewTest::headerPaintsImageInClickZone_data()
{
    QTest::addColumn<int>("image");
    QTest::newRow("none") << 0;
    QTest::newRow("empty box") << 1;
    QTest::newRow("ticked box") << 2;
}

void CheckListViewTest::headerPaintsImageInClickZone()
{
    // The box of images 1 and 2 must lie inside the click zone, where a click reaches it.
    // Its border is grey; image 2 adds a black tick; magenta never shows.
    QFETCH(int, image);
    window->HeaderSetItemImage(kList, 0, image);
    QCOMPARE(window->HeaderGetItemImage(kList, 0), image);
    // The image belongs to one column; its neighbour keeps none.
    QCOMPARE(window->HeaderGetItemImage(kList, 1), 0);
    const QImage shot = list->Header()->grab().toImage();
    const int mid = shot.height() / 2;
    int left = -1, right = -1, black = 0, magenta = 0;
    // Forty pixels reach well past the click zone, so a box that sticks out is seen whole, and
    // stay inside column 0, which is 60 wide.
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < shot.height(); ++y)
            magenta += shot.pixelColor(x, y) == QColor(255, 0, 255);
        // Along the middle line the first and last grey pixels are the box's left and right
        // borders.
        if (shot.pixelColor(x, mid) == QColor(96, 96, 96)) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    QCOMPARE(magenta, 0);
    if (image == 0) {
        // Without an image no grey pixel may turn up, and there is no box left to measure.
        QCOMPARE(left, -1);
        return;
    }
    QVERIFY2(left >= 0 && right <= kClickZoneRight, qPrintable(QStringLiteral("box at %1..%2").arg(left).arg(right)));
    // Black is counted strictly between the borders, so the heading's own text cannot pass for a
    // tick.
    for (int x = left + 1; x < right; ++x)
        for (int y = 0; y < shot.height(); ++y)
            black += shot.pixelColor(x, y) == QColor(0, 0, 0);
    QCOMPARE(black > 0, image == 2);
}

void CheckListViewTest::headerClickReportsColumnAndCursor_data()
{
    // Columns 0, 1, 2 are 60, 120 and 120 pixels wide.
    QTest::addColumn<int>("clickX");
    QTest::addColumn<int>("cursorX");
    QTest::addColumn<int>("column");
    QTest::newRow("left edge") << 0 << 0 << 0;
    // 21 is the last x that still counts as the box.
    QTest::newRow("on the box") << 21 << 21 << 0;
    QTest::newRow("column 0's text") << 40 << 40 << 0;
    // Column 1 covers x 60 to 179, and column 2 covers 180 to 299.
    QTest::newRow("column 1") << 90 << 90 << 1;
    QTest::newRow("column 2") << 250 << 250 << 2;
    // The cursor is read when the click is handled, wherever the press was.
    QTest::newRow("cursor moved on") << 10 << 45 << 0;
}

void CheckListViewTest::headerClickReportsColumnAndCursor()
{
    QFETCH(int, clickX);
    QFETCH(int, cursorX);
    QFETCH(int, column);
    AddRows(2);
    QWidget* header = list->Header()->viewport();
    const int y = header->height() / 2;
    // The cursor is placed apart from the click's own position, so the two can differ: a press at
    // 10 with the cursor at 45 must report {0, 45}.
    QCursor::setPos(header->mapToGlobal(QPoint(cursorX, y)));
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(clickX, y));
    QCOMPARE(events.headerClicks, (std::vector<HeaderClick>{{column, cursorX}}));
    QCOMPARE(Check(0), STATE_UNCHECKED);   // what a click means is for the rules
    // Still the empty box from init: the click is reported, but the list changes neither rows nor
    // header.
    QCOMPARE(window->HeaderGetItemImage(kList, 0), 1);
}

void CheckListViewTest::boundListReadsItsOwnersRowsAndAsksForChecks()
{
    OwnerRows owner;
    owner.rows = {{u" 1", u"first"}, {u" 2", u"second", true, u"Outside this PC's subnet"}};
    // The window lives on until cleanup, longer than the local owner, so the test ends by binding
    // nullptr.
    window->ListSetRows(kList, &owner);
    QCOMPARE(window->ListGetItemCount(kList), 2);
    QCOMPARE(window->ListGetItemText(kList, 1, 1), std::u16string(u"second"));
    QCOMPARE(window->ListGetItemData(kList, 1), intptr_t{101});
    QCOMPARE(Check(1), STATE_CHECKED);
    QCOMPARE(window->ListGetItemTip(kList, 1, 2), std::u16string(u"Outside this PC's subnet"));
    QVERIFY(!list->model()->index(1, 2).data(Qt::DecorationRole).isNull());   // the mark
    // Only the row with a tip gets the mark; the first row has neither.
    QVERIFY(list->model()->index(0, 2).data(Qt::DecorationRole).isNull());
    QCOMPARE(list->model()->index(1, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Outside this PC's subnet"));
    QCOMPARE(list->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // The user's click on a box asks the owner; the list shows what the owner keeps.
    events.changedRows.clear();
    events.changedChecks.clear();
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(list->model()->index(0, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    QVERIFY(events.changedRows.contains(0));
    QVERIFY(events.changedChecks.at(events.changedRows.lastIndexOf(0)));   // asked: ticked
    QCOMPARE(Check(0), STATE_UNCHECKED);                                   // not kept: still clear
    events.changedRows.clear();
    events.changedChecks.clear();
    // Setting the state from code takes the same path as the click: the list asks, and the owner
    // decides. Its row is changed first and the list told afterwards, as the list reads the value
    // back from the owner.
    window->ListSetItemState(kList, 1, STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
    QCOMPARE(events.changedRows, QList<int>{1});
    QCOMPARE(events.changedChecks, QList<bool>{false});
    owner.rows[1].checked = false;   // kept
    window->ListRowsChanged(kList, 1, 1);
    QCOMPARE(Check(1), STATE_UNCHECKED);
    events.changedRows.clear();
    window->ListSetItemState(kList, 1, STATE_UNCHECKED, LVIS_STATEIMAGEMASK);   // as it is: nothing asked
    QVERIFY(events.changedRows.isEmpty());

    // A row the owner adds at the top, and a new order: the list reads them at once. Rows
    // it adds raise no notice.
    owner.rows.insert(owner.rows.begin(), {u" 3", u"third"});
    // The owner's row must be in place before this call. What was row 0 is then read as row 1.
    window->ListRowInserted(kList, 0);
    QCOMPARE(window->ListGetItemCount(kList), 3);
    QCOMPARE(window->ListGetItemText(kList, 1, 1), std::u16string(u"first"));
    QVERIFY(events.changedRows.isEmpty());
    std::reverse(owner.rows.begin(), owner.rows.end());
    owner.rows.pop_back();
    // Third, first, second becomes second, first, third when reversed, and losing its last entry
    // leaves second at the top. One reset covers both the new order and the removal.
    window->ListRowsReset(kList);
    QCOMPARE(window->ListGetItemCount(kList), 2);
    QCOMPARE(window->ListGetItemText(kList, 0, 1), std::u16string(u"second"));
    // The model the view draws from must agree with the window layer's count.
    QCOMPARE(list->model()->rowCount(), 2);

    // Its own rows again: none, and inserts work as before.
    window->ListSetRows(kList, nullptr);
    // None of the owner's rows stay behind as the list's own.
    QCOMPARE(window->ListGetItemCount(kList), 0);
    AddRows(1);
    QCOMPARE(window->ListGetItemText(kList, 0, 0), std::u16string(u" 1"));
}

void CheckListViewTest::sortArrowFollowsTheLastCall()
{
    QtHeaderView* header = list->Header();
    // Only column 2's part of the header is grabbed, so changes elsewhere cannot affect the
    // comparisons.
    const QRect section(header->sectionViewportPosition(2), 0, header->sectionSize(2), header->height());
    const auto drawn = [&] { return header->viewport()->grab(section).toImage(); };
    const QImage plain = drawn();
    // Starts as true to show that the call writes false even when no column has an arrow.
    bool descending = true;
    QCOMPARE(window->HeaderSortArrowColumn(kList, &descending), -1);
    QVERIFY(!descending);
    window->HeaderSetSortArrow(kList, 2, false);
    QCOMPARE(window->HeaderSortArrowColumn(kList, &descending), 2);
    QVERIFY(!descending);
    const QImage ascending = drawn();
    QVERIFY(ascending != plain);   // the arrow is drawn, not only kept
    window->HeaderSetSortArrow(kList, 2, true);
    QCOMPARE(window->HeaderSortArrowColumn(kList, &descending), 2);
    QVERIFY(descending);
    // The two directions must look different, not merely read back differently.
    QVERIFY(drawn() != ascending);
    // A click on the header flips nothing by itself: the rules say where the arrow is.
    QTest::mouseClick(list->Header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->Header()->sectionViewportPosition(1) + 30, list->Header()->height() / 2));
    // The click fell on column 1, 30 pixels in, yet the arrow stays on column 2 with its
    // direction.
    QCOMPARE(window->HeaderSortArrowColumn(kList, &descending), 2);
    QVERIFY(descending);
    window->HeaderSetSortArrow(kList, -1, true);
    QCOMPARE(window->HeaderSortArrowColumn(kList, &descending), -1);
    // Taking the arrow away also resets the direction, although true was passed with the -1.
    QVERIFY(!descending);
    QCOMPARE(drawn(), plain);
}

// Supplies main with a QApplication. The Q_OBJECT class is defined in this source file, so the moc
// output has to be included below it.
QTEST_MAIN(CheckListViewTest)
#include "CheckListViewTest.moc"
