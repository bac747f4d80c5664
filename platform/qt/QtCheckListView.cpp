/*
 * Offers list-view operations on top of a Qt table. A change is written to the rows first and then
 * announced through the model, mostly with painting held for a moment so that a burst of changes
 * costs one paint. Requests to check or uncheck a row, from a click, Space or SetItemState, meet
 * in AskCheck, which writes an own row or asks the owner. Selection and focus changes come back
 * from Qt's selection model and leave as itemStateChanged, one per row, unless deleting_ mutes
 * them.
 */
#include "QtCheckListView.h"

#include "QtCheckListModel.h"
#include "QtHeaderView.h"
#include "QtText.h"

#include "WindowLayer.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// How long changes may go unpainted: short enough to look immediate.
constexpr int kPaintHoldMs = 40;

// The state image index sits in bits 12 to 15: 0x2000 gives 2, the ticked box, and 0x1000 gives 1,
// the empty one.
unsigned StateImageIndex(unsigned state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

}   // namespace

QtCheckListView::QtCheckListView(QWidget* parent)
    : QTableView(parent), model_(new QtCheckListModel(this)), header_(new QtHeaderView(this)),
      paintHold_(new QTimer(this))
{
    paintHold_->setSingleShot(true);
    paintHold_->setInterval(kPaintHoldMs);
    connect(paintHold_, &QTimer::timeout, this, &QtCheckListView::PaintNow);
    setModel(model_);
    setHorizontalHeader(header_);
    header_->setStretchLastSection(false);
    verticalHeader()->hide();
    // Rows as high as a cell's mark needs from the first, so that none grows when the
    // first mark comes.
    const int markHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 4;
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height() + 6, markHeight));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    connect(model_, &QtCheckListModel::checkAsked, this, &QtCheckListView::AskCheck);
    // The range changes when rows come or go or the height changes, which is also when the row
    // scroll bar appears or disappears and the room for the last column with it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (fitLast_)
            FitLastColumn();
    });
}

void QtCheckListView::SetExtendedStyle(unsigned style) { setShowGrid((style & LVS_EX_GRIDLINES) != 0); }

int QtCheckListView::ColumnCount() const { return model_->Columns(); }

int QtCheckListView::RowCount() const { return model_->rowCount(); }

int QtCheckListView::InsertColumn(int column, const QString& heading, int width)
{
    // A negative column is refused here, while one past the end is appended by the model, so the
    // index returned may differ from the one asked for.
    if (column < 0)
        return -1;
    column = model_->InsertColumn(column, heading);
    setColumnWidth(column, width);
    return column;
}

void QtCheckListView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (width != LVSCW_AUTOSIZE_USEHEADER) {
        setColumnWidth(column, width);
        return;
    }
    const int heading = header_->sectionSizeHint(column);
    if (column != ColumnCount() - 1) {
        setColumnWidth(column, heading);
        return;
    }
    // Remembered, so that the fit is made again whenever the row scroll bar's range changes.
    fitLast_ = true;
    FitLastColumn();
}

void QtCheckListView::FitLastColumn()
{
    const int column = ColumnCount() - 1;
    if (column < 0)
        return;
    // The rest of the viewport, less the row scroll bar while it shows or is about to
    // (its range says so before it is shown): otherwise the last column would reach
    // under it and bring up a horizontal scroll bar.
    int used = 0;
    for (int c = 0; c < column; ++c)
        used += columnWidth(c);
    const QScrollBar* rows = verticalScrollBar();
    const bool rowBar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                     || (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rows->maximum() > rows->minimum());
    // A bar not yet shown may not have its final width, so the style's figure stands in for it.
    const int barWidth =
        rows->isVisible() ? rows->width() : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows);
    // This size is the viewport's without any scroll bars, hence the bar is taken off by hand.
    // With 400 pixels, a bar of 16 and 250 used by the other columns, the last gets 134, or more
    // if its heading needs it.
    const int room = maximumViewportSize().width() - (rowBar ? barWidth : 0);
    setColumnWidth(column, std::max(room - used, header_->sectionSizeHint(column)));
}

