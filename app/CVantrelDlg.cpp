// The main window's start-up, layout, window menu and teardown.

#include "CVantrelDlg.h"

#include "CAboutDlg.h"
#include "CDialogSetNetwork.h"
#include "EngineFactory.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "Protocol.h"
#include "Resource.h"
#include "SettingsFile.h"
#include "StringIds.h"
#include "Strings.h"
#include "FieldText.h"
#include "LanguageChoice.h"
#include "Utf8.h"

#include <algorithm>

namespace {

}   // namespace

CVantrelDlg::CVantrelDlg(CWindowSystem& system)
    : CDialog(system, IDD_MAIN), userStateFile(UserStateFile()), changeLogFile(ChangeLogFile()),
      userSettingsFile(UserSettingsFile())
{
}

CVantrelDlg::~CVantrelDlg()
{
    // The window layer ends every window with OnDestroy; this covers an engine started
    // by a window that was never shown.
    if (!destroyed)
        StopEngine();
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

    ReadSettings();
    const std::u16string credentials = ReadDefaultCredentials(ChooseSettingsFile(system.ProgramFolder()));
    window->SetDlgItemText(IDC_USER_ID, credentials);
    window->SetDlgItemText(IDC_PASSWORD, credentials);

    ShowStatus();   // Scan waits for the listener

    layoutReady = 1;
    const UserState remembered = ReadUserState(userStateFile);
    RestoreWindowSize(remembered);
    LayoutControls();

    FillInterfaceCombo();
    ChooseRememberedInterface(remembered);
    ReadSelectedInterface();
    StartEngine();
    StartInterfaceWatch();

    ShowStatus();   // the settings' note, and after the bind text once bound
    return 1;
}

void CVantrelDlg::ReadSettings()
{
    const std::string file = ChooseSettingsFile(system.ProgramFolder());
    std::string timeoutNote, devicesNote, languageNote;
    replyTimeout = std::chrono::seconds(ReadNumberSetting(file, REPLY_TIMEOUT_SETTING, timeoutNote));
    maxDevices = static_cast<std::size_t>(ReadNumberSetting(file, MAX_DEVICES_SETTING, devicesNote));
    ReadLanguageSetting(file, languageNote);   // chosen at start-up; only its note here
    std::string note;
    for (const std::string* part : {&timeoutNote, &devicesNote, &languageNote})
        if (!part->empty())
            note += (note.empty() ? "" : "; ") + *part;
    settingsNote.clear();
    utf8::ToUtf16(note, settingsNote);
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
    bound = false;
    engineChannel = window->OpenChannel();
    const EngineFactory& make = engineFactory ? engineFactory : EngineFactory(MakeEngine);
    engine = make(selectedIp, selectedMask, selectedMac);
    engine->notifyWindow = engineChannel.get();
    engine->notifyMessage = WM_ENGINE_NOTIFY;
    engine->stopWindow = engineChannel.get();
    engine->stopMessage = WM_ENGINE_STOPPED;
    engine->StartListen();
}

void CVantrelDlg::StopEngine()
{
    if (engine) {
        engine->StopListen();
        engine.reset();
    }
    // What the old engine still had on its way goes with its channel, and what it had
    // already queued is discarded: those devices were heard on another network, and their
    // probeTarget means nothing on the next one.
    engineChannel.reset();
    std::lock_guard lock(queueLock);
    eventQueue.clear();
    drainPosted = false;   // its post went with the channel
    drainTimed = false;
    if (window)
        window->KillTimer(TIMER_DRAIN);
}

void CVantrelDlg::OnInterfaceChanged()
{
    DeleteAllRows();
    StopEngine();
    ReadSelectedInterface();
    bound = false;
    ShowStatus();
    StartEngine();
}

int CVantrelDlg::LayoutControls()
{
    if (!layoutReady)
        return 0;

    const Rect outer = window->GetOuterRectInClient();
    const int listLeft = outer.left + 20;
    window->MoveDlgItem(IDC_DEVICE_LIST, {listLeft, 75, listLeft + outer.Width() - 40, 75 + outer.bottom - 110});
    const int statusWidth = window->GetDlgItemRect(IDC_STATUS).Width();
    const int statusTop = outer.bottom - 30;
    window->MoveDlgItem(IDC_STATUS, {outer.left + 14, statusTop, outer.left + 14 + statusWidth, statusTop + 13});

    // The Result column takes the rest of the list's width. Measured after the move: a
    // window without a frame (no window manager) narrows the list, and the width from
    // before would leave a horizontal scroll bar under every fresh table.
    listView.FitResultColumn();
    return 1;
}

void CVantrelDlg::RestoreWindowSize(const UserState& remembered)
{
    // The template's size shows every control whole: the window never gets smaller. Nor
    // larger than the screen has room for: a size remembered from a bigger screen, or
    // made up, must not ask for a window (and its buffers) the screen cannot show.
    const Rect designed = window->GetWindowSize();
    window->SetMinimumWindowSize(designed.Width(), designed.Height());
    if (remembered.windowWidth <= 0 || remembered.windowHeight <= 0)
        return;
    const Rect available = window->GetAvailableArea();
    const auto fitted = [](int wanted, int room, int least) {
        return std::max(room > 0 ? std::min(wanted, room) : wanted, least);
    };
    window->SetWindowSize(fitted(remembered.windowWidth, available.Width(), designed.Width()),
                          fitted(remembered.windowHeight, available.Height(), designed.Height()));
}

void CVantrelDlg::RememberState()
{
    if (userStateFile.empty())
        return;
    UserState state;
    const int entry = window->ComboGetCurSel(IDC_INTERFACE);
    if (entry >= 0 && static_cast<std::size_t>(entry) < interfaces.size()) {
        state.interfaceName = utf8::FromUtf16(interfaces.at(static_cast<std::size_t>(entry))->adapterName);
        state.interfaceAddress = utf8::FromUtf16(selectedIp);
    }
    const Rect size = window->GetWindowSize();
    state.windowWidth = size.Width();
    state.windowHeight = size.Height();
    WriteUserState(userStateFile, state);   // a program that cannot remember still works
}

void CVantrelDlg::OnCancel()
{
    // Requests still queued would be dropped with the window: the user decides.
    if (changes.Sending()) {
        const std::u16string left = DecimalText(static_cast<int64_t>(changes.Total() - changes.SentCount()));
        if (!window->MessageBoxYesNo(
                FormatString(IDS_CLOSE_DROP, {left, DecimalText(static_cast<int64_t>(changes.Total()))}),
                APPLICATION_NAME))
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
    if (engineChannel)
        engineChannel->Post(message, wParam, lParam);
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
    interfaceWatch.reset();   // its thread ends before its channel goes
    interfacesChannel.reset();
    RememberState();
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
