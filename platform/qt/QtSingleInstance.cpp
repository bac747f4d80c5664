#include "QtSingleInstance.h"

#include "QtWindow.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

constexpr int kConnectMs = 2000;
constexpr int kClaimLockMs = 5000;

void Forward(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

}   // namespace

QtSingleInstance::QtSingleInstance(QString socketPath) : socketPath_(std::move(socketPath)) {}

QtSingleInstance::~QtSingleInstance() = default;

QString QtSingleInstance::DefaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vantrel-window");
}

InstanceClaim QtSingleInstance::Claim()
{
    // Two starts at once: one claims while the other waits, then finds it.
    QLockFile claiming(socketPath_ + QStringLiteral(".lock"));
    claiming.tryLock(kClaimLockMs);

    QLocalSocket running;
    running.connectToServer(socketPath_);
    if (running.waitForConnected(kConnectMs)) {
        // The connection is the whole request: nothing is read from either side.
        running.disconnectFromServer();
        return InstanceClaim::BroughtForward;
    }
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // No runtime folder to claim in: this start runs, as it would have without one.
        server_.reset();
        return InstanceClaim::First;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [server = server_.get()] {
        while (QLocalSocket* asking = server->nextPendingConnection()) {
            asking->disconnectFromServer();
            asking->deleteLater();
        }
        BringWindowsForward();
    });
    return InstanceClaim::First;
}

void BringWindowsForward()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QtWindow*>(window) && !window->parentWidget())
            Forward(window);
    Forward(QApplication::activeModalWidget());
}
