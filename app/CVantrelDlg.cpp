// The main window's start-up, layout, window menu and teardown.

#include "CVantrelDlg.h"

#include "CAboutDlg.h"
#include "CDialogSetNetwork.h"
#include "Protocol.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "Resource.h"
#include "StringIds.h"
#include "Strings.h"
#include "FieldText.h"
#include "Utf8.h"

CVantrelDlg::CVantrelDlg(CWindowSystem& system)
    : CDialog(system, IDD_MAIN), userStateFile(UserStateFile()), userSettingsFile(UserSettingsFile())
{
    session.settings.changeLogFile = ChangeLogFile();
    session.Change().SetListener([this](const RunOutcome& outcome) { ShowOutcome(outcome); });
}

CVantrelDlg::~CVantrelDlg()
{
    // The window layer ends every window with OnDestroy; this covers an engine started
    // by a window that was never shown.
    if (!destroyed)
        StopEngine();
    session.Change().SetListener({});   // the rows it would show go before the session
}

int CVantrelDlg::OnInitDialog()
{
    deviceList.Attach(window, IDC_DEVICE_LIST);

    const std::u16string_view aboutText = LoadString(IDS_ABOUTBOX);
    if (!aboutText.empty())
        window->AppendSystemMenuItem(IDM_ABOUTBOX, aboutText);

    window->SetIcon(IDI_MAINFRAME);

    deviceList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    CreateColumns();
    deviceList.InitHeaderCheck();
    listView.Bind();

    ReadSettings();
    const std::u16string credentials = ReadDefaultCredentials(ChooseSettingsFile(system.ProgramFolder()));
    window->SetDlgItemText(IDC_USER_ID, credentials);
    window->SetDlgItemText(IDC_PASSWORD, credentials);

    ShowStatus();   // Scan waits for the listener

    layoutReady = 1;
    layout.RememberPlaces(*window);
    memory.Read(userStateFile);
    RestoreWindowSize();
    LayoutControls();

    FillInterfaceCombo();
    if (const int entry = memory.Entry(interfaces); entry >= 0)
        window->ComboSetCurSel(IDC_INTERFACE, entry);
    ReadSelectedInterface();
    StartEngine();
    interfaceWatch.Start(*window, interfaceWatchFactory);

    ShowStatus();   // the settings' note, and after the bind text once bound
    return 1;
}

void CVantrelDlg::ReadSettings()
{
    const std::vector<std::string> notes = session.ReadSettings(ChooseSettingsFile(system.ProgramFolder()));
    status.settingsNote.clear();
    utf8::ToUtf16(JoinedNotes(notes), status.settingsNote);
}

void CVantrelDlg::OnCommand(int id, int notifyCode)
{
    if (id == IDC_INTERFACE && notifyCode == CBN_SELCHANGE) {
        OnUserPickedInterface();
        return;
    }
    if (id == IDC_FILTER && notifyCode == EN_CHANGE) {
        OnFilterChanged();
        return;
    }
    if (notifyCode != BN_CLICKED)
        return;
    switch (id) {
    case IDC_SCAN: OnScan(); break;
    case IDC_CLEAR: OnClear(); break;
    case IDC_NETWORK: OnNetwork(); break;
    default: CDialog::OnCommand(id, notifyCode); break;   // Esc and the close box end the window
    }
}

void CVantrelDlg::StartEngine()
{
    status.bound = false;
    engine = &session.StartEngine(selectedIp, selectedMask, selectedMac, window->OpenChannel());
}

void CVantrelDlg::StopEngine()
{
    // A change still in flight is interrupted first, each outcome shown and recorded.
    // What the old engine still had on its way goes with its channel, and what it had
    // already queued is discarded: those devices were heard on another network, and their
    // probeTarget means nothing on the next one.
    session.StopEngine();
    engine = nullptr;
    pump.Discard();
    if (window) {
        window->KillTimer(TIMER_DRAIN);
        window->KillTimer(TIMER_REPROBE);
    }
}

void CVantrelDlg::OnInterfaceChanged()
{
    DeleteAllRows();
    StopEngine();
    ReadSelectedInterface();
    status.bound = false;
    ShowStatus();
    StartEngine();
}

