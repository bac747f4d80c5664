#pragma once
// The start address a plan that lists MACs only numbers its devices from (template 149),
// as `vantrel-cli apply --sequential START` does; left empty, each device keeps its own.

#include "CDialog.h"
#include "Resource.h"

#include <string>

class CPlanStartDlg : public CDialog {
public:
    explicit CPlanStartDlg(CWindowSystem& system) : CDialog(system, IDD_PLAN_START) {}

    std::u16string start;   // the box's text when OK ended the dialog

    void OnOK() override
    {
        start = window->GetDlgItemText(IDC_PLAN_START);
        EndDialog(IDOK);
    }
};
