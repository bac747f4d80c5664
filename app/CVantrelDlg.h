#pragma once
// The main window: the choice of interface, the one engine, the pump that carries the
// listener's notifications to the table, the device table with its check list, and the
// Network command.

#include "CDiscoveryBase.h"
#include "EngineEvent.h"
#include "InterfaceList.h"

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

class CCheckListCtrl;
class CDialogSetNetwork;
class QComboBox;
class QMenu;
class QPushButton;
class QtNotifyWindow;
class QUrl;

class CVantrelDlg : public QDialog {
    Q_OBJECT
public:
    CVantrelDlg();
    ~CVantrelDlg() override;

    // Controls of the main window (template 102).
    enum Control : int {
        IDC_DEVICE_LIST = 1000,
        IDC_SCAN = 1001,
        IDC_CLEAR = 1002,
        IDC_STATUS = 1003,
        IDC_HIDDEN_CLOSE = 1005,
        IDC_USER_ID_LABEL = 1036,
        IDC_PASSWORD_LABEL = 1037,
        IDC_INTERFACE = 1041,
        IDC_USER_ID = 1094,
        IDC_PASSWORD = 1095,
        IDC_NETWORK = 1096,
    };

    // Where the window meets the platform. Tests replace these before the window is first
    // shown; empty ones take the real thing.
    using EngineFactory = std::function<std::unique_ptr<CDiscoveryBase>(
        std::u16string_view ip, std::u16string_view mask, std::u16string_view mac)>;
    InterfaceList::AdapterSource adapterSource;   // the system's adapters
    EngineFactory engineFactory;                  // a configured CDiscoveryKolvane
    std::function<void(const QUrl& url)> openUrl;   // the desktop's browser

    // The window's state, in its own order.
    QIcon mainIcon;
    std::recursive_mutex queueLock;           // eventQueue and the rows' records; UI thread only
    int layoutReady = 0;
    char16_t selectedIp[33] = {};
    char16_t selectedMask[33] = {};
    char16_t selectedMac[33] = {};
    QPushButton* scanButton = nullptr;        // 1001
    CCheckListCtrl* deviceList = nullptr;     // 1000
    QComboBox* interfaceCombo = nullptr;      // 1041
    InterfaceList interfaces;
    std::unique_ptr<CDiscoveryBase> engine;
    std::vector<std::unique_ptr<EngineEvent>> eventQueue;
    CDialogSetNetwork* settingsDialog = nullptr;   // while the Network dialog runs
    int checkedCount = 0;

    // Start-up, layout and lifecycle.
    int OnInitDialog();
    int LayoutControls();
    void OnInterfaceChanged();          // the user picked another entry of 1041
    void OnSysCommand(unsigned command);
    void OnDestroy();

    // The interface box.
    void ClearInterfaces();
    void FillInterfaceCombo();
    void ReadSelectedInterface();

    // The event pump. WindowProc routes the private window messages to their handlers.
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    int OnEngineNotify(uint32_t code, intptr_t data);
    int OnDeviceEvents(uint32_t code, intptr_t data);
    int OnEngineStopped(uintptr_t wParam, intptr_t lParam);
    void OnScan();

    // The device table.
    void CreateColumns();
    void AddOrUpdateRow(const EngineEvent& event);
    void ApplySetResult(const EngineEvent& event);
    static int RecordsEqual(const DeviceRecord& a, const DeviceRecord& b);
    void DeleteAllRows();
    void OnClear();
    void OnListDoubleClick(int row);

    // The check list: recount after every row state change.
    void OnListItemChanged(int row);

    // The Network command.
    void OnNetwork();
    int CopyCredentialsToChecked();
    void ClearResultColumn();

    // The About entry of the window menu (after a separator, last).
    QMenu* windowMenu() const { return systemMenu; }

    static constexpr unsigned IDM_ABOUTBOX = 0x0010;

    // Runs OnInitDialog once, just before the window first appears (exec or show).
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* e) override;                        // private window messages
    void resizeEvent(QResizeEvent* e) override;            // then LayoutControls
    void contextMenuEvent(QContextMenuEvent* e) override;  // the window menu

private:
    void StartEngine();                 // create, configure, aim the notifications, start
    void StopEngine();                  // stop and delete, then drop what it left queued
    void PostToSelf(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void ShowMessageBox(const QString& text, const QString& caption);   // empty caption: the program's name

    std::unique_ptr<QtNotifyWindow> engineWindow;   // the running engine's way in; outlives it
    QMenu* systemMenu = nullptr;
    bool initialised = false;
    bool destroyed = false;
};
