#include "CDialogSetBase.h"

#include "CCheckListCtrl.h"
#include "StringIds.h"
#include "Strings.h"

void CDialogSetBase::MarkCheckedSending()
{
    if (markSending) {
        markSending();
        return;
    }
    if (!checkList)
        return;
    for (int i = 0; i < checkList->GetItemCount(); ++i)
        if (checkList->GetCheck(i))
            checkList->SetItemText(i, RESULT_COLUMN, LoadString(IDS_SENDING_CELL));
}
