// One window program per user, in a runtime folder of the test's own: a later start finds
// the first, whose minimised window comes back; a socket left by a killed program blocks
// nothing; and the program itself, started beside a running window, says so and ends,
// while --version still answers.

#include "QtSingleInstance.h"
#include "QtWindow.h"

#include "Resource.h"
#include "TestLan.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

class QtSingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void laterStartBringsTheWindowForward();
    void socketOfAKilledProgramIsTakenOver();
    void programThatDoesNotAnswerIsNotReached();
    void theProgramBesideARunningWindowSaysSoAndEnds();

private:
    std::unique_ptr<QTemporaryDir> runtime_;   // each test its own
    QString SocketPath() const { return runtime_->filePath("vantrel-window"); }
};

namespace {

class NoRules : public CWindowEvents {};

// A later start's claim, as another process makes it: it waits for the first one's answer
// while this thread's event loop gives it.
InstanceClaim ClaimFromAnotherThread(const QString& path)
{
    std::atomic<bool> done{false};
    InstanceClaim claim = InstanceClaim::First;
    std::thread later([&] {
        QtSingleInstance instance(path);
        claim = instance.Claim();
        done = true;
    });
    QTest::qWaitFor([&] { return done.load(); }, 20000);
    later.join();
    return claim;
}

// A socket file that nothing listens on any more, as a killed program leaves it.
bool LeaveDeadSocket(const QString& path)
{
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

}   // namespace

void QtSingleInstanceTest::init()
{
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
}

void QtSingleInstanceTest::laterStartBringsTheWindowForward()
{
    NoRules rules;
    QtWindow window(IDD_MAIN, rules);
    window.showMinimized();
    QVERIFY(window.isMinimized());

    QtSingleInstance first(SocketPath());
    QCOMPARE(first.Claim(), InstanceClaim::First);
    QCOMPARE(ClaimFromAnotherThread(SocketPath()), InstanceClaim::BroughtForward);
    QVERIFY(!window.isMinimized());   // restored before the answer went
    QVERIFY(window.isVisible());
}

void QtSingleInstanceTest::socketOfAKilledProgramIsTakenOver()
{
    QVERIFY(LeaveDeadSocket(SocketPath()));
    QVERIFY(QFileInfo::exists(SocketPath()));
    QtSingleInstance next(SocketPath());
    QCOMPARE(next.Claim(), InstanceClaim::First);
    QCOMPARE(ClaimFromAnotherThread(SocketPath()), InstanceClaim::BroughtForward);   // the next one really listens
}

void QtSingleInstanceTest::programThatDoesNotAnswerIsNotReached()
{
    // It takes the connection and says nothing, as a hung program would.
    QLocalServer silent;
    QVERIFY(silent.listen(SocketPath()));
    QCOMPARE(ClaimFromAnotherThread(SocketPath()), InstanceClaim::NotReached);
}

void QtSingleInstanceTest::theProgramBesideARunningWindowSaysSoAndEnds()
{
    // Should it fail to find the window, the program would open one and listen: only in
    // the test LAN.
    QREQUIRE_TEST_LAN();
    qputenv("XDG_RUNTIME_DIR", runtime_->path().toUtf8());
    NoRules rules;
    QtWindow window(IDD_MAIN, rules);
    window.showMinimized();
    QtSingleInstance first(QtSingleInstance::DefaultSocketPath());
    QCOMPARE(first.Claim(), InstanceClaim::First);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_STATE_HOME", "HOME"})
        environment.insert(name, runtime_->filePath(name));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const auto run = [&](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(VANTREL_PROGRAM, arguments);
        // This thread's event loop runs meanwhile: the window here answers the program.
        const bool ended = QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000);
        if (!ended)
            program.kill();
        return std::pair{ended ? program.exitCode() : -1,
                         program.readAllStandardOutput() + program.readAllStandardError()};
    };

    const auto [status, said] = run({});
    QCOMPARE(status, 0);
    QVERIFY2(said.contains("vantrel: already running; its window was brought forward"), said.constData());
    QVERIFY(!window.isMinimized());

    const auto [versionStatus, version] = run({"--version"});
    QCOMPARE(versionStatus, 0);
    QVERIFY2(version.startsWith("vantrel "), version.constData());
}

QTEST_MAIN(QtSingleInstanceTest)
#include "QtSingleInstanceTest.moc"
