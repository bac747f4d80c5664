// Figures of the main window on the Win32 layer, in process under Wine: 20,000 new devices
// into the table (the time per device), a sort click on the Address column, a filter
// keystroke and the header's check-all (each the time the UI thread is held), the
// working set per row, and the new devices again into a table sorted by address. Fake
// engines, made-up adapters: nothing is sent.
//
//   scripts/testlan -- tests/platform/win32/run-with-display PREFIX
//       build-win/tests/app/app_MainWindowBenchWin.exe [ROWS]
//   (one command line)

#include "BenchFigure.h"
#include "MainWindowKit.h"
#include "NumberedDevice.h"

#include "Win32Api.h"   // before any other Windows header
#include "Win32MainWindowRun.h"
#include "Win32TestDialog.h"

#include "ProcessWindows.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long WorkingSetKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? long(counters.WorkingSetSize / 1024)
                                                                                 : -1;
}

// The median of `runs` timings of `step`, with the window's queue (its paint included)
// handled after each one.
double MedianMs(int runs, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        step();
        times.push_back(MsSince(start));
        PumpPending();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct FillTimes {
    double ms = 0;       // in all
    double drawMs = 0;   // of it, the window's queue after each batch: its paint
};

// The announcements into the table as the window's drain takes them from its queue: in
// batches of what arrived, the list and the status line drawn once per pass.
FillTimes Fill(CVantrelDlg& dialog, const std::vector<EngineEvent>& events)
{
    FillTimes times;
    const auto fillStart = Clock::now();
    constexpr std::size_t BATCH = 500;
    for (std::size_t from = 0; from < events.size(); from += BATCH) {
        for (std::size_t i = from; i < std::min(events.size(), from + BATCH); ++i)
            dialog.eventQueue.push_back(std::make_unique<EngineEvent>(events[i]));
        while (!dialog.eventQueue.empty())
            dialog.OnDeviceEvents(SCAN_MSG_DEVICE, 0);
        const auto drawStart = Clock::now();
        PumpPending();
        times.drawMs += MsSince(drawStart);
    }
    times.ms = MsSince(fillStart);
    return times;
}

void Measure(CVantrelDlg& dialog, int rows)
{
    dialog.session.settings.maxDevices = static_cast<std::size_t>(rows);   // after the settings were read
    // The announcements exist before the empty window is measured: only the table counts.
    std::vector<EngineEvent> events(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        ClearEvent(events[static_cast<std::size_t>(i)]);
        events[static_cast<std::size_t>(i)].code = SCAN_MSG_DEVICE;
        events[static_cast<std::size_t>(i)].record = NumberedDevice(i);
    }
    PumpPending();
    const long empty = WorkingSetKiB();
    const FillTimes fill = Fill(dialog, events);
    const double fillMs = fill.ms, drawMs = fill.drawMs;
    PumpPending();
    const long full = WorkingSetKiB();
    if (dialog.deviceList.GetItemCount() != rows) {
        std::printf("the list shows %d rows, not %d\n", dialog.deviceList.GetItemCount(), rows);
        return;
    }
    const std::string size = std::to_string(rows);
    PrintFigure("win32 new device, " + size + " rows, us", fillMs * 1000.0 / rows, "us");
    PrintFigure("win32 new device, of it the paint after each batch, " + size + " rows", drawMs * 1000.0 / rows, "us");
    PrintFigure("win32 working set per row, " + size + " rows", double(full - empty) / rows, "KiB");
    PrintFigure("device record", double(sizeof(DeviceRecord)), "bytes");

    constexpr int ADDRESS_COLUMN = 6;
    PrintFigure("win32 sort click, " + size + " rows", MedianMs(6, [&] { dialog.OnSortColumn(ADDRESS_COLUMN); }), "ms");
    int step = 0;
    const std::u16string typed = u"10.9.3";
    PrintFigure("win32 filter keystroke, " + size + " rows",
                MedianMs(14,
                         [&] {
                             // "1", "10", ... "10.9.3", then back to "" one character at a time.
                             const int at = step++ % 14;
                             const std::size_t length = at < 7 ? std::size_t(at) : std::size_t(13 - at);
                             dialog.window->SetDlgItemText(IDC_FILTER, typed.substr(0, std::min(length, typed.size())));
                             dialog.OnFilterChanged();
                         }),
                "ms");
    PrintFigure("win32 check-all, " + size + " rows",
                MedianMs(6, [&] { dialog.OnHeaderItemClick(IDC_DEVICE_LIST, 0, 5); }), "ms");
    std::printf("shown %d of %d rows, %d checked\n", dialog.deviceList.GetItemCount(), rows, dialog.checkedCount);

    // The same devices once more into an emptied table sorted by address, descending: each
    // new one goes to its place among those before it, most of them near the top.
    dialog.window->SetDlgItemText(IDC_FILTER, u"");
    dialog.OnFilterChanged();
    dialog.OnClear();
    while (dialog.Table().Sort().column != ADDRESS_COLUMN || !dialog.Table().Sort().descending)
        dialog.OnSortColumn(ADDRESS_COLUMN);
    PumpPending();
    const FillTimes sorted = Fill(dialog, events);
    if (dialog.deviceList.GetItemCount() != rows) {
        std::printf("the sorted list shows %d rows, not %d\n", dialog.deviceList.GetItemCount(), rows);
        return;
    }
    PrintFigure("win32 new device, sorted by address, " + size + " rows, us", sorted.ms * 1000.0 / rows, "us");
}

}   // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    if (RunWin32MainWindow([rows](CVantrelDlg& dialog, HWND) { Measure(dialog, rows); }))
        return 0;
    std::printf("the window never showed\n");
    return 1;
}
