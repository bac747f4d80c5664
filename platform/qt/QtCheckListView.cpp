#include "QtCheckListView.h"

#include "QtHeaderView.h"

#include "WindowLayer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// Where the row keeps its item data and the check state last reported for it.
constexpr int kItemDataRole = Qt::UserRole;
constexpr int kReportedCheckRole = Qt::UserRole + 1;

constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// How long changes may go unpainted: short enough to look immediate.
constexpr int kPaintHoldMs = 40;

unsigned StateImageIndex(unsigned state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

}   // namespace

QtCheckListView::QtCheckListView(QWidget* parent)
    : QTableWidget(parent), header_(new QtHeaderView(this)), paintHold_(new QTimer(this))
{
    paintHold_->setSingleShot(true);
    paintHold_->setInterval(kPaintHoldMs);
    connect(paintHold_, &QTimer::timeout, this, &QtCheckListView::PaintNow);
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
    connect(model(), &QAbstractItemModel::dataChanged, this, &QtCheckListView::OnDataChanged);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (fitLast_)
            FitLastColumn();
    });
}

void QtCheckListView::SetExtendedStyle(unsigned style) { setShowGrid((style & LVS_EX_GRIDLINES) != 0); }

int QtCheckListView::InsertColumn(int column, const QString& heading, int width)
{
    if (column < 0)
        return -1;
    column = std::min(column, columnCount());
    insertColumn(column);
    auto* item = new QTableWidgetItem(heading);
    item->setTextAlignment(Qt::AlignCenter);
    setHorizontalHeaderItem(column, item);
    setColumnWidth(column, width);
    return column;
}

void QtCheckListView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    if (width != LVSCW_AUTOSIZE_USEHEADER) {
        setColumnWidth(column, width);
        return;
    }
    const int heading = header_->sectionSizeHint(column);
    if (column != columnCount() - 1) {
        setColumnWidth(column, heading);
        return;
    }
    fitLast_ = true;
    FitLastColumn();
}

void QtCheckListView::FitLastColumn()
{
    const int column = columnCount() - 1;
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
    const int barWidth =
        rows->isVisible() ? rows->width() : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows);
    const int room = maximumViewportSize().width() - (rowBar ? barWidth : 0);
    setColumnWidth(column, std::max(room - used, header_->sectionSizeHint(column)));
}

void QtCheckListView::HoldPainting()
{
    if (paintHold_->isActive())
        return;
    viewport()->setUpdatesEnabled(false);
    paintHold_->start();
}

void QtCheckListView::PaintNow()
{
    paintHold_->stop();
    viewport()->setUpdatesEnabled(true);
    viewport()->repaint();
}

int QtCheckListView::InsertItem(int index, const QString& text, intptr_t data)
{
    if (columnCount() == 0)
        return -1;
    HoldPainting();
    index = std::clamp(index, 0, rowCount());
    insertRow(index);
    auto* item = new QTableWidgetItem(text);
    item->setFlags(kCellFlags | Qt::ItemIsUserCheckable);
    item->setTextAlignment(Qt::AlignCenter);
    item->setCheckState(Qt::Unchecked);
    item->setData(kReportedCheckRole, static_cast<int>(Qt::Unchecked));
    item->setData(kItemDataRole, QVariant::fromValue(static_cast<qlonglong>(data)));
    setItem(index, 0, item);
    // The new row's state image goes from none to the empty box.
    emit itemStateChanged(index);
    return index;
}

void QtCheckListView::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    HoldPainting();
    if (QTableWidgetItem* existing = item(row, column)) {
        existing->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(kCellFlags);
    cell->setTextAlignment(Qt::AlignCenter);
    setItem(row, column, cell);
}

QString QtCheckListView::ItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

intptr_t QtCheckListView::ItemData(int row) const
{
    const QTableWidgetItem* first = item(row, 0);
    return first ? static_cast<intptr_t>(first->data(kItemDataRole).toLongLong()) : 0;
}

unsigned QtCheckListView::ItemState(int row, unsigned mask) const
{
    const QTableWidgetItem* first = item(row, 0);
    if (!first)
        return 0;
    // Only the asked-for bits are looked up: a recount reads the check box of every row
    // on every state change.
    unsigned state = first->checkState() == Qt::Checked ? STATE_CHECKED : STATE_UNCHECKED;
    if ((mask & LVIS_SELECTED) && selectionModel()->isSelected(model()->index(row, 0)))
        state |= LVIS_SELECTED;
    if ((mask & LVIS_FOCUSED) && currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

void QtCheckListView::SetItemState(int row, unsigned state, unsigned mask)
{
    QTableWidgetItem* first = item(row, 0);
    if (!first)
        return;
    if (mask & LVIS_STATEIMAGEMASK)
        first->setCheckState(StateImageIndex(state) == 2 ? Qt::Checked : Qt::Unchecked);
    const QModelIndex index = model()->index(row, 0);
    if (mask & LVIS_SELECTED) {
        const auto command = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        selectionModel()->select(index, command | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (currentIndex().isValid() && currentIndex().row() == row)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void QtCheckListView::SetItemTip(int row, int column, const QString& tip)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        if (tip.isEmpty())
            return;
        SetItemText(row, column, QString());
        cell = item(row, column);
    }
    cell->setToolTip(tip);
    if (tip.isEmpty()) {
        cell->setIcon(QIcon());
        return;
    }
    // The style draws the icon anew on each request: once is enough.
    if (warningIcon_.isNull())
        warningIcon_ = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    cell->setIcon(warningIcon_);
}

QString QtCheckListView::ItemTip(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->toolTip() : QString();
}

void QtCheckListView::DeleteAllItems()
{
    deleting_ = true;
    setRowCount(0);
    deleting_ = false;
}

void QtCheckListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableWidget::selectionChanged(selected, deselected);
    if (deleting_)
        return;
    QItemSelection changed = selected;
    changed.merge(deselected, QItemSelectionModel::Select);
    NotifyRows(changed);
}

void QtCheckListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    if (deleting_)
        return;
    // Focus belongs to a row: moving between the cells of one row changes nothing.
    const int from = previous.isValid() ? previous.row() : -1;
    const int to = current.isValid() ? current.row() : -1;
    if (from == to)
        return;
    if (from >= 0)
        emit itemStateChanged(from);
    if (to >= 0)
        emit itemStateChanged(to);
}

void QtCheckListView::NotifyRows(const QItemSelection& rows)
{
    QList<int> numbers;
    for (const QItemSelectionRange& range : rows)
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (!numbers.contains(row))
                numbers.append(row);
    std::sort(numbers.begin(), numbers.end());
    for (int row : numbers)
        emit itemStateChanged(row);
}

void QtCheckListView::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (deleting_ || topLeft.column() > 0)
        return;
    if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        QTableWidgetItem* first = item(row, 0);
        if (!first)
            continue;
        const int check = first->checkState();
        if (first->data(kReportedCheckRole).toInt() == check)
            continue;
        first->setData(kReportedCheckRole, check);
        emit itemStateChanged(row);
    }
}

void QtCheckListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit itemDoubleClicked(rowAt(event->position().toPoint().y()));
}

void QtCheckListView::keyPressEvent(QKeyEvent* event)
{
    // Space flips the focused row's check box, whichever cell of the row has the focus.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        const int row = currentIndex().row();
        const bool checked = ItemState(row, LVIS_STATEIMAGEMASK) == STATE_CHECKED;
        SetItemState(row, checked ? STATE_UNCHECKED : STATE_CHECKED, LVIS_STATEIMAGEMASK);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
