// The Qt window system: a modal dialog's life from OnInitDialog to OnDestroy, ended
// every way the rules can end it, a dialog owned by another, and the process-wide
// services (busy cursor, browser, program folder).

#include "QtDialogBuilder.h"
#include "QtOpenUrl.h"
#include "QtWindow.h"
#include "QtWindowSystem.h"

#include "CDialog.h"
#include "Resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ender posts both numbers from OnInitDialog, so neither can arrive before that call has returned.
// The first sets off the ending; the second must not turn up in a log.
constexpr uint32_t kFirst = 0x0401;
constexpr uint32_t kSecond = 0x0402;

QtWindow& AsQt(CWindow* window) { return *static_cast<QtWindow*>(window); }

// Rules that end their dialog the way they are told, and log what they hear.
class Ender : public CDialog {
public:
    Ender(CWindowSystem& system, int templateId, QString how) : CDialog(system, templateId), how_(std::move(how)) {}

    QStringList log;

    // The log entry comes before the choice, so "init" stands first however the dialog ends. With
    // "button 1" and "close box" nothing is ended here: the posted kFirst makes OnMessage press
    // the button or close the window.
    int OnInitDialog() override
    {
        log << "init";
        if (how_ == "in OnInitDialog")
            EndDialog(42);
        else if (how_ == "from a timer")
            window->SetTimer(1, 1);
        else
            window->PostMessage(kFirst, 0, 0);
        // A second if rather than another branch, because kSecond has to be queued behind the
        // kFirst just posted.
        if (how_ == "from a message")
            window->PostMessage(kSecond, 0, 0);   // still queued when the window ends: dropped
        return 1;
    }
    // Two of the endings don't call EndDialog here. The click and the close go through the window
    // and back to the rules, so the result tested is the one CDialog itself gives, IDOK or
    // IDCANCEL.
    intptr_t OnMessage(uint32_t message, uintptr_t, intptr_t) override
    {
        log << QStringLiteral("message %1").arg(message);
        if (how_ == "from a message")
            EndDialog(7);
        else if (how_ == "button 1")
            DlgItemAs<QAbstractButton>(AsQt(window), IDOK)->click();
        else if (how_ == "close box")
            AsQt(window).close();
        return 0;
    }
    void OnTimer(unsigned) override
    {
        log << "timer";
        EndDialog(5);   // the timer keeps running; the window no longer listens
    }
    // The question mark makes the log differ from the expected one if the window is already gone,
    // or still on screen, when OnDestroy comes.
    void OnDestroy() override { log << (window && !AsQt(window).isVisible() ? "destroy" : "destroy?"); }

private:
    QString how_;
};

}   // namespace

class QtWindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    void modalDialogEnds_data();
    void modalDialogEnds();
    void dialogOwnedByAnother();
    void waitCursorIsCounted();
    void linksGoToTheBrowser();
    void openerThatFindsNoBrowser();
    void programFolderAndName();

private:
    QtWindowSystem system;
};

// Each log is the whole life of the dialog. For "from a message", kFirst is 0x0401, so the log
// reads init, message 1025, destroy; a further "message 1026" would mean that kSecond had got
// through.
void QtWindowSystemTest::modalDialogEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("log");
    const QString first = QStringLiteral("message %1").arg(kFirst);
    QTest::newRow("in OnInitDialog, before it shows") << "in OnInitDialog" << 42 << QStringList{"init", "destroy"};
    QTest::newRow("from a message") << "from a message" << 7 << QStringList{"init", first, "destroy"};
    QTest::newRow("button 1: OnOK") << "button 1" << IDOK << QStringList{"init", first, "destroy"};
    QTest::newRow("close box: OnCancel") << "close box" << IDCANCEL << QStringList{"init", first, "destroy"};
    QTest::newRow("from a timer") << "from a timer" << 5 << QStringList{"init", "timer", "destroy"};
}

// DoModal returns after OnDestroy, so the log is complete when it is compared, and by then the
// rules must have lost their window pointer.
void QtWindowSystemTest::modalDialogEnds()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QStringList, log);
    Ender rules(system, IDD_NETWORK, how);
    QCOMPARE(rules.DoModal(), result);
    QCOMPARE(rules.log, log);
    QCOMPARE(rules.window, nullptr);
}

