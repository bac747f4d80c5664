// The window's life and its messages: set-up, the commands of its controls, posted
// messages, channels, timers, the window menu, message boxes and the end.

#include "QtWindow.h"

#include "QtCheckListView.h"
#include "QtHeaderView.h"
#include "QtImages.h"
#include "QtMessageBox.h"
#include "QtNotifyWindow.h"
#include "QtSystemMenu.h"
#include "QtText.h"
#include "WindowMessageEvent.h"

#include "DialogTemplate.h"
#include "Resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QTimer>

// The order matters: the controls must exist before they are connected, and events_.window comes
// last, so Live() is false during set-up and nothing the builder changes reaches the rules as an
// event.
QtWindow::QtWindow(int templateId, CWindowEvents& events, QWidget* parent) : QDialog(parent), events_(events)
{
    BuildDialog(*this, templateId);
    ConnectControls(templateId);
    events_.window = this;
}

// The child widgets go only in the base class destructor, so OnDestroy can still read and change
// the items here.
QtWindow::~QtWindow() { Destroy(); }

void QtWindow::Destroy()
{
    // The first run leaves events_.window null, so a later call, such as the destructor's, ends
    // here.
    if (events_.window != this)
        return;
    // Set before OnDestroy, so that changes it makes to the items do not come back as events and
    // an EndDialog from it does nothing.
    ended_ = true;
    events_.OnDestroy();
    // keys() returns a list of its own, so KillTimer can take entries out of timers_ during the
    // loop.
    for (unsigned timerId : timers_.keys())
        KillTimer(timerId);
    events_.window = nullptr;
}

void QtWindow::ConnectControls(int templateId)
{
    for (const ControlSpec& spec : TemplateById(templateId).controls) {
        const int id = spec.id;
        QWidget* child = Item(id);
        if (!child)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // Buttons 1 and 2 reach the rules through accept() and reject(), as Enter,
            // Esc and the close box do. A check box or radio button has its new state by
            // the time clicked() comes.
            if (id == IDOK || id == IDCANCEL)
                continue;
            connect(button, &QAbstractButton::clicked, this, [this, id] {
                if (Live())
                    events_.OnCommand(id, BN_CLICKED);
            });
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            // The Combo* operations block the box's signals, so only the user's picks come.
            connect(combo, &QComboBox::currentIndexChanged, this, [this, id] {
                if (Live())
                    events_.OnCommand(id, CBN_SELCHANGE);
            });
        } else if (auto* list = qobject_cast<QtCheckListView*>(child)) {
            ConnectList(*list, id);
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            // textChanged comes for the program's changes as well as for typing: a SetDlgItemText
            // that alters the text also brings EN_CHANGE, unlike the combo boxes, which report the
            // user's picks alone.
            connect(edit, &QLineEdit::textChanged, this, [this, id] {
                if (Live())
                    events_.OnCommand(id, EN_CHANGE);
            });
        }
        child->installEventFilter(this);
    }
    installEventFilter(this);
}

// Turns a key press into a key code, modifier bits and the id of the item with the focus, and
// offers them to OnKeyDown. If that returns true, the key stops here; if false, the widget handles
// it as usual.
bool QtWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !Live())
        return QDialog::eventFilter(watched, e);
    const auto* key = static_cast<const QKeyEvent*>(e);
    // Stays 0 for keys the rules are not offered. F5 gives 0x70 + 4 = 0x74; letters and digits
    // keep Qt's value, which for them is the ASCII code, so A gives 0x41.
    unsigned code = 0;
    if (key->key() == Qt::Key_Escape)
        code = VK_ESCAPE;
    else if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F24)
        code = 0x70 + static_cast<unsigned>(key->key() - Qt::Key_F1);
    else if ((key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
             || (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9))
        code = static_cast<unsigned>(key->key());
    if (code == 0)
        return QDialog::eventFilter(watched, e);
    unsigned modifiers = 0;
    if (key->modifiers() & Qt::ControlModifier)
        modifiers |= MK_CONTROL_KEY;
    if (key->modifiers() & Qt::ShiftModifier)
        modifiers |= MK_SHIFT_KEY;
    if (key->modifiers() & Qt::AltModifier)
        modifiers |= MK_ALT_KEY;
    // Each key once, where it first arrives: the filter sits on the window and on each
    // of its items, and a key an item leaves goes on to the window.
    const QWidget* focused = QApplication::focusWidget();
    // With the focus inside this window the focused widget's own filter call goes on, and the
    // window's call for the same key is passed over; with the focus elsewhere, the window's call
    // goes on.
    if (watched != (focused && focused->window() == this ? static_cast<const QObject*>(focused) : this))
        return false;
    int focusId = 0;
    if (focused && focused->window() == this) {
        // The focus may be on a widget without an id inside an item, so the search climbs through
        // the parents to the nearest id. With none below the window, focusId stays 0.
        for (const QWidget* w = focused; w && w != this; w = w->parentWidget()) {
            const QVariant stored = w->property("dialogControlId");
            if (stored.isValid()) {
                focusId = stored.toInt();
                break;
            }
        }
    }
    return events_.OnKeyDown(code, modifiers, focusId);
}

