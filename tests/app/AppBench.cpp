// Figures of the main window: the drain of unchanged announcements into a full table,
// the header check-all with its recounts, resident memory with 1,000 rows, and (inside
// the test LAN only, where the real engine may bind) the time until the window is shown
// and the listener bound.

#include "AppTestKit.h"

#include "CCheckListCtrl.h"
#include "CVantrelDlg.h"
#include "DialogTemplate.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int ROWS = 1000;

DeviceRecord NumberedDevice(int i)
{
    char mac[32];
    char ip[20];
    std::snprintf(mac, sizeof mac, "02:56:44:%02X:%02X:%02X", (i >> 16) & 0xFF, (i >> 8) & 0xFF, i & 0xFF);
    std::snprintf(ip, sizeof ip, "10.%d.%d.%d", 9 + i / 65536, (i / 256) % 256, i % 256);
    return Device(mac, ip);
}

void FillTable(const WindowUnderTest& w, int rows)
{
    for (int i = 0; i < rows; ++i)
        w.Announce(NumberedDevice(i));
}

void BM_DrainUnchangedIntoFullTable(benchmark::State& state)
{
    WindowUnderTest w;
    FillTable(w, ROWS);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < ROWS; ++i) {
            auto event = std::make_unique<EngineEvent>();
            ClearEvent(*event);
            event->code = SCAN_MSG_DEVICE;
            event->record = NumberedDevice(i);
            w.window->eventQueue.push_back(std::move(event));
        }
        state.ResumeTiming();
        w.window->OnDeviceEvents(SCAN_MSG_DEVICE, 0);
    }
    if (w.window->deviceList->GetItemCount() != ROWS)
        state.SkipWithError("the table changed");
}
BENCHMARK(BM_DrainUnchangedIntoFullTable)->Unit(benchmark::kMillisecond);

void BM_HeaderCheckAllWithRecount(benchmark::State& state)
{
    WindowUnderTest w;
    FillTable(w, ROWS);
    CCheckHeadCtrl& header = *w.window->deviceList->header;
    QCursor::setPos(header.viewport()->mapToGlobal(QPoint(5, header.height() / 2)));   // on the box
    for (auto _ : state)
        header.OnHeaderItemClick(0);   // check all, then uncheck all, and so on
    state.counters["checkedCount"] = w.window->checkedCount;
}
BENCHMARK(BM_HeaderCheckAllWithRecount)->Unit(benchmark::kMillisecond);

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
    WindowUnderTest w;
    QCoreApplication::processEvents();
    const long empty = ResidentKiB();
    FillTable(w, ROWS);
    QCoreApplication::processEvents();
    const long full = ResidentKiB();
    std::printf("resident memory: %ld KiB with an empty table, %ld KiB with %d rows (+%ld KiB)\n", empty, full,
                ROWS, full - empty);
}

// From just before the window is built: the window shown, the listener's bound notice
// reaching the window, and the status line written (after the first probe, which holds
// the window's thread for the sender's 300 ms pause).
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
    CVantrelDlg window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("start-up: the window was not shown\n");
        return;
    }
    const qint64 shown = clock.nsecsElapsed();
    auto* status = DlgItemAs<QLabel>(window, CVantrelDlg::IDC_STATUS);
    while (status->text().isEmpty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const qint64 written = clock.nsecsElapsed();
    std::printf("start-up: window shown after %.1f ms, bound notice handled after %.1f ms, status \"%s\" after %.1f ms\n",
                shown / 1e6, bound / 1e6, qPrintable(status->text()), written / 1e6);
}

}  // namespace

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
