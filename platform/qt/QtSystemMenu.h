#pragma once
// The window menu of a dialog. On this platform the window manager owns the title bar and
// its menu, so the dialog's own context menu stands in for it: Restore, Minimize,
// Maximize and Close, which the menu carries out on the window itself, then the items the
// program appends, each after a separator.

#include <QMenu>

class QtSystemMenu : public QMenu {
    Q_OBJECT
public:
    explicit QtSystemMenu(QWidget& window);

    void AppendItem(unsigned command, const QString& text);

signals:
    // WM_SYSCOMMAND for an appended item.
    void sysCommand(unsigned command);

private:
    void UpdateItems();   // greys out what the window's state and frame do not allow

    QWidget& window_;
    QAction* restore_;
    QAction* minimize_;
    QAction* maximize_;
};
