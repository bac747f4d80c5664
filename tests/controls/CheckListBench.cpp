// Costs of the check list at the table sizes the app meets: a header check-all with the
// window's recount after every changed row, and the walk over every row's item data
// that finding a device's row takes.

#include "CCheckListCtrl.h"

#include "DeviceRecord.h"

#include <QApplication>
#include <QCursor>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Table {
    CCheckListCtrl list;
    std::vector<DeviceRecord> records;
    int checkedCount = 0;

    explicit Table(int rows) : records(rows)
    {
        for (int c = 0; c < 9; ++c)
            list.InsertColumn(c, QStringLiteral("Column"), c == 0 ? 60 : 100);
        list.InitHeaderCheck();
        for (int i = 0; i < rows; ++i)
            list.InsertItem(i, QStringLiteral(" %1").arg(i + 1), &records[i]);
        // The window's handler: recount every row on each state change.
        QObject::connect(&list, &CCheckListCtrl::itemStateChanged, &list, [this] {
            int count = 0;
            for (int row = 0; row < list.GetItemCount(); ++row)
                count += list.GetCheck(row);
            checkedCount = count;
        });
    }
};

void BM_HeaderCheckAllWithRecount(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    QCursor::setPos(table.list.header->viewport()->mapToGlobal(QPoint(10, 5)));
    for (auto _ : state) {
        table.list.header->OnHeaderItemClick(0);   // check all, then uncheck all
        benchmark::DoNotOptimize(table.checkedCount);
    }
}
BENCHMARK(BM_HeaderCheckAllWithRecount)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WalkItemData(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const DeviceRecord* last = nullptr;
        for (int row = 0; row < table.list.GetItemCount(); ++row)
            last = table.list.GetItemData(row);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_WalkItemData)->Arg(1000)->Unit(benchmark::kMicrosecond);

}   // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