void QtWindowSystemTest::dialogOwnedByAnother()
{
    // The main window opens the About box over itself; the box ends at once.
    struct Child : CDialog {
        using CDialog::CDialog;
        // Noted during OnInitDialog because the window can't be asked once DoModal has returned.
        // Afterwards the pointer is compared, not followed.
        QWidget* owner = nullptr;
        int OnInitDialog() override
        {
            owner = AsQt(window).parentWidget();
            EndDialog(3);
            return 1;
        }
    };
    struct Parent : CDialog {
        using CDialog::CDialog;
        Child child{system, IDD_ABOUTBOX};
        int childResult = 0;
        QWidget* self = nullptr;
        int OnInitDialog() override
        {
            // Posting puts the child's start off until the parent's own modal loop is running.
            window->PostMessage(kFirst, 0, 0);
            return 1;
        }
        intptr_t OnMessage(uint32_t, uintptr_t, intptr_t) override
        {
            self = &AsQt(window);
            // A modal loop within the parent's: this call comes back with 3 once the child has
            // ended, and then the parent ends itself.
            childResult = child.DoModal(this);
            EndDialog(IDOK);
            return 0;
        }
    };
    Parent parent(system, IDD_MAIN);
    QCOMPARE(parent.DoModal(), IDOK);
    QCOMPARE(parent.childResult, 3);
    QVERIFY(parent.self);
    QCOMPARE(parent.child.owner, parent.self);
}

void QtWindowSystemTest::waitCursorIsCounted()
{
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    {
        CWaitCursor outer(system);
        CWaitCursor inner(system);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The same count by hand, where it goes 2, 1, 0 and stays at 0. If the extra end took it below
    // zero, the next busy cursor would not show.
    system.BeginWaitCursor();
    system.BeginWaitCursor();
    system.EndWaitCursor();
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);   // the outer one still holds
    system.EndWaitCursor();
    system.EndWaitCursor();   // one too many changes nothing
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void QtWindowSystemTest::linksGoToTheBrowser()
{
    QStringList opened;
    bool taken = true;
    ScopedUrlSink browser([&](const QString& url) {
        opened << url;
        return taken;
    });
    int failures = 0;
    system.OpenUrl(u"http://10.9.0.50:8080", [&] { ++failures; });
    QCOMPARE(opened, QStringList{"http://10.9.0.50:8080"});
    QCOMPARE(failures, 0);
    taken = false;   // no browser
    system.OpenUrl(u"http://10.9.0.51", [&] { ++failures; });
    QCOMPARE(failures, 1);

    // A file goes the same way, as a file: link that keeps every byte of its UTF-8 name.
    opened.clear();
    taken = true;
    QVERIFY(system.OpenTextFile("/home/\xEA\xB9\x80 x/.config/vantrel/vantrel.conf"));
    QCOMPARE(opened, QStringList{"file:///home/%EA%B9%80%20x/.config/vantrel/vantrel.conf"});
}

void QtWindowSystemTest::openerThatFindsNoBrowser()
{
    // The desktop's opener, as xdg-open ends: 0 when it handed the link on, 3 when it
    // found no browser. It notes each link it was given, and never starts a browser.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QFile opener(bin.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/links\"\n"
                 "case \"$1\" in *.1) exit 0 ;; *) exit 3 ;; esac\n");
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);

    QStringList failed;
    const auto links = [&] {
        QFile file(bin.filePath("links"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    system.OpenUrl(u"http://10.9.0.1", [&] { failed << "http://10.9.0.1"; });
    QTRY_COMPARE(links(), QStringList{"http://10.9.0.1"});
    system.OpenUrl(u"http://10.9.0.2:81", [&] { failed << "http://10.9.0.2:81"; });
    QTRY_COMPARE(failed, QStringList{"http://10.9.0.2:81"});   // only the one no browser took
    QCOMPARE(links(), (QStringList{"http://10.9.0.1", "http://10.9.0.2:81"}));
    QTRY_COMPARE(OpenersRunning(), 0);
    QCOMPARE(failed.size(), 1);   // the first one's end came too, and was no failure
    qputenv("PATH", path);
}

void QtWindowSystemTest::programFolderAndName()
{
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QCOMPARE(QString::fromLocal8Bit(system.ProgramFolder()), folder);
    // The process already has its application object: the window system takes it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<CWindowSystem> made = CreateWindowSystem(argc, argv);
    QVERIFY(made);
    // X11 takes the window's class from the application name: the desktop entry's
    // StartupWMClass (packaging/); Wayland ties the window to its entry by the entry's id.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vantrel"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.vantrel.Vantrel"));
    QFile entry(QStringLiteral(VANTREL_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().split('\n').contains("StartupWMClass=" + QCoreApplication::applicationName().toUtf8()));
}

QTEST_MAIN(QtWindowSystemTest)
#include "QtWindowSystemTest.moc"
