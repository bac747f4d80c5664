#include "QtOpenUrl.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// xdg-open ends at once when it hands the link on, with a failure when it finds no
// browser (3) or the browser refused (4). One that runs the browser itself ends only with
// it: a failure that late is the browser's own end, not a link left unopened.
constexpr qint64 kOpenerVerdictMs = 10'000;

UrlSink& Sink()
{
    static UrlSink sink;
    return sink;
}

int openersRunning = 0;   // on the UI thread only

void OpenWith(const QString& opener, const QString& url, std::function<void()> failed)
{
    // Never owned and so never ended by the program: a browser it runs outlives the
    // window. It deletes itself when it ends.
    auto* process = new QProcess;
    ++openersRunning;
    QObject::connect(process, &QObject::destroyed, [] { --openersRunning; });
    process->setProgram(opener);
    process->setArguments({url});   // an argument, never a shell's text
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    QObject::connect(process, &QProcess::finished, QCoreApplication::instance(),
                     [process, started, failed](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && started.elapsed() < kOpenerVerdictMs)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, QCoreApplication::instance(),
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failed();
                         process->deleteLater();
                     });
    process->start();
}

}   // namespace

void OpenUrlInBrowser(const QString& url, std::function<void()> failed)
{
    if (!failed)
        failed = [] {};
    if (Sink()) {
        if (!Sink()(url))
            failed();
        return;
    }
    // Qt starts xdg-open too, but does not wait to hear whether it found a browser.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        OpenWith(opener, url, std::move(failed));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode)))
        failed();
}

bool OpenLocalFile(const QString& file)
{
    const QUrl link = QUrl::fromLocalFile(file);
    if (Sink())
        return Sink()(link.toString(QUrl::FullyEncoded));
    return QDesktopServices::openUrl(link);
}

UrlSink SetUrlSink(UrlSink sink) { return std::exchange(Sink(), std::move(sink)); }

int OpenersRunning() { return openersRunning; }
