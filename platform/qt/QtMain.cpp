// The process's one window system: the Qt application object and what it carries.

#include "QtWindowSystem.h"

#include <QApplication>

std::unique_ptr<CWindowSystem> CreateWindowSystem(int& argc, char** argv)
{
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<QApplication>(argc, argv);
    // The X11 window's class is the application name ("Vantrel": the desktop entry's
    // StartupWMClass); a Wayland compositor ties the window to its entry by this id.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantrel.Vantrel"));
    return std::make_unique<QtWindowSystem>(std::move(application));
}
