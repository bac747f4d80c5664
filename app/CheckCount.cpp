// The check list's events in the main window: the header's clicks, and the recount after
// every row state change, so that the header box follows the rows and the Network button
// is enabled exactly while a row is checked.

#include "CVantrelDlg.h"

void CVantrelDlg::OnHeaderItemClick(int listId, int column, int cursorX)
{
    if (listId == IDC_DEVICE_LIST)
        deviceList.header.OnHeaderItemClick(column, cursorX);
}

void CVantrelDlg::OnListItemChanged(int listId, int)
{
    if (listId != IDC_DEVICE_LIST)
        return;
    int checked = 0;
    for (int i = 0; i < deviceList.GetItemCount(); ++i)
        if (deviceList.GetCheck(i))
            ++checked;

    const int rows = deviceList.GetItemCount();
    deviceList.header.allChecked = checked == rows ? 1 : 0;
    deviceList.header.SetItemImage(checked == rows ? 2 : 1);

    checkedCount = checked;
    window->EnableDlgItem(IDC_NETWORK, checkedCount != 0);
}
