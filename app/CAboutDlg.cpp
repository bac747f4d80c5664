#include "CAboutDlg.h"

#include "DialogTemplate.h"

namespace {
constexpr int IDD_ABOUTBOX = 100;
}

// The builder wires the "확인" button (id 1) to accept().
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, IDD_ABOUTBOX);
}
