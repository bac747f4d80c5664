#pragma once
// The real main window on the Qt layer, for the tests and benchmarks that run it with the
// real engine in the private test LAN: its rules in a QtWindow, message boxes recorded
// instead of shown, and helpers to drive modal dialogs and catch window messages.

#include "CVantrelDlg.h"
#include "OnFirstDelivery.h"
#include "QtDialogBuilder.h"
#include "QtMessageBox.h"
#include "QtText.h"
#include "QtWindow.h"
#include "QtWindowSystem.h"
#include "Resource.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

struct QtMainWindow {
    // Empty sources take the system's adapters and real engines.
    explicit QtMainWindow(InterfaceList::AdapterSource adapters = {}, Session::EngineFactory engines = {})
    {
        Open(std::move(adapters), std::move(engines));
    }
    ~QtMainWindow() { Close(); }

    // A fresh window (the one before is closed first), shown.
    void Open(InterfaceList::AdapterSource adapters = {}, Session::EngineFactory engines = {})
    {
        Close();
        rules = std::make_unique<CVantrelDlg>(system);
        rules->adapterSource = std::move(adapters);
        rules->session.engineFactory = std::move(engines);
        rules->userStateFile.clear();   // the tests leave the user's own files alone
        rules->session.settings.changeLogFile.clear();
        window = std::make_unique<QtWindow>(IDD_MAIN, *rules);
        window->show();
    }
    // The window goes first: its teardown runs the rules' OnDestroy.
    void Close()
    {
        window.reset();
        rules.reset();
    }

    QString status() const { return ToQString(window->GetDlgItemText(IDC_STATUS)); }
    int rows() const { return rules->deviceList.GetItemCount(); }
    QString text(int row, int column) const { return ToQString(rules->deviceList.GetItemText(row, column)); }
    template <class T>
    T* item(int id) const
    {
        return DlgItemAs<T>(*window, id);
    }

    QtWindowSystem system;
    QStringList boxes;   // "text / caption"
    ScopedMessageBoxSink boxSink{
        [this](QWidget*, const QString& text, const QString& caption) { boxes << text + " / " + caption; }};
    // Questions are recorded and answered, Yes/No ones with `answerYes` and Yes/No/Cancel
    // ones with `choiceAnswer`, so that none waits for a user.
    QStringList questions;
    bool answerYes = false;
    QStringList choices;
    BoxAnswer choiceAnswer = BoxAnswer::No;
    template <class Sink, Sink (*Set)(Sink)>
    struct ScopedSink {
        explicit ScopedSink(Sink sink) : previous(Set(std::move(sink))) {}
        ~ScopedSink() { Set(std::move(previous)); }
        ScopedSink(const ScopedSink&) = delete;
        ScopedSink& operator=(const ScopedSink&) = delete;
        Sink previous;
    };
    ScopedSink<YesNoSink, SetYesNoSink> questionSink{[this](QWidget*, const QString& text, const QString&) {
        questions << text;
        return answerYes;
    }};
    ScopedSink<YesNoCancelSink, SetYesNoCancelSink> choiceSink{[this](QWidget*, const QString& text, const QString&) {
        choices << text;
        return choiceAnswer;
    }};
    std::unique_ptr<CVantrelDlg> rules;
    std::unique_ptr<QtWindow> window;
};

// While a watcher lives, the first modal dialog that comes up is handed to its handler
// from inside that dialog's event loop. The handler must end the dialog.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QtWindow&)> handle) : handle_(std::move(handle))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QtWindow*>(QApplication::activeModalWidget())) {
                timer_.stop();
                handle_(*modal);
            }
        });
        timer_.start(5);
    }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

private:
    QTimer timer_;
    std::function<void(QtWindow&)> handle_;
};
