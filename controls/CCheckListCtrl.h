#pragma once
// The device table: a report list with a check box on every row and a check-all box in
// the header of column 0. It speaks in the list-view operations the window code uses,
// carried out by the window layer on the control it is bound to.

#include "CCheckHeadCtrl.h"

#include "WindowLayer.h"

#include <string>
#include <string_view>

struct DeviceRecord;

class CCheckListCtrl {
public:
    // Binds the object to list control `id` of `window`, as a dialog binds its members.
    void Attach(CWindow* window, int id);
    CWindow* Window() const { return window_; }
    int Id() const { return id_; }

    void SetExtendedStyle(unsigned style);
    // Columns: heading, width in pixels; text centred.
    int InsertColumn(int column, std::u16string_view heading, int width);
    int GetColumnCount() const;
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    int GetItemCount() const;
    int GetCountPerPage() const;
    // See CWindow::ListBeginUpdate. They nest (the list shown again within a batch of
    // the event pump's): only the outermost pair reaches the window.
    void BeginUpdate(int rowsToCome);
    void EndUpdate();
    // Inserts a row with item text and item data in one step; the row starts unchecked.
    int InsertItem(int index, std::u16string_view text, DeviceRecord* data);
    void SetItemText(int row, int column, std::u16string_view text);
    std::u16string GetItemText(int row, int column) const;
    DeviceRecord* GetItemData(int row) const;   // not owned by the control
    unsigned GetItemState(int row, unsigned mask) const;
    void SetItemState(int row, unsigned state, unsigned mask);
    bool GetCheck(int row) const;   // state image index minus 1 is not 0
    void DeleteAllItems();
    void RedrawWindow();   // at once, not at the next paint cycle

    // Rows kept by their owner, read by the list as it draws (see CWindow::ListSetRows).
    void SetRows(const CListRows* rows);
    void RowsReset();
    void RowInserted(int row);
    void RowsChanged(int first, int last);
    // The header's arrow at the sort column; -1: none.
    void SetSortArrow(int column, bool descending);

    // Sets up the header's check box; needs column 0. Always 1; a second call does nothing.
    int InitHeaderCheck();

    int initialised = 0;
    CCheckHeadCtrl header;

private:
    CWindow* window_ = nullptr;
    int id_ = -1;
    int updateDepth_ = 0;
};
