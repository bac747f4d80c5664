#pragma once
// The main window: the choice of interface, the one engine, the pump that carries the
// listener's notifications to the table, the device table with its check list, and the
// Network command.

#include "AnswerRecovery.h"
#include "CCheckListCtrl.h"
#include "CDialog.h"
#include "CDiscoveryBase.h"
#include "EngineEvent.h"
#include "InterfaceChoice.h"
#include "InterfaceList.h"
#include "InterfaceWatching.h"
#include "NoticePump.h"
#include "PlanCommand.h"
#include "PlanChecks.h"
#include "ProgramSettings.h"
#include "Resource.h"
#include "Secrets.h"
#include "Session.h"
#include "StatusState.h"
#include "TemplateLayout.h"
#include "WindowMemory.h"
#include "WindowMessages.h"

#include "ColumnTable.h"
#include "DeviceListView.h"
#include "DeviceModel.h"
#include "WindowStatus.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDialogSetNetwork;

class CVantrelDlg : public CDialog {
public:
    explicit CVantrelDlg(CWindowSystem& system);
    ~CVantrelDlg() override;

    static constexpr unsigned IDM_ABOUTBOX = 0x0010;
    // The row menu's commands.
    enum RowCommand : unsigned {
        IDM_OPEN_HTTP = 0x0100,
        IDM_OPEN_HTTPS,
        IDM_COPY_MAC,
        IDM_COPY_ADDRESS,
        IDM_COPY_ROW,
        IDM_EXPORT,
        IDM_COPY_CHANGE_LOG,
        IDM_EDIT_SETTINGS,
        IDM_APPLY_PLAN,
        IDM_EXPORT_AS_BUILT,
        IDM_RETRY_CHANGE,
    };
    static constexpr unsigned TIMER_REPLIES = 1;   // looks for overdue replies while any is awaited
    static constexpr unsigned TIMER_DRAIN = 2;     // the next pass over events a pass left behind
    static constexpr unsigned TIMER_PLAN = 3;      // whether the first scan has settled, for plan.onStart
    static constexpr unsigned TIMER_REPROBE = 4;   // the answers quiet after a burst the system dropped some of

    // The engine, the change run and the settings, wired once; its engine factory and
    // change log are where tests replace the real ones, before the window is created.
    Session session;

    // Where the window meets the system. Tests replace these before the window is
    // created; empty ones take the real thing.
    InterfaceList::AdapterSource adapterSource;         // the system's adapters
    InterfaceWatching::Factory interfaceWatchFactory;   // InterfaceWatch::Start
    std::string userStateFile;                          // what is remembered between runs; empty: nothing
    std::string userSettingsFile;                       // the user's own vantrel.conf; empty: none

    // The engine's notices decoded and queued for the drain, within a bound.
    NoticePump pump;
    // The probe sent again when the system dropped answers to it.
    AnswerRecovery lostAnswers;

    // The window's state, in its own order.
    std::recursive_mutex& queueLock = pump.queueLock;   // eventQueue and the rows' records
    int layoutReady = 0;
    char16_t selectedIp[33] = {};
    char16_t selectedMask[33] = {};
    char16_t selectedMac[33] = {};
    CCheckListCtrl deviceList;   // bound to IDC_DEVICE_LIST
    InterfaceList interfaces;
    CDiscoveryBase* engine = nullptr;   // the session's, while it runs one
    std::vector<std::unique_ptr<EngineEvent>>& eventQueue = pump.eventQueue;
    CDialogSetNetwork* settingsDialog = nullptr;   // while the Network dialog runs
    int checkedCount = 0;

    // Start-up, layout and lifecycle.
    int OnInitDialog() override;
    int LayoutControls();
    void OnSize() override { LayoutControls(); }
    // Moved to a screen of another density: columns, least size and layout at its dpi.
    void OnDpiChanged(int oldDpi, int newDpi) override;
    void OnInterfaceChanged();      // another entry of IDC_INTERFACE is chosen
    void OnUserPickedInterface();   // the user picked it: asks first during a change
    void OnSysCommand(unsigned command) override;
    void OnDestroy() override;
    void OnCommand(int id, int notifyCode) override;

    // The interface box.
    void ClearInterfaces();
    void FillInterfaceCombo();
    void ReadSelectedInterface();
    void OnInterfacesChanged();   // refills the box, keeping the choice if it is still there

    // The event pump: the private window messages and their handlers.
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    int OnEngineNotify(uint32_t code, intptr_t data);
    int OnDeviceEvents(uint32_t code, intptr_t data);
    void DrainPass();
    int OnEngineStopped(uintptr_t wParam, intptr_t lParam);
    void OnScan();

