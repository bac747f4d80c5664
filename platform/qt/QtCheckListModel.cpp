/*
 * Answers the view's questions about cells straight from the rows that rows_ points at, the
 * model's own or the owner's, so a cell is read anew on each request. The rows change first, then
 * Inserted, Changed or Reset tells the view. A click on a check box takes the other direction:
 * setData writes nothing and only emits checkAsked, and the new state shows once the rows hold it.
 */
#include "QtCheckListModel.h"

#include "QtText.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

std::u16string_view QtOwnRows::RowText(int row, int column) const
{
    const auto& texts = rows[static_cast<std::size_t>(row)].texts;
    return column >= 0 && column < static_cast<int>(texts.size())
             ? std::u16string_view(texts[static_cast<std::size_t>(column)])
             : std::u16string_view();
}

std::u16string_view QtOwnRows::RowTip(int row, int column) const
{
    const auto& tips = rows[static_cast<std::size_t>(row)].tips;
    const auto found = tips.find(column);
    return found == tips.end() ? std::u16string_view() : std::u16string_view(found->second);
}

QtCheckListModel::QtCheckListModel(QObject* parent) : QAbstractTableModel(parent) {}

int QtCheckListModel::InsertColumn(int column, const QString& heading)
{
    column = std::clamp(column, 0, Columns());
    beginInsertColumns({}, column, column);
    headings_.insert(column, heading);
    // Keeps texts as long as the headings in the own rows, since the list writes a cell's text by
    // column index without looking at the length.
    for (QtOwnRows::Row& row : own_.rows)
        row.texts.insert(row.texts.begin() + column, std::u16string());
    endInsertColumns();
    return column;
}

void QtCheckListModel::Bind(const CListRows* rows)
{
    beginResetModel();
    own_.rows.clear();
    // Only the pointer is kept, so the owner's rows must outlive the binding.
    rows_ = rows ? rows : &own_;
    shownRows_ = rows_->RowCount();
    endResetModel();
}

void QtCheckListModel::Reset()
{
    beginResetModel();
    shownRows_ = rows_->RowCount();
    endResetModel();
}

void QtCheckListModel::Inserted(int row)
{
    // Called once the row is already in the rows. With 5 rows shown, 9 becomes 5, an append.
    row = std::clamp(row, 0, shownRows_);
    beginInsertRows({}, row, row);
    ++shownRows_;
    endInsertRows();
}

void QtCheckListModel::Changed(int first, int last, int column)
{
    first = std::max(first, 0);
    last = std::min(last, shownRows_ - 1);
    // With 5 rows shown, -2 to 99 becomes 0 to 4; in an empty list last becomes -1 and nothing is
    // sent.
    if (first > last || Columns() == 0)
        return;
    emit dataChanged(index(first, column < 0 ? 0 : column), index(last, column < 0 ? Columns() - 1 : column));
}

bool QtCheckListModel::Has(const QModelIndex& index) const
{
    // The owner's rows can change before the view is told. With 10 rows shown and 7 left, row 8
    // yields an empty answer instead of a read past the end.
    return index.isValid() && index.row() < shownRows_ && index.row() < rows_->RowCount() && index.column() < Columns();
}

QVariant QtCheckListModel::data(const QModelIndex& index, int role) const
{
    if (!Has(index))
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole: return ToQString(rows_->RowText(row, column));
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::CheckStateRole:
        if (column != 0)
            return {};
        return rows_->RowChecked(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole: {
        const std::u16string_view tip = rows_->RowTip(row, column);
        return tip.empty() ? QVariant() : QVariant(ToQString(tip));
    }
    case Qt::DecorationRole:
        if (rows_->RowTip(row, column).empty())
            return {};
        // The style draws the icon anew on each request: once is enough.
        if (warningIcon_.isNull())
            warningIcon_ = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return warningIcon_;
    default: return {};
    }
}

bool QtCheckListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!Has(index) || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    emit checkAsked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags QtCheckListModel::flags(const QModelIndex& index) const
{
    if (!Has(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags cell = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without the checkable flag Qt's delegate would not turn a click on the box into a setData
    // call.
    return index.column() == 0 ? cell | Qt::ItemIsUserCheckable : cell;
}

QVariant QtCheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns())
        return {};
    if (role == Qt::DisplayRole)
        return headings_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}
