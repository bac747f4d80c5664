#pragma once
// The About box (template 100): icon, name and version, and a button that closes it.

#include "CDialog.h"
#include "Resource.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWindowSystem& system) : CDialog(system, IDD_ABOUTBOX) {}
};
