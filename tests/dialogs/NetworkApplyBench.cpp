// Figures for a network change over many devices whose settings all differ (devsim
// --varied), in the private test LAN: the time from Apply to the last Result text, against
// the floor that the 300 ms pause after each request sets. Prints one line per run and a
// summary.
//
//   scripts/testlan -- build/tests/dialogs/dialogs_NetworkApplyBench [DEVICES] [RUNS]
//
// Also the longest time the window's thread was held meanwhile, and the gaps between the
// requests as the devices received them (minimum and median, ms), against the 300 ms floor.

#include "BenchFigure.h"
#include "CDialogSetNetwork.h"
#include "QtWindowKit.h"
#include "TestLan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr qint64 kPauseMs = 300;   // the engine's pause after each request

bool IsFinal(const QString& text)
{
    return text == QLatin1String("Network setup successful") || text == QLatin1String("Failed to set network");
}

// Runs the event loop until `done` holds or `limitMs` has passed.
bool SpinUntil(const std::function<bool()>& done, qint64 limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct RunFigures {
    qint64 sendsDoneMs = -1;     // Apply returned: every request queued, the UI thread free again
    qint64 longestStallMs = 0;   // the window's thread held longest, from Apply to the last Result
    qint64 firstResultMs = -1;
    qint64 lastResultMs = -1;
    int successes = 0;
};

// Arrival times (microseconds) of the change requests the simulator has received so far.
std::vector<int64_t> RequestTimes(const SimulatorProcess& simulator)
{
    std::vector<int64_t> times;
    for (const LoggedDatagram& logged : simulator.Datagrams())
        if (logged.type == 2)
            times.push_back(logged.timeUs);
    return times;
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int devices = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    SimulatorProcess simulator({"--count", std::to_string(devices), "--varied", "--login", "bench:bench"});
    if (!simulator.Ready()) {
        std::fprintf(stderr, "devsim: %s\n", simulator.Error().c_str());
        return 1;
    }

    QtMainWindow window;
    CCheckListCtrl& list = window.rules->deviceList;
    const auto result = [&](int row) { return window.text(row, COL_RESULT); };
    if (!SpinUntil([&] { return list.GetItemCount() == devices; }, 15000)) {
        std::fprintf(stderr, "only %d of %d devices were heard\n", list.GetItemCount(), devices);
        return 1;
    }
    for (int i = 0; i < devices; ++i)
        list.SetItemState(i, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    window.item<QLineEdit>(IDC_USER_ID)->setText("bench");
    window.item<QLineEdit>(IDC_PASSWORD)->setText("bench");
    window.answerYes = true;   // the question with what will change, answered at once

    std::printf("network change to %d checked devices, sequential addresses; floor %d x %lld ms = %lld ms\n", devices,
                devices, static_cast<long long>(kPauseMs), static_cast<long long>(devices * kPauseMs));
    std::printf("%4s %16s %18s %17s %14s %9s %9s %7s %7s\n", "run", "Apply->queued ms", "Apply->first ms",
                "Apply->last ms", "over floor ms", "success", "stall ms", "gap min", "gap med");

    std::vector<qint64> lasts;
    qint64 longestStall = 0, longestApply = 0;
    for (int run = 1; run <= runs; ++run) {
        RunFigures figures;
        QElapsedTimer clock;
        // Polled between events: the figures are as fine as the event loop's turns.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!clock.isValid() || figures.sendsDoneMs < 0)
                return;
            int final = 0;
            for (int i = 0; i < devices; ++i)
                final += IsFinal(result(i)) ? 1 : 0;
            if (final > 0 && figures.firstResultMs < 0)
                figures.firstResultMs = clock.elapsed();
            if (final == devices && figures.lastResultMs < 0)
                figures.lastResultMs = clock.elapsed();
        });
        watch.start(5);
        // The largest gap between the turns of a 1 ms timer, less that millisecond.
        qint64 lastTurn = 0;
        QTimer turns;
        turns.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            if (!clock.isValid() || figures.lastResultMs >= 0)
                return;
            const qint64 now = clock.elapsed();
            if (lastTurn > 0)
                figures.longestStallMs = std::max(figures.longestStallMs, now - lastTurn - 1);
            lastTurn = now;
        });
        turns.start(1);
        const qsizetype requestsBefore = RequestTimes(simulator).size();

        ModalWatcher watcher([&](QtWindow& dialog) {
            if (dialog.windowTitle() != QLatin1String("Network")) {
                dialog.close();
                return;
            }
            // Room for every device below .254, as Apply demands, in a subnet of two
            // hundred and fifty: 254 devices from 10.30.1.0 of 10.30.0.0/23.
            const int first = std::max(0, std::min(1, 254 - devices));
            DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText(QStringLiteral("10.30.1.%1").arg(first));
            DlgItemAs<QLineEdit>(dialog, IDC_NET_NETMASK)->setText(QStringLiteral("255.255.254.0"));
            DlgItemAs<QLineEdit>(dialog, IDC_NET_GATEWAY)->setText(QStringLiteral("10.30.0.1"));
            DlgItemAs<QAbstractButton>(dialog, IDC_NET_SEQUENTIAL)->setChecked(true);
            clock.start();
            DlgItemAs<QAbstractButton>(dialog, IDC_NET_APPLY)->click();
            figures.sendsDoneMs = clock.elapsed();
        });
        window.item<QAbstractButton>(IDC_NETWORK)->click();

        const bool complete = SpinUntil([&] { return figures.lastResultMs >= 0; }, devices * kPauseMs + 30000);
        watch.stop();
        turns.stop();
        const std::vector<int64_t> times = RequestTimes(simulator);
        std::vector<int64_t> gaps;
        for (std::size_t i = requestsBefore + 1; i < times.size(); ++i)
            gaps.push_back(times[i] - times[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        for (int i = 0; i < devices; ++i)
            figures.successes += result(i) == QLatin1String("Network setup successful");
        if (!complete) {
            std::printf("%4d  incomplete: %d of %d rows answered\n", run, figures.successes, devices);
            continue;
        }
        lasts.push_back(figures.lastResultMs);
        longestStall = std::max(longestStall, figures.longestStallMs);
        longestApply = std::max(longestApply, figures.sendsDoneMs);
        std::printf("%4d %16lld %18lld %17lld %14lld %6d/%d %9lld %7.1f %7.1f\n", run,
                    static_cast<long long>(figures.sendsDoneMs), static_cast<long long>(figures.firstResultMs),
                    static_cast<long long>(figures.lastResultMs),
                    static_cast<long long>(figures.lastResultMs - devices * kPauseMs), figures.successes, devices,
                    static_cast<long long>(figures.longestStallMs), gaps.empty() ? -1.0 : gaps.front() / 1000.0,
                    gaps.empty() ? -1.0 : gaps[gaps.size() / 2] / 1000.0);
    }
    if (!window.boxes.isEmpty())
        std::printf("message boxes: %s\n", qPrintable(window.boxes.join(" | ")));
    if (!window.questions.isEmpty())
        std::printf("questions: %s\n", qPrintable(window.questions.join(" | ")));
    if (lasts.empty())
        return 1;
    std::sort(lasts.begin(), lasts.end());
    const qint64 median = lasts[lasts.size() / 2];
    std::printf("median Apply->last Result: %lld ms, %.1f ms per device (floor %lld ms per device)\n",
                static_cast<long long>(median), double(median) / devices, static_cast<long long>(kPauseMs));
    PrintFigure("Apply to last Result, " + std::to_string(devices) + " devices (median)", double(median), "ms");
    PrintFigure("Apply to last Result per device", double(median) / devices, "ms");
    PrintFigure("Apply's own time (plan, checks, summary, queueing), longest", double(longestApply), "ms");
    PrintFigure("longest hold of the window's thread after Apply", double(longestStall), "ms");
    return 0;
}
