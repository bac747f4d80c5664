#include "CCheckListCtrl.h"

#include "Images.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Where the row keeps its item data and the check state last reported for it.
constexpr int kItemDataRole = Qt::UserRole;
constexpr int kReportedCheckRole = Qt::UserRole + 1;

constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

unsigned StateImageIndex(unsigned state)
{
    return (state & LVIS_STATEIMAGEMASK) >> 12;
}

}   // namespace

CCheckListCtrl::CCheckListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setHorizontalHeader(new CCheckHeadCtrl(this));
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    connect(model(), &QAbstractItemModel::dataChanged, this, &CCheckListCtrl::OnDataChanged);
}

int CCheckListCtrl::InsertColumn(int column, const QString& heading, int width)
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

int CCheckListCtrl::GetItemCount() const
{
    return rowCount();
}

int CCheckListCtrl::InsertItem(int index, const QString& text, DeviceRecord* data)
{
    if (columnCount() == 0)
        return -1;
    index = std::clamp(index, 0, rowCount());
    insertRow(index);
    auto* item = new QTableWidgetItem(text);
    item->setFlags(kCellFlags | Qt::ItemIsUserCheckable);
    item->setTextAlignment(Qt::AlignCenter);
    item->setCheckState(Qt::Unchecked);
    item->setData(kReportedCheckRole, static_cast<int>(Qt::Unchecked));
    item->setData(kItemDataRole, QVariant::fromValue(static_cast<void*>(data)));
    setItem(index, 0, item);
    // The new row's state image goes from none to the empty box.
    emit itemStateChanged(index);
    return index;
}

void CCheckListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem* existing = item(row, column)) {
        existing->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(kCellFlags);
    cell->setTextAlignment(Qt::AlignCenter);
    setItem(row, column, cell);
}

QString CCheckListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

DeviceRecord* CCheckListCtrl::GetItemData(int row) const
{
    const QTableWidgetItem* first = item(row, 0);
    return first ? static_cast<DeviceRecord*>(first->data(kItemDataRole).value<void*>()) : nullptr;
}

unsigned CCheckListCtrl::GetItemState(int row, unsigned mask) const
{
    const QTableWidgetItem* first = item(row, 0);
    if (!first)
        return 0;
    // Only the asked-for bits are looked up: the window's recount reads the check box
    // of every row on every state change.
    unsigned state = first->checkState() == Qt::Checked ? STATE_CHECKED : STATE_UNCHECKED;
    if ((mask & LVIS_SELECTED) && selectionModel()->isSelected(model()->index(row, 0)))
        state |= LVIS_SELECTED;
    if ((mask & LVIS_FOCUSED) && currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

void CCheckListCtrl::SetItemState(int row, unsigned state, unsigned mask)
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

bool CCheckListCtrl::GetCheck(int row) const
{
    return StateImageIndex(GetItemState(row, LVIS_STATEIMAGEMASK)) - 1 != 0;
}

void CCheckListCtrl::DeleteAllItems()
{
    deleting_ = true;
    setRowCount(0);
    deleting_ = false;
}

int CCheckListCtrl::InitHeaderCheck()
{
    if (initialised)
        return 1;
    initialised = 1;
    header = qobject_cast<CCheckHeadCtrl*>(horizontalHeader());
    if (!header)   // someone put another header on the list
        return 1;
    connect(header, &QHeaderView::sectionClicked, header, &CCheckHeadCtrl::OnHeaderItemClick);
    headerImages = LoadCheckBoxImages();
    header->SetImageList(headerImages);
    header->SetItemImage(1);   // the empty box in front of column 0's text
    header->directionFlag = 0;
    header->allChecked = 0;
    header->lastColumn = -1;
    return 1;
}

void CCheckListCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableWidget::selectionChanged(selected, deselected);
    if (deleting_)
        return;
    QItemSelection changed = selected;
    changed.merge(deselected, QItemSelectionModel::Select);
    NotifyRows(changed);
}

void CCheckListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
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

void CCheckListCtrl::NotifyRows(const QItemSelection& rows)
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

void CCheckListCtrl::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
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

void CCheckListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit itemDoubleClicked(rowAt(event->position().toPoint().y()));
}

void CCheckListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Space flips the focused row's check box, whichever cell of the row has the focus.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        const int row = currentIndex().row();
        SetItemState(row, GetCheck(row) ? STATE_UNCHECKED : STATE_CHECKED, LVIS_STATEIMAGEMASK);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