void QtWindow::ConnectList(QtCheckListView& list, int id)
{
    // The signal brings only the row, so the check state is read from the list as it stands when
    // the signal arrives.
    connect(&list, &QtCheckListView::itemStateChanged, this, [this, id, &list](int row) {
        if (Live())
            events_.OnListItemChanged(id, row, StateChecked(list.ItemState(row, LVIS_STATEIMAGEMASK)));
    });
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, [this, id, &list](const QPoint& at) {
        if (Live())
            events_.OnContextMenu(id, list.rowAt(at.y()));   // viewport coordinates
    });
    // Ends in the same OnListItemChanged as itemStateChanged, but with the state the signal
    // carries instead of one read back from the list.
    connect(&list, &QtCheckListView::checkAsked, this, [this, id](int row, bool checked) {
        if (Live())
            events_.OnListItemChanged(id, row, checked);
    });
    connect(&list, &QtCheckListView::itemDoubleClicked, this, [this, id](int row) {
        if (Live())
            events_.OnListDoubleClick(id, row);
    });
    connect(list.Header(), &QtHeaderView::itemClicked, this, [this, id](int column, int cursorX) {
        if (Live())
            events_.OnHeaderItemClick(id, column, cursorX);
    });
}

void QtWindow::Initialise()
{
    if (initialised_)
        return;
    // Set before the call: a message box opened in OnInitDialog shows the window first, which
    // comes back here through setVisible and would otherwise start OnInitDialog again.
    initialised_ = true;
    if (Live())
        events_.OnInitDialog();
}

int QtWindow::exec()
{
    // A window ended in OnInitDialog never shows, and has no modal loop to leave.
    modal_ = true;
    // Not left to setVisible: QDialog::exec would enter its loop even if the window had been ended
    // and refused to show, and nothing would then end that loop.
    Initialise();
    if (ended_)
        return endResult_;
    return QDialog::exec();
}

void QtWindow::setVisible(bool visible)
{
    // Only showing is held back. EndDialog sets ended_ before done() hides the window, so hiding
    // has to pass.
    if (visible) {
        Initialise();
        if (ended_)
            return;
    }
    QDialog::setVisible(visible);
}

void QtWindow::ShowBeforeBox()
{
    if (isVisible() || ended_)
        return;
    if (modal_)
        setAttribute(Qt::WA_ShowModal, true);   // as exec() would show it
    // Called from OnInitDialog, this finds initialised_ already set and just shows the window;
    // called earlier, it runs OnInitDialog first.
    setVisible(true);
}

void QtWindow::accept()
{
    if (Live())
        events_.OnCommand(IDOK, BN_CLICKED);
}

// QDialog::reject is not called, so the window stays up unless the rules end it. QDialog's close
// handling sees it still visible and ignores the close.
void QtWindow::reject()
{
    if (Live())
        events_.OnCommand(IDCANCEL, BN_CLICKED);
}

void QtWindow::EndDialog(int result)
{
    // The first result stands; a second call changes nothing.
    if (ended_)
        return;
    ended_ = true;
    // exec() returns this copy when the end came in OnInitDialog, before QDialog's own loop and
    // result were in use.
    endResult_ = result;
    done(result);   // hides the window; the modal loop returns once the current handler has
}

bool QtWindow::event(QEvent* e)
{
    if (e->type() != WindowMessageEvent::EventType())
        return QDialog::event(e);
    // The type test above is what makes this cast valid. Qt owns the event and deletes it after
    // delivery.
    const auto* message = static_cast<const WindowMessageEvent*>(e);
    DeliverMessage(message->message(), message->wParam(), message->lParam());
    return true;
}

// Posted messages and those from channels meet here, so one Live() test drops both kinds once the
// window has ended.
void QtWindow::DeliverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (Live())
        events_.OnMessage(message, wParam, lParam);
}

void QtWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (Live())
        events_.OnSize();
}

bool QtWindow::MessageBoxYesNo(std::u16string_view text, std::u16string_view caption)
{
    ShowBeforeBox();
    return AskYesNo(this, ToQString(text), ToQString(caption));
}

BoxAnswer QtWindow::MessageBoxYesNoCancel(std::u16string_view text, std::u16string_view caption)
{
    ShowBeforeBox();
    return AskYesNoCancel(this, ToQString(text), ToQString(caption));
}

