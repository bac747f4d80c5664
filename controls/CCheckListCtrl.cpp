#include "CCheckListCtrl.h"

#include "Resource.h"

void CCheckListCtrl::Attach(CWindow* window, int id)
{
    window_ = window;
    id_ = id;
}

void CCheckListCtrl::SetExtendedStyle(unsigned style) { window_->ListSetExtendedStyle(id_, style); }

int CCheckListCtrl::InsertColumn(int column, std::u16string_view heading, int width)
{
    return window_->ListInsertColumn(id_, column, heading, width);
}

int CCheckListCtrl::GetColumnCount() const { return window_->ListGetColumnCount(id_); }

void CCheckListCtrl::SetColumnWidth(int column, int width) { window_->ListSetColumnWidth(id_, column, width); }

int CCheckListCtrl::GetColumnWidth(int column) const { return window_->ListGetColumnWidth(id_, column); }

int CCheckListCtrl::GetItemCount() const { return window_->ListGetItemCount(id_); }

int CCheckListCtrl::GetCountPerPage() const { return window_->ListGetCountPerPage(id_); }

void CCheckListCtrl::BeginUpdate(int rowsToCome)
{
    if (updateDepth_++ == 0)
        window_->ListBeginUpdate(id_, rowsToCome);
}

void CCheckListCtrl::EndUpdate()
{
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        window_->ListEndUpdate(id_);
}

int CCheckListCtrl::InsertItem(int index, std::u16string_view text, DeviceRecord* data)
{
    // The item data is the bare pointer, so the record must live as long as the row can be asked
    // for it through GetItemData.
    return window_->ListInsertItem(id_, index, text, reinterpret_cast<intptr_t>(data));
}

void CCheckListCtrl::SetItemText(int row, int column, std::u16string_view text)
{
    window_->ListSetItemText(id_, row, column, text);
}

std::u16string CCheckListCtrl::GetItemText(int row, int column) const
{
    return window_->ListGetItemText(id_, row, column);
}

DeviceRecord* CCheckListCtrl::GetItemData(int row) const
{
    return reinterpret_cast<DeviceRecord*>(window_->ListGetItemData(id_, row));
}

unsigned CCheckListCtrl::GetItemState(int row, unsigned mask) const
{
    return window_->ListGetItemState(id_, row, mask);
}

void CCheckListCtrl::SetItemState(int row, unsigned state, unsigned mask)
{
    window_->ListSetItemState(id_, row, state, mask);
}

bool CCheckListCtrl::GetCheck(int row) const { return StateChecked(GetItemState(row, LVIS_STATEIMAGEMASK)); }

void CCheckListCtrl::DeleteAllItems() { window_->ListDeleteAllItems(id_); }

void CCheckListCtrl::RedrawWindow() { window_->RedrawDlgItem(id_); }

void CCheckListCtrl::SetRows(const CListRows* rows) { window_->ListSetRows(id_, rows); }

void CCheckListCtrl::RowsReset() { window_->ListRowsReset(id_); }

void CCheckListCtrl::RowInserted(int row) { window_->ListRowInserted(id_, row); }

void CCheckListCtrl::RowsChanged(int first, int last) { window_->ListRowsChanged(id_, first, last); }

void CCheckListCtrl::SetSortArrow(int column, bool descending) { window_->HeaderSetSortArrow(id_, column, descending); }

int CCheckListCtrl::InitHeaderCheck()
{
    if (initialised)
        return 1;
    // Set before SetItemImage is called, which does nothing without a list.
    header.list = this;
    window_->HeaderSetImageList(id_, IDB_HEADER_CHECKS);
    header.allChecked = 0;
    header.SetItemImage(1);   // the empty box in front of column 0's text
    header.directionFlag = 0;
    header.allChecked = 0;
    header.lastColumn = -1;
    initialised = 1;
    return 1;
}
