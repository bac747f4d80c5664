#pragma once
// The table model under a check list: columns with their headings, and rows read from a
// CListRows when drawn, either the list's own (rows inserted and written through the
// list) or its owner's, of which the list keeps no copy.

#include "WindowLayer.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

// A list's own rows, as items are inserted and written one by one.
class QtOwnRows : public CListRows {
public:
    struct Row {
        std::vector<std::u16string> texts;   // by column
        intptr_t data = 0;
        bool checked = false;
        std::map<int, std::u16string> tips;   // by column
    };
    std::vector<Row> rows;

    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::u16string_view RowText(int row, int column) const override;
    bool RowChecked(int row) const override { return rows[static_cast<std::size_t>(row)].checked; }
    std::u16string_view RowTip(int row, int column) const override;
    intptr_t RowData(int row) const override { return rows[static_cast<std::size_t>(row)].data; }
};

class QtCheckListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QtCheckListModel(QObject* parent = nullptr);

    int InsertColumn(int column, const QString& heading);   // its index
    int Columns() const { return static_cast<int>(headings_.size()); }

    // The owner's rows (nullptr: the list's own again, emptied).
    void Bind(const CListRows* rows);
    bool Bound() const { return rows_ != &own_; }
    const CListRows& Rows() const { return *rows_; }
    QtOwnRows& Own() { return own_; }
    // What changed in the rows, the own ones included.
    void Reset();
    void Inserted(int row);
    void Changed(int first, int last, int column = -1);   // -1: every column

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns(); }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user's click on a row's box: the check it asks for.
    void checkAsked(int row, bool checked);

private:
    bool Has(const QModelIndex& index) const;

    QStringList headings_;
    QtOwnRows own_;
    const CListRows* rows_ = &own_;
    int shownRows_ = 0;           // the rows the view was told of
    mutable QIcon warningIcon_;   // the mark of a cell with a tip, made once
};
