// The check list's events in the main window: the header's clicks, and the user's ticks,
// so that the header box follows the shown rows and the Network button is enabled exactly
// while a shown row is checked.

#include "CVantrelDlg.h"

void CVantrelDlg::OnHeaderItemClick(int listId, int column, int cursorX)
{
    if (listId != IDC_DEVICE_LIST)
        return;
    if (!CCheckHeadCtrl::OnBox(column, cursorX, window->GetDpi())) {
        deviceList.header.OnHeaderItemClick(column, cursorX);   // a sort
        return;
    }
    // The box ticks every shown row, or none once all are: the table decides, the list shows.
    const bool check = !(ShownRowCount() != 0 && table.CheckedShown() == ShownRowCount());
    listView.ShowChecks(table.SetShownChecked(check));
    ShowChecks();
}

void CVantrelDlg::OnListItemChanged(int listId, int row, bool checked)
{
    if (listId != IDC_DEVICE_LIST)
        return;
    // A box the user ticked in the list: besides the header's box, the one way a check
    // enters the table.
    const int device = DeviceOfRow(row);
    if (device >= 0)
        table.SetChecked(device, checked);
    ShowChecks();
}
