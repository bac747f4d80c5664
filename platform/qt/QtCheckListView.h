#pragma once
// A report list with a check box on every row, in the list-view operations of the window
// layer: columns, rows with item data, row states (check box, selection, focus) and the
// notifications a list view sends when they change.

#include <QIcon>
#include <QTableWidget>
#include <QTimer>

#include <cstdint>

class QtHeaderView;

class QtCheckListView : public QTableWidget {
    Q_OBJECT
public:
    explicit QtCheckListView(QWidget* parent = nullptr);

    QtHeaderView* Header() const { return header_; }

    // LVS_EX_GRIDLINES draws the grid. Rows always have check boxes and are selected
    // whole: that is the one kind of list the templates make.
    void SetExtendedStyle(unsigned style);

    // Columns: heading, width in pixels; text centred. Returns the new column's index.
    int InsertColumn(int column, const QString& heading, int width);
    // A width in pixels, or LVSCW_AUTOSIZE_USEHEADER: the last column takes the rest of
    // the viewport (never less than its heading needs), any other fits its heading.
    void SetColumnWidth(int column, int width);

    // Inserts a row at `index` with the text of column 0 and item data in one step; the
    // row starts unchecked. Returns its index, -1 without columns.
    int InsertItem(int index, const QString& text, intptr_t data);
    void SetItemText(int row, int column, const QString& text);
    QString ItemText(int row, int column) const;
    intptr_t ItemData(int row) const;   // 0 when there is no such row
    // State bits: the state image (STATE_UNCHECKED, STATE_CHECKED), LVIS_SELECTED and
    // LVIS_FOCUSED, those in `mask` only.
    unsigned ItemState(int row, unsigned mask) const;
    void SetItemState(int row, unsigned state, unsigned mask);
    // A warning mark in front of a cell's text with `tip` as its tooltip; empty: neither.
    void SetItemTip(int row, int column, const QString& tip);
    QString ItemTip(int row, int column) const;
    // Empties the list in one step, without a state change notice.
    void DeleteAllItems();
    // Paints now what HoldPainting held back.
    void PaintNow();

signals:
    // LVN_ITEMCHANGED: one per row whose check box, selection or focus changed; a new row
    // raises one too, its state image going from none to the empty box.
    void itemStateChanged(int row);
    // NM_DBLCLK with the row (-1 below the last row).
    void itemDoubleClicked(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void NotifyRows(const QItemSelection& rows);

    // Rows arriving one by one would each repaint the list, at the price of a whole
    // paint per row; the platform's list paints only once its window is idle. Holding
    // the viewport's painting for a moment after a change does the same here.
    void HoldPainting();

    QtHeaderView* header_;
    QTimer* paintHold_;
    void FitLastColumn();   // again, when the row scroll bar comes or goes

    bool deleting_ = false;   // emptying the list raises no state change
    bool fitLast_ = false;    // the last column takes the rest of the viewport
    QIcon warningIcon_;       // the mark of a flagged address, made once
};
