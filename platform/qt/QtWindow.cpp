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
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

QtWindow::QtWindow(int templateId, CWindowEvents& events, QWidget* parent) : QDialog(parent), events_(events)
{
    BuildDialog(*this, templateId);
    ConnectControls(templateId);
    events_.window = this;
}

QtWindow::~QtWindow()
{
    Destroy();
}

void QtWindow::Destroy()
{
    if (events_.window != this)
        return;
    ended_ = true;
    events_.OnDestroy();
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
        }
    }
}

void QtWindow::ConnectList(QtCheckListView& list, int id)
{
    connect(&list, &QtCheckListView::itemStateChanged, this, [this, id](int row) {
        if (Live())
            events_.OnListItemChanged(id, row);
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
    initialised_ = true;
    if (Live())
        events_.OnInitDialog();
}

int QtWindow::exec()
{
    // A window ended in OnInitDialog never shows, and has no modal loop to leave.
    Initialise();
    if (ended_)
        return endResult_;
    return QDialog::exec();
}

void QtWindow::setVisible(bool visible)
{
    if (visible) {
        Initialise();
        if (ended_)
            return;
    }
    QDialog::setVisible(visible);
}

void QtWindow::accept()
{
    if (Live())
        events_.OnCommand(IDOK, BN_CLICKED);
}

void QtWindow::reject()
{
    if (Live())
        events_.OnCommand(IDCANCEL, BN_CLICKED);
}

void QtWindow::EndDialog(int result)
{
    if (ended_)
        return;
    ended_ = true;
    endResult_ = result;
    done(result);   // hides the window; the modal loop returns once the current handler has
}

bool QtWindow::event(QEvent* e)
{
    if (e->type() != WindowMessageEvent::EventType())
        return QDialog::event(e);
    const auto* message = static_cast<const WindowMessageEvent*>(e);
    DeliverMessage(message->message(), message->wParam(), message->lParam());
    return true;
}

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

void QtWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (!systemMenu_) {
        QDialog::contextMenuEvent(e);
        return;
    }
    systemMenu_->popup(e->globalPos());
    e->accept();
}

Rect QtWindow::GetOuterRectInClient() const
{
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    const int left = outer.left() - client.left();
    const int top = outer.top() - client.top();
    return {left, top, left + outer.width(), top + outer.height()};
}

void QtWindow::SetIcon(int iconId)
{
    if (iconId == IDI_MAINFRAME)
        setWindowIcon(LoadProgramIcon());
}

void QtWindow::AppendSystemMenuItem(unsigned command, std::u16string_view text)
{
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
    ShowOkMessageBox(this, ToQString(text), ToQString(caption));
}

void QtWindow::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    QCoreApplication::postEvent(this, new WindowMessageEvent(message, wParam, lParam));
}

std::unique_ptr<CMessageChannel> QtWindow::OpenChannel()
{
    // The channel may outlive the window; then it has no one to deliver to.
    QPointer<QtWindow> self(this);
    return std::make_unique<QtNotifyWindow>([self](uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (self)
            self->DeliverMessage(message, wParam, lParam);
    });
}

void QtWindow::SetTimer(unsigned timerId, unsigned milliseconds)
{
    QTimer*& timer = timers_[timerId];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timerId] {
            if (Live())
                events_.OnTimer(timerId);
        });
    }
    timer->start(static_cast<int>(milliseconds));
}

void QtWindow::KillTimer(unsigned timerId)
{
    // Later, as the rules may kill a timer from its own OnTimer.
    if (QTimer* timer = timers_.take(timerId)) {
        timer->stop();
        timer->deleteLater();
    }
}
