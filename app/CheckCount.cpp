// The check list's events in the main window: the header's clicks, and the recount after
// every row state change, so that the header box follows the rows and the Network button
// is enabled exactly while a row is checked.

#include "CVantrelDlg.h"

void CVantrelDlg::OnHeaderItemClick(int listId, int column, int cursorX)
{
    if (listId == IDC_DEVICE_LIST)
        deviceList.header.OnHeaderItemClick(column, cursorX);
}

void CVantrelDlg::OnListItemChanged(int listId, int row)
{
    if (listId != IDC_DEVICE_LIST)
        return;
    // The count follows the one row that changed, so a check-all costs one step per row.
    if (row >= 0 && row < deviceList.GetItemCount()) {
        if (static_cast<std::size_t>(row) >= rowChecked.size())
            rowChecked.resize(static_cast<std::size_t>(row) + 1, false);
        const bool checked = deviceList.GetCheck(row);
        if (checked != rowChecked[static_cast<std::size_t>(row)]) {
            rowChecked[static_cast<std::size_t>(row)] = checked;
            checkedRows += checked ? 1 : -1;
        }
    }

    const int rows = deviceList.GetItemCount();
    deviceList.header.allChecked = checkedRows == rows ? 1 : 0;
    deviceList.header.SetItemImage(checkedRows == rows ? 2 : 1);

    checkedCount = checkedRows;
    if (!sendingShown)   // while sending, the button is Stop
        window->EnableDlgItem(IDC_NETWORK, checkedCount != 0);
}
