// A large site answering one probe, seen in the real window on the Qt layer: 1,500, 5,000
// and 10,000 simulated devices, (a) all at once with the engine's default receive queue
// ask, and (b) each within 250 ms of the probe (devsim --spread 250) through a queue of
// the system's default size (212992 bytes asked). For each: rows in the table, answers
// lost, the time from opening the window (its listener binds and sends the first probe
// at once) to the last row, and the longest time the window's thread was held once the
// window stood (the largest gap between the turns of a 1 ms timer, less that
// millisecond). Medians of a few rounds.
//
//   scripts/testlan -- build/tests/app/app_WindowScaleBench [ROUNDS]
//
// With --burst [ROUNDS] instead: 1,000, 10,000 and 20,000 simulated devices answer the
// window's first probe in one burst (devsim --burst), the listener asking for a stock
// Linux's limit (212992 bytes), on a quiet machine; then on an ordinary desktop busy with
// something else, the window's threads sharing one core with a spinning process (the
// simulator on the other cores); then with the simulator, too, sharing a core with a
// spinner of its own, so that the burst comes in pieces. Per round: the rows, the answers
// lost, and those the engine counted as dropped by the system.
//
//   scripts/testlan -- build/tests/app/app_WindowScaleBench --burst [ROUNDS]

#include "BusyCore.h"
#include "CDiscoveryKolvane.h"
#include "QtWindowKit.h"
#include "TestLan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Figures {
    int rows = 0;
    qint64 lastRowMs = -1;
    qint64 longestStallMs = 0;
    int granted = 0;
    uint64_t droppedBySystem = 0;
};

struct BurstRun {
    BurstLoad load;
    int core;   // the busy core
    cpu_set_t everywhere;
};

// spreadMs < 0: the answers in one burst, the machine shared as `burst` says.
Figures OneRound(int devices, int spreadMs, int receiveBuffer, const BurstRun* burst = nullptr)
{
    std::vector<std::string> args = {"--count", std::to_string(devices)};
    if (spreadMs > 0)
        args.insert(args.end(), {"--spread", std::to_string(spreadMs)});
    if (spreadMs < 0)
        args.push_back("--burst");
    SimulatorProcess simulator(args);
    if (!simulator.Ready()) {
        std::fprintf(stderr, "devsim: %s\n", simulator.Error().c_str());
        std::exit(1);
    }
    // Unless quiet: the window's thread, and the engine's threads it starts, on the busy core.
    std::optional<BurstStage> stage;
    if (burst) {
        stage.emplace(burst->load, burst->core, burst->everywhere, simulator.Pid());
        if (!stage->Ready())
            std::exit(1);
    }

    QElapsedTimer clock;
    qint64 lastTurn = 0;
    Figures figures;
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        figures.longestStallMs = std::max(figures.longestStallMs, now - lastTurn - 1);
        lastTurn = now;
    });

    // The clock starts once the window is built and its listener started: it binds and
    // sends the first probe from its own threads.
    QtMainWindow window({}, [&](std::u16string_view ip, std::u16string_view mask, std::u16string_view mac) {
        auto engine = std::make_unique<CDiscoveryKolvane>();
        engine->receiveBufferBytes = receiveBuffer;
        engine->Configure(ip, mask, mac);
        clock.start();
        return std::unique_ptr<CDiscoveryBase>(std::move(engine));
    });
    turns.start(1);
    // Until every device is listed, or nothing has come for two seconds.
    qint64 lastChange = clock.elapsed();
    int rows = 0;
    while (rows < devices && clock.elapsed() - lastChange < 2000) {
        // In a burst the thread sleeps between events, as the window's own loop does,
        // rather than spinning beside the work it measures.
        if (burst)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);   // the 1 ms timer wakes it
        else
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const int now = window.rows();
        if (now != rows) {
            rows = now;
            lastChange = clock.elapsed();
        }
    }
    figures.rows = rows;
    figures.lastRowMs = lastChange;
    figures.granted = window.rules->engine->grantedReceiveBuffer;
    figures.droppedBySystem = window.rules->engine->systemDroppedDatagrams;
    turns.stop();
    return figures;
}

qint64 Median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int BurstTable(int rounds)
{
    BurstRun run{BurstLoad::Quiet, -1, {}};
    if (!BusyRunCores(run.core, run.everywhere))
        return 1;
    std::printf("the window, 212992 bytes asked, every device answering the first probe at once (devsim --burst);\n"
                "a busy core: the window on core %d beside a spinning process; +sender: devsim, too, beside one\n",
                run.core);
    std::printf("%-17s %8s %6s %8s %6s %8s %12s %12s\n", "load", "devices", "round", "rows", "lost", "lost %",
                "said dropped", "last row ms");
    for (const BurstLoad load : {BurstLoad::Quiet, BurstLoad::BusyCore, BurstLoad::BusyCoreAndSender}) {
        run.load = load;
        for (const int devices : {1000, 10000, 20000}) {
            for (int round = 1; round <= rounds; ++round) {
                const Figures f = OneRound(devices, -1, 212992, &run);
                const int lost = devices - f.rows;
                std::printf("%-17s %8d %6d %8d %6d %7.2f%% %12llu %12lld\n", BurstLoadName(load), devices, round,
                            f.rows, lost, 100.0 * lost / devices, static_cast<unsigned long long>(f.droppedBySystem),
                            static_cast<long long>(f.lastRowMs));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::string why;
    if (RequireTestLan(&why) != LanVerdict::Run) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    if (argc > 1 && std::string(argv[1]) == "--burst")
        return BurstTable(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::printf("%-34s %7s %9s %6s %12s %14s %10s\n", "case", "devices", "rows", "lost", "last row ms", "longest stall",
                "queue");
    for (const auto& [name, spread, buffer] : {std::tuple{"(a) all at once, 4 MiB asked", 0, 4194304},
                                               std::tuple{"(b) spread 250 ms, 212992 asked", 250, 212992}}) {
        for (int devices : {1500, 5000, 10000}) {
            std::vector<qint64> last, stall, lost;
            int granted = 0;
            for (int round = 0; round < rounds; ++round) {
                const Figures f = OneRound(devices, spread, buffer);
                last.push_back(f.lastRowMs);
                stall.push_back(f.longestStallMs);
                lost.push_back(devices - f.rows);
                granted = f.granted;
            }
            std::printf("%-34s %7d %9lld %6lld %12lld %11lld ms %10d\n", name, devices,
                        static_cast<long long>(devices - Median(lost)), static_cast<long long>(Median(lost)),
                        static_cast<long long>(Median(last)), static_cast<long long>(Median(stall)), granted);
            std::fflush(stdout);
        }
    }
    return 0;
}
