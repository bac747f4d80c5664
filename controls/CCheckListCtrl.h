#pragma once
// The device table: a report list with a check box on every row and a check-all box in
// the header of column 0. It offers the list-view operations the window code speaks
// of, so that code reads like the list-view algorithms it implements.

#include "CCheckHeadCtrl.h"

#include <QPixmap>
#include <QTableWidget>

struct DeviceRecord;

inline constexpr unsigned LVIS_FOCUSED = 0x0001;
inline constexpr unsigned LVIS_SELECTED = 0x0002;
inline constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr unsigned STATE_UNCHECKED = 0x1000;   // state image 1
inline constexpr unsigned STATE_CHECKED = 0x2000;     // state image 2

class CCheckListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CCheckListCtrl(QWidget* parent = nullptr);

    // Columns: heading, width in pixels; text centred.
    int InsertColumn(int column, const QString& heading, int width);

    int GetItemCount() const;
    // Inserts a row at `index` with item text and item data in one step; the row starts
    // unchecked. Returns the row's index.
    int InsertItem(int index, const QString& text, DeviceRecord* data);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    DeviceRecord* GetItemData(int row) const;    // not owned by the control
    // State bits: the state image (0x1000 unchecked, 0x2000 checked), LVIS_SELECTED and
    // LVIS_FOCUSED.
    unsigned GetItemState(int row, unsigned mask) const;
    void SetItemState(int row, unsigned state, unsigned mask);
    bool GetCheck(int row) const;                // state image index minus 1 is not 0
    void DeleteAllItems();

    // Attaches the header check box; needs column 0. Always 1; a second call does nothing.
    int InitHeaderCheck();

    int initialised = 0;
    QPixmap headerImages;               // bitmap 140, the header's image list
    CCheckHeadCtrl* header = nullptr;   // the list's own header, owned by the list

signals:
    // One per row state change (check, selection or focus): LVN_ITEMCHANGED with
    // "changed = state". A new row raises one too: its state image goes from none to
    // the empty box.
    void itemStateChanged(int row);
    // NM_DBLCLK with the row index (-1 below the last row).
    void itemDoubleClicked(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void NotifyRows(const QItemSelection& rows);

    bool deleting_ = false;   // emptying the table raises no state change
};
