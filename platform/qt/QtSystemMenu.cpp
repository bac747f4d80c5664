/*
 * Builds a window menu whose fixed items call the window's own slots, while appended ones emit
 * sysCommand with their number.
 */
#include "QtSystemMenu.h"

QtSystemMenu::QtSystemMenu(QWidget& window) : QMenu(&window), window_(window)
{
    restore_ = addAction(tr("&Restore"), &window, &QWidget::showNormal);
    minimize_ = addAction(tr("Mi&nimize"), &window, &QWidget::showMinimized);
    maximize_ = addAction(tr("Ma&ximize"), &window, &QWidget::showMaximized);
    // Closing goes through the window's close event, as the close box does.
    addAction(tr("&Close"), &window, &QWidget::close);
    // The window's state can change between two openings, so the items are brought up to date just
    // before each one.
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
    // A maximized window, for instance, gets Restore but not Maximize, and Minimize only if its
    // flags include that button.
    restore_->setEnabled(minimized || maximized);
    minimize_->setEnabled(!minimized && (flags & Qt::WindowMinimizeButtonHint));
    maximize_->setEnabled(!maximized && (flags & Qt::WindowMaximizeButtonHint));
}