unsigned QtWindow::TrackPopupMenu(const std::vector<PopupItem>& items)
{
    QMenu menu(this);
    for (const PopupItem& item : items) {
        // Command 0 marks a separator and is also the result when the menu is dismissed, so a real
        // item needs a nonzero command.
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(item.command);
        action->setEnabled(item.enabled);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toUInt() : 0;
}

std::string QtWindow::GetSaveFileName(std::u16string_view title, std::u16string_view defaultName,
                                      std::u16string_view filterName, std::u16string_view pattern)
{
    const QString filter = ToQString(filterName) + QStringLiteral(" (") + ToQString(pattern) + QStringLiteral(")");
    const QString file = QFileDialog::getSaveFileName(this, ToQString(title), ToQString(defaultName), filter);
    // A cancelled dialog gives an empty path, passed on as an empty string. Otherwise the bytes
    // are in the encoding Qt uses for file names on this system.
    return file.isEmpty() ? std::string() : QFile::encodeName(file).toStdString();
}

std::string QtWindow::GetOpenFileName(std::u16string_view title, std::u16string_view filterName,
                                      std::u16string_view pattern)
{
    // Qt separates a filter's patterns with blanks, Windows with semicolons.
    const QString filter = ToQString(filterName) + QStringLiteral(" (")
                         + ToQString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')) + QStringLiteral(")");
    // For the name "Pictures" and the pattern "*.png;*.jpg" the filter reads "Pictures (*.png
    // *.jpg)".
    const QString file = QFileDialog::getOpenFileName(
        this, ToQString(title), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    return file.isEmpty() ? std::string() : QFile::encodeName(file).toStdString();
}

void QtWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (!systemMenu_) {
        QDialog::contextMenuEvent(e);
        return;
    }
    // popup() returns at once, unlike the exec() in TrackPopupMenu; the choice arrives later
    // through the actions' signals.
    systemMenu_->popup(e->globalPos());
    e->accept();
}

Rect QtWindow::GetOuterRectInClient() const
{
    // Both rectangles are in the same coordinates, so their difference places the frame relative
    // to the client area. With the client at (100, 130) and a 416 x 338 frame at (92, 100), the
    // result is (-8, -30, 408, 308).
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const int left = outer.left() - client.left();
    const int top = outer.top() - client.top();
    return {left, top, left + outer.width(), top + outer.height()};
}

// Size without the frame, the same measure that resize() takes in SetWindowSize.
Rect QtWindow::GetWindowSize() const { return {0, 0, width(), height()}; }

void QtWindow::SetWindowSize(int width, int height) { resize(width, height); }

void QtWindow::SetMinimumWindowSize(int width, int height) { setMinimumSize(width, height); }

Rect QtWindow::GetAvailableArea() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return {};
    // The size here is the client area's: the frame (unknown before the first show) is
    // taken off the work area.
    const QSize available = shown->availableGeometry().size();
    const QSize frame = frameGeometry().size() - geometry().size();
    // A work area of 1920 x 1040 and a frame of 16 x 38 leave 1904 x 1002. The result is a size
    // with its origin at 0, not a place on the screen, and does not go below 0.
    return {0, 0, std::max(0, available.width() - frame.width()), std::max(0, available.height() - frame.height())};
}

void QtWindow::SetIcon(int iconId)
{
    if (iconId == IDI_MAINFRAME)
        setWindowIcon(LoadProgramIcon());
}

void QtWindow::AppendSystemMenuItem(unsigned command, std::u16string_view text)
{
    // One menu and one connection serve all appended items, since the signal carries the command.
    if (!systemMenu_) {
        systemMenu_ = new QtSystemMenu(*this);
        connect(systemMenu_, &QtSystemMenu::sysCommand, this, [this](unsigned id) {
            if (Live())
                events_.OnSysCommand(id);
        });
    }
    systemMenu_->AppendItem(command, ToQString(text));
}

void QtWindow::MessageBox(std::u16string_view text, std::u16string_view caption)
{
    ShowBeforeBox();
    ShowOkMessageBox(this, ToQString(text), ToQString(caption));
}

void QtWindow::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Returns before delivery; event() gets the message from the event loop. Qt takes over the
    // event object, so it is not deleted here.
    QCoreApplication::postEvent(this, new WindowMessageEvent(message, wParam, lParam));
}

std::unique_ptr<CMessageChannel> QtWindow::OpenChannel()
{
    // The channel may outlive the window; then it has no one to deliver to.
    QPointer<QtWindow> self(this);
    // QPointer turns null when the window is destroyed. A window that has ended but still exists
    // is caught by Live() in DeliverMessage.
    return std::make_unique<QtNotifyWindow>([self](uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (self)
            self->DeliverMessage(message, wParam, lParam);
    });
}

void QtWindow::SetTimer(unsigned timerId, unsigned milliseconds)
{
    // A new id gets a null entry, and the reference lets the new timer be stored straight into the
    // table.
    QTimer*& timer = timers_[timerId];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timerId] {
            if (Live())
                events_.OnTimer(timerId);
        });
    }
    // Starting a running timer again restarts it with the new interval, so a repeated SetTimer
    // adds no second timer or connection. It repeats until KillTimer.
    timer->start(static_cast<int>(milliseconds));
}

void QtWindow::KillTimer(unsigned timerId)
{
    // Later, as the rules may kill a timer from its own OnTimer.
    if (QTimer* timer = timers_.take(timerId)) {
        // Stopped at once, deleted from the event loop. The entry is already out of the table, so
        // a SetTimer with the same id makes a fresh timer; an unknown id does nothing.
        timer->stop();
        timer->deleteLater();
    }
}
