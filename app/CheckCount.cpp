// The check list's events in the main window: the header's clicks, and the recount after
// every row state change, so that the header box follows the shown rows and the Network
// button is enabled exactly while a shown row is checked.

#include "CVantrelDlg.h"

void CVantrelDlg::OnHeaderItemClick(int listId, int column, int cursorX)
{
    if (listId == IDC_DEVICE_LIST)
        deviceList.header.OnHeaderItemClick(column, cursorX);
}

void CVantrelDlg::OnListItemChanged(int listId, int row)
{
    if (listId != IDC_DEVICE_LIST || refilling)
        return;
    // The count follows the one row that changed, so a check-all costs one step per row.
    const int device = DeviceOfRow(row);
    if (device >= 0)
        table.SetChecked(device, deviceList.GetCheck(row));
    ShowChecks();
}
