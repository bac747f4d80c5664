#include "CVantrelApp.h"

#include "CVantrelDlg.h"

CVantrelApp::CVantrelApp(int& argc, char** argv) : application(argc, argv)
{
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
}

int CVantrelApp::InitInstance()
{
    // Sockets need no start-up here, and there is no restart manager to register with;
    // the platform's default style is the native look.
    {
        CVantrelDlg dialog;
        dialog.exec();
    }
    return 0;
}
