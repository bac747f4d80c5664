#include "QtSingleInstance.h"

#include "QtWindow.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 5000;   // a window busy for longer than that is not reached
constexpr char kBroughtForward = '1';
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
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? folder : folder + QStringLiteral("/vantrel-window");
}

InstanceClaim QtSingleInstance::Claim()
{
    if (socketPath_.isEmpty())
        return InstanceClaim::First;   // no runtime folder: nothing to claim in, this start runs
    // Two starts at once: one claims while the other waits, then finds it.
    QLockFile claiming(socketPath_ + QStringLiteral(".lock"));
    claiming.tryLock(kClaimLockMs);

    QLocalSocket running;
    running.connectToServer(socketPath_);
    if (running.waitForConnected(kConnectMs)) {
        // The connection is the whole request; the one byte that answers it says the
        // window came forward. Nothing else is read from either side.
        char answer = 0;
        const bool answered = running.waitForReadyRead(kAnswerMs) && running.read(&answer, 1) == 1;
        running.abort();
        return answered && answer == kBroughtForward ? InstanceClaim::BroughtForward : InstanceClaim::NotReached;
    }
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // Nowhere to listen: this start runs, as it would have without a runtime folder.
        server_.reset();
        return InstanceClaim::First;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [server = server_.get()] {
        BringWindowsForward();
        while (QLocalSocket* asking = server->nextPendingConnection()) {
            QObject::connect(asking, &QLocalSocket::disconnected, asking, &QObject::deleteLater);
            asking->write(&kBroughtForward, 1);
            asking->disconnectFromServer();   // once the answer is written
        }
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
