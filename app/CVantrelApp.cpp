#include "CVantrelApp.h"

#include "CVantrelDlg.h"

int CVantrelApp::InitInstance()
{
    // The window system has started what the platform needs (its start-up failure never
    // reaches here), and its default style is the native look.
    {
        CVantrelDlg dialog(system);
        dialog.DoModal();
    }
    return 0;
}
