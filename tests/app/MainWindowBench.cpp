// Figures of the main window on the Qt layer: the drain of unchanged announcements into a
// full table, new rows (also into a table sorted by address), the header check-all,
// sorting by a column and filtering (each the time the UI thread is held), a Result
// change under a filter on the Result, resident memory per row up to a site of 20,000
// rows, and (inside the test LAN only, where the real engine may bind) the time until the
// window is shown and the listener bound.

#include "CDiscoveryKolvane.h"
#include "LocalText.h"
#include "Protocol.h"
#include "QtWindowKit.h"
#include "NumberedDevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Table sizes whose figures show how the work grows.
constexpr int SIZES[] = {1000, 4000, 20000};

// Listens and sends nothing: the window's side alone is measured.
class QuietEngine : public CDiscoveryKolvane {
public:
    int StartListen() override { return 1; }
    int SendProbe() override { return 1; }
    int StopListen() override { return 1; }
};

void Announce(QtMainWindow& w, const DeviceRecord& record)
{
    w.rules->engine->notifyWindow->Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&record), {});
}

// The window's own loop until its queue is empty: posted events and timers both, since a
// drain pass past its time slice leaves the rest to a timer. Each wait ends at the next
// event or timer, or after a tenth of a second (so that the bound is seen). False when a
// minute was not enough.
bool RunUntilDrained(QtMainWindow& w)
{
    QTimer wake;
    wake.start(100);
    QElapsedTimer clock;
    clock.start();
    while (!w.rules->eventQueue.empty()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool FillTable(QtMainWindow& w, int rows)
{
    for (int i = 0; i < rows; ++i)
        Announce(w, NumberedDevice(i));
    return RunUntilDrained(w);
}

// For the benchmarks that start from a full table.
bool Filled(benchmark::State& state, QtMainWindow& w)
{
    if (FillTable(w, static_cast<int>(state.range(0))))
        return true;
    state.SkipWithError("the table was not filled within a minute");
    return false;
}

// A window on one made-up adapter whose subnet holds every numbered device (no address
// marks, as on a site in order), and an engine that neither listens nor sends.
std::unique_ptr<QtMainWindow> QuietWindow()
{
    AdapterInfo adapter;
    adapter.name = adapter.description = "eth0";
    adapter.addresses = {{"10.9.255.1", "255.255.0.0"}};
    adapter.firstGateway = "10.9.255.254";
    return std::make_unique<QtMainWindow>([adapter] { return std::optional(std::vector{adapter}); },
                                          [](std::u16string_view ip, std::u16string_view mask,
                                             std::u16string_view mac) -> std::unique_ptr<CDiscoveryBase> {
                                              auto engine = std::make_unique<QuietEngine>();
                                              engine->Configure(ip, mask, mac);
                                              return engine;
                                          });
}

// Every device of a full table answers again, unchanged: one pass of the drain each.
void BM_DrainUnchangedIntoFullTable(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const auto w = QuietWindow();
    if (!Filled(state, *w))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < rows; ++i) {
            auto event = std::make_unique<EngineEvent>();
            ClearEvent(*event);
            event->code = SCAN_MSG_DEVICE;
            event->record = NumberedDevice(i);
            w->rules->eventQueue.push_back(std::move(event));
        }
        state.ResumeTiming();
        while (!w->rules->eventQueue.empty())
            w->rules->OnDeviceEvents(SCAN_MSG_DEVICE, 0);
    }
    if (w->rows() != rows)
        state.SkipWithError("the table changed");
}

// New devices into an empty table, as the first probe's answers come in.
void BM_FillNewRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto w = QuietWindow();
        state.ResumeTiming();
        const bool filled = FillTable(*w, rows);
        state.PauseTiming();
        if (!filled || w->rows() != rows) {
            state.SkipWithError(filled ? "rows were lost" : "the table was not filled within a minute");
            break;
        }
        w->Close();
        state.ResumeTiming();
    }
}

// New devices into an empty table sorted by address, descending: each goes to its place
// among those before it, most of them near the top.
void BM_FillNewRowsSortedByAddress(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int ADDRESS_COLUMN = 6;
    for (auto _ : state) {
        state.PauseTiming();
        const auto w = QuietWindow();
        w->rules->OnSortColumn(ADDRESS_COLUMN);
        w->rules->OnSortColumn(ADDRESS_COLUMN);
        state.ResumeTiming();
        const bool filled = FillTable(*w, rows);
        state.PauseTiming();
        if (!filled || w->rows() != rows) {
            state.SkipWithError(filled ? "rows were lost" : "the table was not filled within a minute");
            break;
        }
        w->Close();
        state.ResumeTiming();
    }
}

// The header's box: check all rows, then uncheck all, and so on.
void BM_HeaderCheckAll(benchmark::State& state)
{
    const auto w = QuietWindow();
    if (!Filled(state, *w))
        return;
    for (auto _ : state)
        w->rules->OnHeaderItemClick(IDC_DEVICE_LIST, 0, 5);
    state.counters["checkedCount"] = w->rules->checkedCount;
}