void QtCheckListView::HoldPainting()
{
    // A running hold is not restarted: under a steady stream of changes a restart would put off
    // the paint for as long as the stream lasts.
    if (paintHold_->isActive())
        return;
    viewport()->setUpdatesEnabled(false);
    paintHold_->start();
}

void QtCheckListView::PaintNow()
{
    // Stopped so that a call made before the time is up is not followed by a second repaint from
    // the timer.
    paintHold_->stop();
    viewport()->setUpdatesEnabled(true);
    viewport()->repaint();
}

void QtCheckListView::Bind(const CListRows* rows)
{
    // A reset drops selection and focus; while the flag is set, neither handler below reports that
    // as a state change.
    deleting_ = true;
    model_->Bind(rows);
    deleting_ = false;
}

void QtCheckListView::RowsReset()
{
    HoldPainting();
    deleting_ = true;   // the selection goes with the old order, unannounced
    model_->Reset();
    deleting_ = false;
}

void QtCheckListView::RowInserted(int row)
{
    HoldPainting();
    model_->Inserted(row);
}

void QtCheckListView::RowsChanged(int first, int last)
{
    HoldPainting();
    model_->Changed(first, last);
}

int QtCheckListView::InsertItem(int index, const QString& text, intptr_t data)
{
    // Rows of an owner cannot be inserted here, and without a column there would be no texts[0] to
    // write.
    if (ColumnCount() == 0 || model_->Bound())
        return -1;
    index = std::clamp(index, 0, RowCount());
    QtOwnRows::Row row;
    // One text per column from the start, because SetItemText indexes into them directly.
    row.texts.resize(static_cast<std::size_t>(ColumnCount()));
    row.texts[0] = ToU16(text);
    row.data = data;
    auto& rows = model_->Own().rows;
    // The row must be stored before RowInserted, as the view may read its cells as soon as it is
    // announced. An index of 1000 in a list of 3 rows was clamped to 3, the end.
    rows.insert(rows.begin() + index, std::move(row));
    RowInserted(index);
    // The new row's state image goes from none to the empty box.
    emit itemStateChanged(index);
    return index;
}

void QtCheckListView::SetItemText(int row, int column, const QString& text)
{
    if (model_->Bound() || !HasRow(row) || column < 0 || column >= ColumnCount())
        return;
    HoldPainting();
    model_->Own().rows[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(column)] = ToU16(text);
    model_->Changed(row, row, column);
}

void QtCheckListView::SetItemTip(int row, int column, const QString& tip)
{
    if (model_->Bound() || !HasRow(row) || column < 0 || column >= ColumnCount())
        return;
    auto& tips = model_->Own().rows[static_cast<std::size_t>(row)].tips;
    // An empty tip is removed rather than stored, so the map holds only the cells that carry a
    // mark.
    if (tip.isEmpty())
        tips.erase(column);
    else
        tips[column] = ToU16(tip);
    model_->Changed(row, row, column);
}

void QtCheckListView::DeleteAllItems()
{
    if (model_->Bound())
        return;
    deleting_ = true;
    model_->Own().rows.clear();
    model_->Reset();
    deleting_ = false;
}

QString QtCheckListView::ItemText(int row, int column) const
{
    return HasRow(row) && column >= 0 && column < ColumnCount() ? ToQString(model_->Rows().RowText(row, column))
                                                                : QString();
}

intptr_t QtCheckListView::ItemData(int row) const { return HasRow(row) ? model_->Rows().RowData(row) : 0; }

QString QtCheckListView::ItemTip(int row, int column) const
{
    return HasRow(row) && column >= 0 && column < ColumnCount() ? ToQString(model_->Rows().RowTip(row, column))
                                                                : QString();
}