    // The device table.
    void CreateColumns();
    void AddOrUpdateRow(const EngineEvent& event);
    void ApplySetResult(const EngineEvent& event);
    void DeleteAllRows();
    void OnClear();
    void OnListDoubleClick(int listId, int row) override;

    // Sorting, the filter box, the marks at addresses and the status line's counts.
    void OnSortColumn(int column);
    void OnFilterChanged();
    bool OnKeyDown(unsigned key, unsigned modifiers, int focusId) override;
    void ShowStatus();   // the status line, Scan and Network, from StatusOf
    int ShownRowCount() const { return table.ShownCount(); }
    int DeviceCount() const { return table.Count(); }
    int DeviceOfRow(int listRow) const { return table.DeviceAt(listRow); }   // -1 for no such row
    const DeviceModel& Table() const { return table; }                       // what the list shows

    // The context menus, the clipboard, the web page and the export.
    void OnContextMenu(int id, int row) override;
    void OnRowCommand(unsigned command, int row);
    void OpenWebPage(int row, bool https);
    void EditUserSettings();
    void OnLinkNotOpened(const std::u16string& link);   // the box, and the link on the clipboard
    std::string ExportText();
    std::string AsBuiltText();   // the as-built list of every device, as CSV

    // A plan file: chosen in the open-file box, or given; read, checked, previewed, asked
    // about once, then sent.
    PlanCommand plan{*this};

    // The check list: the header's clicks, and the recount after every row state change.
    void OnHeaderItemClick(int listId, int column, int cursorX) override;
    void OnListItemChanged(int listId, int row, bool checked) override;

    // The Network command.
    void OnNetwork();
    int CopyCredentialsToChecked();
    // The one way a change plan goes out: `plan`'s requests for `devices` (the same
    // order), with progress, Stop, Results and the change log.
    void SendChangePlan(const ChangePlan& plan, const std::vector<int>& devices);
    void AfterChangeQueued();   // the sending state shown, and what settled at once
    // The rows the last change did not get through to, checked and sent their planned
    // requests again with the login typed now.
    void OnRetryChange();
    // The same for those of `chosen` (in device order) that are still among them: the one
    // way a change goes again, from the row menu and from the Network command.
    void RetryChange(const std::vector<int>& chosen);
    // A row's Result and its tip, in the table and the list.
    void SetResult(int device, std::u16string_view text, std::u16string_view tip = {});
    // Runs `step`, the Results it sets shown once for them all.
    void ShowResultsOnce(const std::function<void()>& step);
    std::vector<int>* resultBatch = nullptr;   // while ShowResultsOnce runs: the rows it set
    // While requests go out: progress, Stop, and the replies that are overdue.
    void OnChangeSent(intptr_t outcome);           // SCAN_MSG_SENT's lParam
    void ShowOutcome(const RunOutcome& outcome);   // one the change run hands over
    void OnStopSending();
    void OnTimer(unsigned timerId) override;

private:
    void StartEngine();   // create, configure, aim the notifications, start
    void StopEngine();    // stop and delete, then drop what it left queued
    void PostToSelf(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void ReadSettings();
    void ShowSendingState(bool sending);
    void AfterChangeStep();    // the timer, the status line and the probe after the run moved
    void ProbeWhenSettled();   // one probe once the change in flight has settled
    void SendProbe();          // the next probe of the user's (binding, Scan)
    uint64_t AnswersNotTaken() const;
    // The login boxes' texts as the records take them; false (and the user told) when one
    // does not fit its field.
    bool ReadTypedLogin(Login& login);
    void OnCancel() override;   // the close box (Esc never gets here): asks during a change
    friend class PlanCommand;   // it previews a plan in the table and sends it as the window does

    WindowMemory memory;        // what the last run remembered
    void RestoreWindowSize();   // at least the template's size, else the remembered one
    TemplateLayout layout;      // the template's size and the places that give way
    void ShowBoundText();       // the bind text, then the counts where they show
    // The entry of `interfaces` selectedIp and its texts come from.
    InterfaceChoice choice{interfaces};
    void ShowInterfaces();
    InterfaceWatching interfaceWatch;
    bool destroyed = false;
    // Gone with this object: what the window system answers later finds it expired.
    std::shared_ptr<const bool> windowAlive = std::make_shared<const bool>(true);
    StatusState status;   // what the status line, Scan and Network are made from

    // The session's devices, in discovery order (its number less one); the list shows those
    // the filter lets through, in the sort order.
    DeviceModel& table = session.Devices();
    DeviceListView listView{deviceList, table};   // the list shows the table

    void ShowChecks();   // header box, Network button, status line
};
