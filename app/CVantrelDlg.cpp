// The main window's start-up, layout, window menu and teardown.

#include "CVantrelDlg.h"

#include "CAboutDlg.h"
#include "CCheckListCtrl.h"
#include "CDialogSetNetwork.h"
#include "CDiscoveryKolvane.h"
#include "DefaultCredentials.h"
#include "DialogTemplate.h"
#include "Images.h"
#include "MessageBoxSeam.h"
#include "Protocol.h"
#include "QtNotifyWindow.h"
#include "Strings.h"
#include "WindowMessageEvent.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int IDD_MAIN = 102;
constexpr int IDS_ABOUTBOX = 101;

// Window-menu commands, as the title-bar menu numbers them.
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_MAXIMIZE = 0xF030;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_RESTORE = 0xF120;

std::unique_ptr<CDiscoveryBase> MakeKolvaneEngine(std::u16string_view ip, std::u16string_view mask,
                                                  std::u16string_view mac)
{
    auto engine = std::make_unique<CDiscoveryKolvane>();
    engine->Configure(ip, mask, mac);
    return engine;
}

}  // namespace

CVantrelDlg::CVantrelDlg()
{
    mainIcon = LoadProgramIcon();
    BuildDialog(*this, IDD_MAIN);
    scanButton = DlgItemAs<QPushButton>(*this, IDC_SCAN);
    deviceList = DlgItemAs<CCheckListCtrl>(*this, IDC_DEVICE_LIST);
    interfaceCombo = DlgItemAs<QComboBox>(*this, IDC_INTERFACE);

    connect(scanButton, &QPushButton::clicked, this, &CVantrelDlg::OnScan);
    connect(DlgItemAs<QPushButton>(*this, IDC_CLEAR), &QPushButton::clicked, this, &CVantrelDlg::OnClear);
    connect(DlgItemAs<QPushButton>(*this, IDC_NETWORK), &QPushButton::clicked, this, &CVantrelDlg::OnNetwork);
    // Filling the box blocks its signals, so only the user's picks arrive here.
    connect(interfaceCombo, &QComboBox::currentIndexChanged, this, &CVantrelDlg::OnInterfaceChanged);
    connect(deviceList, &CCheckListCtrl::itemStateChanged, this, &CVantrelDlg::OnListItemChanged);
    connect(deviceList, &CCheckListCtrl::itemDoubleClicked, this, &CVantrelDlg::OnListDoubleClick);
}

CVantrelDlg::~CVantrelDlg()
{
    OnDestroy();
}

