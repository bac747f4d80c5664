#include "CDialogSetBase.h"

#include "CCheckListCtrl.h"

CDialogSetBase::CDialogSetBase(QWidget* parent) : QDialog(parent) {}

void CDialogSetBase::MarkCheckedSending() {
    if (!checkList) return;
    for (int i = 0; i < checkList->GetItemCount(); ++i) {
        if (checkList->GetCheck(i)) checkList->SetItemText(i, RESULT_COLUMN, QStringLiteral("Sending..."));
    }
}

void CDialogSetBase::setVisible(bool visible) {
    if (visible && !initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

bool CDialogSetBase::OnInitDialog() { return true; }