unsigned QtCheckListView::ItemState(int row, unsigned mask) const
{
    if (!HasRow(row))
        return 0;
    // Only the asked-for bits are looked up: a recount reads the check box of every row
    // on every state change.
    unsigned state = model_->Rows().RowChecked(row) ? STATE_CHECKED : STATE_UNCHECKED;
    if ((mask & LVIS_SELECTED) && selectionModel()->isSelected(model_->index(row, 0)))
        state |= LVIS_SELECTED;
    if ((mask & LVIS_FOCUSED) && currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    // The check box bits were put in whatever the mask, so they are taken off here: asked for
    // LVIS_SELECTED alone, an unselected row gives 0.
    return state & mask;
}

void QtCheckListView::SetItemState(int row, unsigned state, unsigned mask)
{
    if (!HasRow(row))
        return;
    // Only image 2 asks for a tick; any other index, 0 included, asks for an empty box.
    if (mask & LVIS_STATEIMAGEMASK)
        AskCheck(row, StateImageIndex(state) == 2);
    const QModelIndex index = model_->index(row, 0);
    if (mask & LVIS_SELECTED) {
        const auto command = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        // Rows widens the one index to the whole row. Other rows keep their selection, because the
        // command names this row only.
        selectionModel()->select(index, command | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection. Taking the focus away acts only
        // if this row has it, so another row's focus stays.
        if (state & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (currentIndex().isValid() && currentIndex().row() == row)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void QtCheckListView::AskCheck(int row, bool checked)
{
    // A request for the state the row already has ends here, without a notice or a repaint.
    if (!HasRow(row) || model_->Rows().RowChecked(row) == checked)
        return;
    HoldPainting();
    if (model_->Bound()) {
        emit checkAsked(row, checked);   // the owner keeps it, or not
    } else {
        // Written before the signal, so a handler that calls ItemState sees the new check.
        model_->Own().rows[static_cast<std::size_t>(row)].checked = checked;
        emit itemStateChanged(row);
    }
    // Also redrawn when the owner turned the request down: the box is read from the rows again and
    // shows what they hold.
    model_->Changed(row, row, 0);
}

void QtCheckListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (deleting_)
        return;
    QItemSelection changed = selected;
    // Joins the rows gained and lost. When the selection moves from row 2 to row 5, both are
    // reported, 2 first.
    changed.merge(deselected, QItemSelectionModel::Select);
    NotifyRows(changed);
}

void QtCheckListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (deleting_)
        return;
    // Focus belongs to a row: moving between the cells of one row changes nothing.
    const int from = previous.isValid() ? previous.row() : -1;
    const int to = current.isValid() ? current.row() : -1;
    if (from == to)
        return;
    // The row losing the focus is reported before the one gaining it. Its number may lie past the
    // end if rows have gone since, and then it is skipped.
    if (from >= 0 && from < RowCount())
        emit itemStateChanged(from);
    if (to >= 0)
        emit itemStateChanged(to);
}

void QtCheckListView::NotifyRows(const QItemSelection& rows)
{
    // One row can turn up in several ranges, for instance one per cell, yet it gets a single
    // notice.
    QList<int> numbers;
    for (const QItemSelectionRange& range : rows)
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (!numbers.contains(row))
                numbers.append(row);
    std::sort(numbers.begin(), numbers.end());
    for (int row : numbers)
        emit itemStateChanged(row);
}

void QtCheckListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Only the vertical position counts, so a double click to the right of the last column still
    // gives its row.
    if (event->button() == Qt::LeftButton)
        emit itemDoubleClicked(rowAt(event->position().toPoint().y()));
}

void QtCheckListView::keyPressEvent(QKeyEvent* event)
{
    // Space flips the focused row's check box, whichever cell of the row has the focus.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        const int row = currentIndex().row();
        // Goes straight to AskCheck, since the model accepts a check only on column 0 and the
        // focus may be on another cell. Returning before the base class keeps Qt from handling the
        // same key press again.
        AskCheck(row, !model_->Rows().RowChecked(row));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