void CVantrelDlg::setVisible(bool visible)
{
    // The window is initialised once, just before it first appears.
    if (visible && !initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

int CVantrelDlg::OnInitDialog()
{
    const QString aboutText = LoadString(IDS_ABOUTBOX);
    if (!aboutText.isEmpty()) {
        systemMenu = new QMenu(this);
        const auto command = [this](QString text, unsigned id) {
            connect(systemMenu->addAction(std::move(text)), &QAction::triggered, this,
                    [this, id] { OnSysCommand(id); });
        };
        command(tr("Restore"), SC_RESTORE);
        command(tr("Minimize"), SC_MINIMIZE);
        command(tr("Maximize"), SC_MAXIMIZE);
        command(tr("Close"), SC_CLOSE);
        systemMenu->addSeparator();
        command(aboutText, IDM_ABOUTBOX);
    }

    setWindowIcon(mainIcon);

    deviceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    deviceList->setSelectionMode(QAbstractItemView::SingleSelection);
    deviceList->setShowGrid(true);
    CreateColumns();
    deviceList->InitHeaderCheck();

    const QString credentials = ReadDefaultCredentials(DefaultConfigFile());
    DlgItemAs<QLineEdit>(*this, IDC_USER_ID)->setText(credentials);
    DlgItemAs<QLineEdit>(*this, IDC_PASSWORD)->setText(credentials);

    scanButton->setEnabled(false);

    layoutReady = 1;
    LayoutControls();

    FillInterfaceCombo();
    ReadSelectedInterface();
    StartEngine();

    DlgItem(*this, IDC_NETWORK)->setEnabled(checkedCount != 0);
    DlgItemAs<QLabel>(*this, IDC_STATUS)->setText(QString());
    return 1;
}

void CVantrelDlg::StartEngine()
{
    engineWindow = std::make_unique<QtNotifyWindow>(
        [this](uint32_t message, uintptr_t wParam, intptr_t lParam) { WindowProc(message, wParam, lParam); });
    const EngineFactory& make = engineFactory ? engineFactory : EngineFactory(MakeKolvaneEngine);
    engine = make(selectedIp, selectedMask, selectedMac);
    engine->notifyWindow = engineWindow.get();
    engine->notifyMessage = WM_ENGINE_NOTIFY;
    engine->stopWindow = engineWindow.get();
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
    engineWindow.reset();
    std::lock_guard lock(queueLock);
    eventQueue.clear();
}

void CVantrelDlg::OnInterfaceChanged()
{
    DeleteAllRows();
    StopEngine();
    ReadSelectedInterface();
    scanButton->setEnabled(false);
    StartEngine();
}

int CVantrelDlg::LayoutControls()
{
    if (!layoutReady)
        return 0;

    // The outer rectangle (frame and caption included) in client coordinates.
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const int left = outer.left() - client.left();
    const int right = outer.left() + outer.width() - client.left();
    const int bottom = outer.top() + outer.height() - client.top();

    deviceList->setGeometry(left + 20, 75, (right - left) - 40, bottom - 110);
    QWidget* status = DlgItem(*this, IDC_STATUS);
    status->setGeometry(left + 14, bottom - 30, status->width(), 13);

    // The Result column takes the rest of the list's width. Measured after the move: a
    // window without a frame (no window manager) narrows the list, and the width from
    // before would leave a horizontal scroll bar under every fresh table.
    const int resultColumn = deviceList->columnCount() - 1;
    if (resultColumn > 0) {
        int used = 0;
        for (int column = 0; column < resultColumn; ++column)
            used += deviceList->columnWidth(column);
        const QScrollBar* rows = deviceList->verticalScrollBar();
        const int width = deviceList->maximumViewportSize().width() - (rows->isVisible() ? rows->width() : 0);
        const int rest = width - used;
        deviceList->setColumnWidth(resultColumn, std::max(rest, deviceList->horizontalHeader()->sectionSizeHint(resultColumn)));
    }
    deviceList->update();
    status->update();
    return 1;
}

void CVantrelDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    LayoutControls();
}

void CVantrelDlg::contextMenuEvent(QContextMenuEvent* e)
{
    if (!systemMenu) {
        QDialog::contextMenuEvent(e);
        return;
    }
    systemMenu->popup(e->globalPos());
    e->accept();
}

void CVantrelDlg::OnSysCommand(unsigned command)
{
    switch (command & 0xFFF0) {
    case IDM_ABOUTBOX: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    case SC_MINIMIZE: showMinimized(); break;
    case SC_MAXIMIZE: showMaximized(); break;
    case SC_RESTORE: showNormal(); break;
    case SC_CLOSE: close(); break;
    default: break;
    }
}

bool CVantrelDlg::event(QEvent* e)
{
    if (e->type() == WindowMessageEvent::EventType()) {
        const auto* message = static_cast<WindowMessageEvent*>(e);
        WindowProc(message->message(), message->wParam(), message->lParam());
        return true;
    }
    return QDialog::event(e);
}

void CVantrelDlg::PostToSelf(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Through the engine's channel while there is one, so that what a replaced engine
    // caused is dropped with it.
    if (engineWindow)
        engineWindow->Post(message, wParam, lParam);
    else
        QCoreApplication::postEvent(this, new WindowMessageEvent(message, wParam, lParam));
}

void CVantrelDlg::ShowMessageBox(const QString& text, const QString& caption)
{
    ShowOkMessageBox(this, text, caption);
}

void CVantrelDlg::OnDestroy()
{
    if (destroyed)
        return;
    destroyed = true;
    StopEngine();
    DeleteAllRows();
    ClearInterfaces();
    delete settingsDialog;
    settingsDialog = nullptr;
    // queueLock is a member and goes with the window object.
}