// A header click on the Address column: ascending, then descending, and so on; the list
// shows the whole table again in the new order each time.
void BM_SortByAddress(benchmark::State& state)
{
    const auto w = QuietWindow();
    if (!Filled(state, *w))
        return;
    constexpr int ADDRESS_COLUMN = 6;
    for (auto _ : state)
        w->rules->OnSortColumn(ADDRESS_COLUMN);
    if (w->rows() != state.range(0))
        state.SkipWithError("rows went missing");
}

// Typing a filter that leaves about one row in forty, then clearing it: two refills.
void BM_FilterThenClear(benchmark::State& state)
{
    const auto w = QuietWindow();
    if (!Filled(state, *w))
        return;
    int shown = 0;
    for (auto _ : state) {
        w->window->SetDlgItemText(IDC_FILTER, u"10.9.3");
        w->rules->OnFilterChanged();
        shown = w->rows();
        w->window->SetDlgItemText(IDC_FILTER, u"");
        w->rules->OnFilterChanged();
    }
    state.counters["shownWhileFiltered"] = shown;
    if (w->rows() != state.range(0))
        state.SkipWithError("clearing the filter did not show every row");
}

// A filter on the Result ("no reply") over a full table of rows that read so, and one
// row's answer after another: each takes its row out of the shown rows, then back in
// (two refills of the list).
void BM_ResultUnderResultFilter(benchmark::State& state)
{
    const auto w = QuietWindow();
    if (!Filled(state, *w))
        return;
    const int rows = static_cast<int>(state.range(0));
    for (int device = 0; device < rows; ++device)
        w->rules->SetResult(device, u"No reply");
    w->window->SetDlgItemText(IDC_FILTER, u"no reply");
    w->rules->OnFilterChanged();
    int device = 0;
    for (auto _ : state) {
        w->rules->SetResult(device, u"Network setup successful");
        w->rules->SetResult(device, u"No reply");
        device = (device + 1) % rows;
    }
    if (w->rows() != rows)
        state.SkipWithError("a row went missing");
}

// Every row of a full table overdue at once under a filter on the Result ("sending"):
// one refill of the list for the whole batch, which leaves it empty.
void BM_TimeoutsUnderResultFilter(benchmark::State& state)
{
    const auto w = QuietWindow();
    if (!Filled(state, *w))
        return;
    const int rows = static_cast<int>(state.range(0));
    std::vector<int> all(static_cast<std::size_t>(rows));
    for (int device = 0; device < rows; ++device)
        all[static_cast<std::size_t>(device)] = device;
    w->window->SetDlgItemText(IDC_FILTER, u"sending");
    w->rules->OnFilterChanged();
    for (auto _ : state) {
        state.PauseTiming();
        w->rules->ShowResultsOnce([&] {
            for (int device : all)
                w->rules->SetResult(device, u"Sending...");
        });
        state.ResumeTiming();
        w->rules->ShowResultsOnce([&] {
            for (int device : all)
                w->rules->SetResult(device, u"No reply");
        });
    }
    if (w->rows() != 0)
        state.SkipWithError("rows the filter no longer lets through are still shown");
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int rows : SIZES)
        b->Arg(rows);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DrainUnchangedIntoFullTable)->Apply(Sizes);
BENCHMARK(BM_FillNewRows)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_FillNewRowsSortedByAddress)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_HeaderCheckAll)->Apply(Sizes);
BENCHMARK(BM_SortByAddress)->Apply(Sizes);
BENCHMARK(BM_FilterThenClear)->Apply(Sizes);
BENCHMARK(BM_ResultUnderResultFilter)->Apply(Sizes);
BENCHMARK(BM_TimeoutsUnderResultFilter)->Apply(Sizes);

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

void ReportMemory()
{
    for (int rows : SIZES) {
        const auto w = QuietWindow();
        QCoreApplication::processEvents();
        const long empty = ResidentKiB();
        if (!FillTable(*w, rows)) {
            std::printf("resident memory: the table of %d rows was not filled within a minute\n", rows);
            continue;
        }
        QCoreApplication::processEvents();
        const long full = ResidentKiB();
        std::printf("resident memory: %ld KiB with %d rows (+%ld KiB over the empty window, %.2f KiB per row)\n", full,
                    rows, full - empty, double(full - empty) / rows);
    }
}

// From just before the window is built: the window shown, the listener's bound notice
// reaching the window, and the status line written.
void ReportStartUp()
{
    if (qEnvironmentVariable("VANTREL_TESTLAN") != QLatin1String("1")) {
        std::printf("start-up: skipped, needs the test LAN (scripts/testlan) for the real engine to bind\n");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 bound = -1;
    OnFirstDelivery boundNotice(WM_ENGINE_NOTIFY, [&] {
        bound = clock.nsecsElapsed();
        return OnFirstDelivery::Deliver;
    });
    QtMainWindow w;
    if (!QTest::qWaitForWindowExposed(w.window.get())) {
        std::printf("start-up: the window was not shown\n");
        return;
    }
    const qint64 shown = clock.nsecsElapsed();
    while (w.status().isEmpty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const qint64 written = clock.nsecsElapsed();
    std::printf(
        "start-up: window shown after %.1f ms, bound notice handled after %.1f ms, status \"%s\" after %.1f ms\n",
        shown / 1e6, bound / 1e6, qPrintable(w.status()), written / 1e6);
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    ReportStartUp();
    ReportMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
