#include "CCheckHeadCtrl.h"

#include "CCheckListCtrl.h"
#include "WindowMessages.h"

void CCheckHeadCtrl::SetItemImage(int image)
{
    if (list && list->Window())
        list->Window()->HeaderSetItemImage(list->Id(), 0, image);
}

int CCheckHeadCtrl::ItemImage() const
{
    return list && list->Window() ? list->Window()->HeaderGetItemImage(list->Id(), 0) : 0;
}

void CCheckHeadCtrl::OnHeaderItemClick(int column, int cursorX)
{
    if (column < 0 || !list)
        return;
    CWindow* window = list->Window();
    if (OnBox(column, cursorX, window ? window->GetDpi() : BASE_DPI)) {
        allChecked = !allChecked;
        SetItemImage(allChecked ? 2 : 1);
        // Decided once, for a row count read once.
        const unsigned state = allChecked ? STATE_CHECKED : STATE_UNCHECKED;
        const int rows = list->GetItemCount();
        for (int row = 0; row < rows; ++row)
            list->SetItemState(row, state, LVIS_STATEIMAGEMASK);
        return;
    }

    lastColumn = column;
    if (!window)
        return;
    directionFlag = !directionFlag;
    window->PostMessage(WM_HEADER_CLICK, static_cast<uintptr_t>(column), directionFlag);
}
