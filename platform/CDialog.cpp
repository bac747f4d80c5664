/*
 * Sends clicks on buttons 1 and 2 to OnOK and OnCancel; message boxes are dropped while window is
 * null.
 */
#include "CDialog.h"

void CDialog::OnCommand(int id, int notifyCode)
{
    if (notifyCode != BN_CLICKED)
        return;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDialog::MessageBox(std::u16string_view text, std::u16string_view caption)
{
    if (window)
        window->MessageBox(text, caption.empty() ? APPLICATION_NAME : caption);
}
