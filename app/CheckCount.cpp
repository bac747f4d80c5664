// The recount after every row state change: the header box follows the rows, and the
// Network button is enabled exactly while a row is checked.

#include "CVantrelDlg.h"

#include "CCheckListCtrl.h"
#include "DialogTemplate.h"

void CVantrelDlg::OnListItemChanged(int)
{
    int checked = 0;
    for (int i = 0; i < deviceList->GetItemCount(); ++i)
        if (deviceList->GetCheck(i))
            ++checked;

    const int rows = deviceList->GetItemCount();
    if (CCheckHeadCtrl* header = deviceList->header) {
        header->allChecked = checked == rows ? 1 : 0;
        header->SetItemImage(checked == rows ? 2 : 1);
    }

    checkedCount = checked;
    DlgItem(*this, IDC_NETWORK)->setEnabled(checkedCount != 0);
}
