// The process's one window system: the Qt application object and what it carries.

#include "QtWindowSystem.h"

#include <QApplication>

std::unique_ptr<CWindowSystem> CreateWindowSystem(int& argc, char** argv)
{
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    return std::make_unique<QtWindowSystem>(std::move(application));
}
