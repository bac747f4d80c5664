// Costs of the report list through the window layer at the table sizes the app meets:
// checking every row with a recount of the checked rows after each changed row, as a
// check-all does; the walk over every row's item data that finding a device's row takes;
// and filling and emptying the table, as a scan and a clear do.

#include "QtWindow.h"

#include "Resource.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kList = 1000;
constexpr int kColumns = 9;

// The rules' side: recount every row on each state change.
class Recount : public CWindowEvents {
public:
    int checkedCount = 0;
    void OnListItemChanged(int listId, int, bool) override
    {
        int count = 0;
        const int rows = window->ListGetItemCount(listId);
        for (int row = 0; row < rows; ++row)
            count += window->ListGetItemState(listId, row, LVIS_STATEIMAGEMASK) == STATE_CHECKED;
        checkedCount = count;
    }
};

struct Table {
    Recount rules;
    QtWindow window{IDD_MAIN, rules};
    std::vector<int> records;

    explicit Table(int rows) : records(rows)
    {
        for (int c = 0; c < kColumns; ++c)
            window.ListInsertColumn(kList, c, u"Column", c == 0 ? 60 : 100);
        Fill();
    }
    void Fill()
    {
        for (int i = 0; i < static_cast<int>(records.size()); ++i) {
            const std::u16string number = QStringLiteral(" %1").arg(i + 1).toStdU16String();
            window.ListInsertItem(kList, i, number, reinterpret_cast<intptr_t>(&records[i]));
            for (int c = 1; c < kColumns; ++c)
                window.ListSetItemText(kList, i, c, u"10.9.0.50");
        }
    }
};

void BM_CheckAllWithRecount(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    bool check = true;
    for (auto _ : state) {
        const unsigned image = check ? STATE_CHECKED : STATE_UNCHECKED;
        for (int row = 0; row < static_cast<int>(table.records.size()); ++row)
            table.window.ListSetItemState(kList, row, image, LVIS_STATEIMAGEMASK);
        check = !check;
        benchmark::DoNotOptimize(table.rules.checkedCount);
    }
}
BENCHMARK(BM_CheckAllWithRecount)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WalkItemData(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        intptr_t last = 0;
        for (int row = 0; row < table.window.ListGetItemCount(kList); ++row)
            last = table.window.ListGetItemData(kList, row);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_WalkItemData)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FillAndClear(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        table.window.ListDeleteAllItems(kList);
        table.Fill();
    }
}
BENCHMARK(BM_FillAndClear)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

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
