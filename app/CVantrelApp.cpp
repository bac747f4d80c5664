#include "CVantrelApp.h"

#include "CVantrelDlg.h"
#include "StringIds.h"
#include "Strings.h"
#include "UdpSocket.h"

int CVantrelApp::InitInstance()
{
    // The window system has started what the windows need, in the platform's own look.
    if (!udp::StartUp()) {
        system.MessageBox(LoadString(IDS_SOCKETS_FAILED), APPLICATION_NAME);
        return 0;
    }
    {
        CVantrelDlg dialog(system);
        dialog.plan.onStart = planFile;
        dialog.DoModal();
    }
    udp::CleanUp();
    return 0;
}