int CVantrelDlg::LayoutControls()
{
    if (!layoutReady)
        return 0;

    // The offsets are pixels at 96 dpi, as far on a denser screen.
    const int dpi = window->GetDpi();
    const auto pixels = [dpi](int at96) { return ScaleForDpi(at96, dpi); };
    const Rect outer = window->GetOuterRectInClient();
    const int listLeft = outer.left + pixels(20);
    const int listTop = pixels(75);
    window->MoveDlgItem(IDC_DEVICE_LIST, {listLeft, listTop, listLeft + outer.Width() - pixels(40),
                                          listTop + outer.bottom - pixels(110)});
    // The status line stretches with the window, as far from its right edge as from its
    // left, so that a long text shows whole on a wide window.
    const int statusTop = outer.bottom - pixels(30);
    window->MoveDlgItem(IDC_STATUS,
                        {outer.left + pixels(14), statusTop, outer.right - pixels(14), statusTop + pixels(13)});

    // A window narrower than its template (a screen with less room than the template
    // needs, such as a laptop's at 150 %) keeps every control on it, the rightmost as far
    // from the right edge as Scan is from the left.
    layout.PlaceForWidth(*window, outer, window->GetDlgItemRect(IDC_SCAN).left - outer.left);

    // The Result column takes the rest of the list's width. Measured after the move: a
    // window without a frame (no window manager) narrows the list, and the width from
    // before would leave a horizontal scroll bar under every fresh table.
    listView.FitResultColumn();
    return 1;
}

void CVantrelDlg::OnDpiChanged(int oldDpi, int newDpi)
{
    // The columns keep their share of the list, whether the program or the user set them;
    // the Result column is refitted by the layout.
    for (int column = 0; column < COLUMN_COUNT; ++column)
        if (column != COL_RESULT)
            deviceList.SetColumnWidth(column, RescaleForDpi(deviceList.GetColumnWidth(column), oldDpi, newDpi));
    // The controls are at their template places for the new dpi.
    layout.RememberPlaces(*window);
    layout.RescaleWindowSize(oldDpi, newDpi);
    const Rect least = layout.LeastWindowSize(window->GetAvailableArea());
    window->SetMinimumWindowSize(least.Width(), least.Height());
    LayoutControls();
}

void CVantrelDlg::RestoreWindowSize()
{
    layout.RememberWindowSize(*window);
    const Rect least = layout.LeastWindowSize(window->GetAvailableArea());
    window->SetMinimumWindowSize(least.Width(), least.Height());
    const Rect size = memory.OpeningSize(least, window->GetAvailableArea());
    const Rect& opened = layout.WindowSize();
    if (size.Width() != opened.Width() || size.Height() != opened.Height())
        window->SetWindowSize(size.Width(), size.Height());
}

void CVantrelDlg::OnCancel()
{
    // Requests still queued would be dropped with the window: the user decides. Nothing
    // more leaves while the question is open, so its count is what Yes drops.
    const ChangeRun& change = session.Change();
    const int unsent = change.Sending() && engine ? engine->HoldSending(true) : 0;
    if (unsent > 0
        && !window->MessageBoxYesNo(
            FormatString(IDS_CLOSE_DROP, {DecimalText(unsent), DecimalText(static_cast<int64_t>(change.Total()))}),
            APPLICATION_NAME)) {
        if (engine)
            engine->HoldSending(false);
        return;
    }
    CDialog::OnCancel();
}

void CVantrelDlg::OnSysCommand(unsigned command)
{
    if ((command & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(system);
        about.DoModal(this);
    }
}

void CVantrelDlg::PostToSelf(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Through the engine's channel while there is one, so that what a replaced engine
    // caused is dropped with it.
    if (CNotifyWindow* channel = session.Notices())
        channel->Post(message, wParam, lParam);
    else
        window->PostMessage(message, wParam, lParam);
}

void CVantrelDlg::OnDestroy()
{
    if (destroyed)
        return;
    destroyed = true;
    window->KillTimer(TIMER_REPLIES);
    window->KillTimer(TIMER_DRAIN);
    window->KillTimer(TIMER_REPROBE);
    interfaceWatch.Stop();
    WindowMemory::Remember(userStateFile, choice.Chosen(), selectedIp, window->GetWindowSize());
    StopEngine();
    DeleteAllRows();
    ClearInterfaces();
    // An open Network dialog is ended, not deleted under its own modal loop; its opener
    // deletes it when that loop returns.
    if (settingsDialog)
        settingsDialog->EndDialog(IDCANCEL);
    settingsDialog = nullptr;
    // queueLock is a member and goes with the window object.
}
