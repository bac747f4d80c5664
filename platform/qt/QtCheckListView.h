#pragma once
// A report list with a check box on every row, in the list-view operations of the window
// layer: columns, rows with item data, row states (check box, selection, focus) and the
// notifications a list view sends when they change. Its rows are its own, or its owner's
// (Bind): then it keeps no copy and reads the cells of the rows it draws.

#include <QTableView>
#include <QTimer>

#include <cstdint>

class CListRows;
class QtCheckListModel;
class QtHeaderView;

class QtCheckListView : public QTableView {
    Q_OBJECT
public:
    explicit QtCheckListView(QWidget* parent = nullptr);

    QtHeaderView* Header() const { return header_; }
    QtCheckListModel* Model() const { return model_; }

    // LVS_EX_GRIDLINES draws the grid. Rows always have check boxes and are selected
    // whole: that is the one kind of list the templates make.
    void SetExtendedStyle(unsigned style);

    // Columns: heading, width in pixels; text centred. Returns the new column's index.
    int InsertColumn(int column, const QString& heading, int width);
    int ColumnCount() const;
    int RowCount() const;
    // A width in pixels, or LVSCW_AUTOSIZE_USEHEADER: the last column takes the rest of
    // the viewport (never less than its heading needs), any other fits its heading.
    void SetColumnWidth(int column, int width);

    // The owner's rows from now on (nullptr: its own again), and what changed in them.
    void Bind(const CListRows* rows);
    void RowsReset();
    void RowInserted(int row);
    void RowsChanged(int first, int last);

    // A list of its own rows: inserts a row at `index` with the text of column 0 and item
    // data in one step; the row starts unchecked. Returns its index, -1 without columns.
    int InsertItem(int index, const QString& text, intptr_t data);
    void SetItemText(int row, int column, const QString& text);
    // A warning mark in front of a cell's text with `tip` as its tooltip; empty: neither.
    void SetItemTip(int row, int column, const QString& tip);
    // Empties the list in one step, without a state change notice.
    void DeleteAllItems();

    QString ItemText(int row, int column) const;
    intptr_t ItemData(int row) const;   // 0 when there is no such row
    QString ItemTip(int row, int column) const;
    // State bits: the state image (STATE_UNCHECKED, STATE_CHECKED), LVIS_SELECTED and
    // LVIS_FOCUSED, those in `mask` only. Setting the state image of the owner's row asks
    // the owner (checkAsked).
    unsigned ItemState(int row, unsigned mask) const;
    void SetItemState(int row, unsigned state, unsigned mask);
    // Paints now what HoldPainting held back.
    void PaintNow();

signals:
    // LVN_ITEMCHANGED: one per row whose check box, selection or focus changed; a new row
    // of its own raises one too, its state image going from none to the empty box.
    void itemStateChanged(int row);
    // A check the user asked for on a row of the owner's, which the owner keeps.
    void checkAsked(int row, bool checked);
    // NM_DBLCLK with the row (-1 below the last row).
    void itemDoubleClicked(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HasRow(int row) const { return row >= 0 && row < RowCount(); }
    void AskCheck(int row, bool checked);   // the user's click, Space or SetItemState
    void NotifyRows(const QItemSelection& rows);

    // Rows arriving one by one would each repaint the list, at the price of a whole
    // paint per row; the platform's list paints only once its window is idle. Holding
    // the viewport's painting for a moment after a change does the same here.
    void HoldPainting();
    void FitLastColumn();   // again, when the row scroll bar comes or goes

    QtCheckListModel* model_;
    QtHeaderView* header_;
    QTimer* paintHold_;
    bool deleting_ = false;   // emptying the list raises no state change
    bool fitLast_ = false;    // the last column takes the rest of the viewport
};
