#pragma once
// For tests that press a button which runs a dialog modally: while a watcher lives, the
// first modal dialog that comes up is handed to its handler from inside that dialog's
// event loop. The handler must close the dialog.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer_.stop();
                handle_(modal);
            }
        });
        timer_.start(5);
    }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

private:
    QTimer timer_;
    std::function<void(QWidget*)> handle_;
};
