#pragma once
// The one window program of a user: a local socket in the user's runtime folder. The first
// start listens on it and brings its windows forward for every connection; a later start
// connects and ends. A socket file with no one listening was left by a program that was
// killed: it is removed and taken over.

#include "WindowLayer.h"

#include <QString>

#include <memory>

class QLocalServer;

class QtSingleInstance {
public:
    explicit QtSingleInstance(QString socketPath);
    ~QtSingleInstance();

    InstanceClaim Claim();

    // $XDG_RUNTIME_DIR/vantrel-window (Qt's runtime folder when the variable is not set);
    // empty when the system has no runtime folder for the user.
    static QString DefaultSocketPath();

private:
    QString socketPath_;
    std::unique_ptr<QLocalServer> server_;
};

// The program's windows, main window first and a modal one last, restored and raised.
void BringWindowsForward();
