// Figures for a network change over many devices, in the private test LAN: the time from
// Apply to the last Result text, against the floor that the 300 ms pause after each
// request sets. Prints one line per run and a summary.
//
//   scripts/testlan -- build/tests/dialogs/dialogs_NetworkApplyBench [DEVICES] [RUNS]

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

bool IsFinal(const QString& text) {
    return text == QLatin1String("Network setup successful") || text == QLatin1String("Failed to set network");
}

// Runs the event loop until `done` holds or `limitMs` has passed.
bool SpinUntil(const std::function<bool()>& done, qint64 limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct RunFigures {
    qint64 sendsDoneMs = -1;     // Apply returned: every request sent, the UI thread free again
    qint64 firstResultMs = -1;
    qint64 lastResultMs = -1;
    int successes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int devices = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    SimulatorProcess simulator({"--count", std::to_string(devices), "--login", "bench:bench"});
    if (!simulator.Ready()) {
        std::fprintf(stderr, "devsim: %s\n", simulator.Error().c_str());
        return 1;
    }

    QtMainWindow window;
    CCheckListCtrl& list = window.rules->deviceList;
    const auto result = [&](int row) { return window.text(row, RESULT_COLUMN); };
    if (!SpinUntil([&] { return list.GetItemCount() == devices; }, 15000)) {
        std::fprintf(stderr, "only %d of %d devices were heard\n", list.GetItemCount(), devices);
        return 1;
    }
    for (int i = 0; i < devices; ++i) list.SetItemState(i, STATE_CHECKED, LVIS_STATEIMAGEMASK);
    window.item<QLineEdit>(CVantrelDlg::IDC_USER_ID)->setText("bench");
    window.item<QLineEdit>(CVantrelDlg::IDC_PASSWORD)->setText("bench");

    std::printf("network change to %d checked devices, sequential addresses; floor %d x %lld ms = %lld ms\n", devices,
                devices, static_cast<long long>(kPauseMs), static_cast<long long>(devices * kPauseMs));
    std::printf("%4s %16s %18s %17s %14s %9s\n", "run", "Apply->sent ms", "Apply->first ms", "Apply->last ms",
                "over floor ms", "success");

    std::vector<qint64> lasts;
    for (int run = 1; run <= runs; ++run) {
        RunFigures figures;
        QElapsedTimer clock;
        // Polled between events: the figures are as fine as the event loop's turns.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!clock.isValid() || figures.sendsDoneMs < 0) return;
            int final = 0;
            for (int i = 0; i < devices; ++i) final += IsFinal(result(i)) ? 1 : 0;
            if (final > 0 && figures.firstResultMs < 0) figures.firstResultMs = clock.elapsed();
            if (final == devices && figures.lastResultMs < 0) figures.lastResultMs = clock.elapsed();
        });
        watch.start(5);

        ModalWatcher watcher([&](QtWindow& dialog) {
            if (dialog.windowTitle() != QLatin1String("Network")) {
                dialog.close();
                return;
            }
            DlgItemAs<QLineEdit>(dialog, IDC_NET_IP)->setText("10.30.0.1");
            DlgItemAs<QAbstractButton>(dialog, IDC_NET_SEQUENTIAL)->setChecked(true);
            clock.start();
            DlgItemAs<QAbstractButton>(dialog, IDC_NET_APPLY)->click();
            figures.sendsDoneMs = clock.elapsed();
        });
        window.item<QAbstractButton>(CVantrelDlg::IDC_NETWORK)->click();

        const bool complete = SpinUntil([&] { return figures.lastResultMs >= 0; }, 30000);
        watch.stop();
        for (int i = 0; i < devices; ++i)
            figures.successes += result(i) == QLatin1String("Network setup successful");
        if (!complete) {
            std::printf("%4d  incomplete: %d of %d rows answered\n", run, figures.successes, devices);
            continue;
        }
        lasts.push_back(figures.lastResultMs);
        std::printf("%4d %16lld %18lld %17lld %14lld %6d/%d\n", run, static_cast<long long>(figures.sendsDoneMs),
                    static_cast<long long>(figures.firstResultMs), static_cast<long long>(figures.lastResultMs),
                    static_cast<long long>(figures.lastResultMs - devices * kPauseMs), figures.successes, devices);
    }
    if (!window.boxes.isEmpty()) std::printf("message boxes: %s\n", qPrintable(window.boxes.join(" | ")));
    if (lasts.empty()) return 1;
    std::sort(lasts.begin(), lasts.end());
    const qint64 median = lasts[lasts.size() / 2];
    std::printf("median Apply->last Result: %lld ms, %.1f ms per device (floor %lld ms per device)\n",
                static_cast<long long>(median), double(median) / devices, static_cast<long long>(kPauseMs));
    return 0;
}
