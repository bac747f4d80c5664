/*
 * Four fixed entries act on the window through its own slots, while appended entries only report
 * their command number through sysCommand. Nothing follows the window while the menu is closed:
 * the enabled states are worked out afresh from its state and flags whenever the menu is about to
 * show.
 */
#include "QtSystemMenu.h"

#include "QtText.h"

#include "StringIds.h"
#include "Strings.h"

namespace {
QString Text(int id) { return ToQString(LoadString(id)); }
}   // namespace

QtSystemMenu::QtSystemMenu(QWidget& window) : QMenu(&window), window_(window)
{
    // In the program's language, as the items it appends are.
    restore_ = addAction(Text(IDS_WINDOW_RESTORE), &window, &QWidget::showNormal);
    minimize_ = addAction(Text(IDS_WINDOW_MINIMIZE), &window, &QWidget::showMinimized);
    maximize_ = addAction(Text(IDS_WINDOW_MAXIMIZE), &window, &QWidget::showMaximized);
    // Closing goes through the window's close event, as the close box does.
    addAction(Text(IDS_WINDOW_CLOSE), &window, &QWidget::close);
    connect(this, &QMenu::aboutToShow, this, &QtSystemMenu::UpdateItems);
}

void QtSystemMenu::AppendItem(unsigned command, const QString& text)
{
    addSeparator();
    connect(addAction(text), &QAction::triggered, this, [this, command] { emit sysCommand(command); });
}

void QtSystemMenu::UpdateItems()
{
    const Qt::WindowFlags flags = window_.windowFlags();
    const bool minimized = window_.isMinimized();
    const bool maximized = window_.isMaximized();
    // A maximized window gets Restore and loses Maximize; Minimize then depends on the flag alone.
    restore_->setEnabled(minimized || maximized);
    minimize_->setEnabled(!minimized && (flags & Qt::WindowMinimizeButtonHint));
    maximize_->setEnabled(!maximized && (flags & Qt::WindowMaximizeButtonHint));
}
