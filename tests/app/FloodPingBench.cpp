// The real window on the Qt layer while a flood comes in: by default for 60 s, 3,000
// announcements of new MACs a second plus 3,000 malformed datagrams, from app_flood_send
// in the devices' namespace. Another thread stands in for the window manager's ping: the
// toolkit (Qt 6.4 on xcb) answered no _NET_WM_PING sent without a window manager, so the
// probe is an event posted to the window's thread, timed from the posting thread until it
// has run there, then the next 5 ms later. Printed: the probes, the longest answer, its
// 99th percentile and median, the rows, when the list reached its cap (max_devices), and
// the process's RSS then and at the end.
//
//   scripts/testlan -- xvfb-run -a build/tests/app/app_FloodPingBench [SECONDS] [RATE] [MALFORMED]
//
// QT_QPA_PLATFORM picks the platform (xcb by default; offscreen needs no X server).

#include "QtWindowKit.h"
#include "TestLan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long RssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Every 5 ms after the last answer, posts a probe event to the window's thread and
// waits for it to run there; each wait in microseconds goes to `answers`, and a probe
// still waiting at the end counts for as long as it waited.
void Prober(QObject* target, const std::atomic<bool>& stop, std::vector<long>& answers)
{
    while (!stop) {
        std::atomic<bool> ran{false};
        const auto sent = Clock::now();
        QMetaObject::invokeMethod(
            target, [&ran] { ran = true; }, Qt::QueuedConnection);
        while (!ran && !stop)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        answers.push_back(long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count()));
        // The probe may still be queued when the benchmark stops: wait until it has run,
        // as it refers to `ran`.
        while (!ran)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string FloodSendPath()
{
    const char* chosen = std::getenv("VANTREL_FLOOD_SEND");
    return chosen && *chosen ? chosen : VANTREL_FLOOD_SEND_PATH;
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const QString seconds = argc > 1 ? argv[1] : "60";
    const QString rate = argc > 2 ? argv[2] : "3000";
    const QString malformed = argc > 3 ? argv[3] : "3000";

    QtMainWindow window;
    const int cap = static_cast<int>(window.rules->session.settings.maxDevices);
    // Until the window has bound and the first rows could come.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    std::atomic<bool> stop{false}, proberDone{false};
    std::vector<long> answers;
    std::thread prober([&] {
        Prober(window.window.get(), stop, answers);
        proberDone = true;
    });
    const auto endProbes = [&] {
        stop = true;
        while (!proberDone)   // its last probe runs here
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        prober.join();
    };

    QProcess flood;
    flood.setProcessChannelMode(QProcess::ForwardedChannels);
    flood.start(QString::fromStdString(FloodSendPath()), {QString::fromStdString(TestLan().pcIp), "--seconds", seconds,
                                                          "--rate", rate, "--malformed", malformed});
    if (!flood.waitForStarted()) {
        std::fprintf(stderr, "app_flood_send did not start\n");
        endProbes();
        return 1;
    }
    clock.restart();
    qint64 capMs = -1;
    long capRss = -1;
    while (flood.state() != QProcess::NotRunning) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (capMs < 0 && window.rows() >= cap) {
            capMs = clock.elapsed();
            capRss = RssKiB();
        }
    }
    const qint64 floodMs = clock.elapsed();
    endProbes();
    std::sort(answers.begin(), answers.end());
    const auto at = [&](double share) {
        return answers.empty()
                 ? 0.0
                 : answers[std::min(answers.size() - 1, std::size_t(share * double(answers.size())))] / 1000.0;
    };
    std::printf("flood %.1f s (%s new MACs/s, %s malformed/s): %zu probes, longest answer %.1f ms, p99 %.1f ms, median "
                "%.2f ms\n",
                floodMs / 1000.0, qPrintable(rate), qPrintable(malformed), answers.size(), at(1.0), at(0.99), at(0.5));
    std::printf("rows %d (cap %d), cap reached at %s, RSS then %ld KiB, at the end %ld KiB\n", window.rows(), cap,
                capMs < 0 ? "never" : (std::to_string(capMs / 1000.0).substr(0, 5) + " s").c_str(), capRss, RssKiB());
    return 0;
}
