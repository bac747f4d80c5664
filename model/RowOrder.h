#pragma once
// The order of the device table's rows: the discovery order, or sorted by one column.
// Numbers (No, Type) and addresses compare as numbers, other texts naturally (digit runs
// as numbers, letters without case); equal keys keep the discovery order.

#include "TableColumns.h"

#include <array>
#include <cstdint>

struct SortState {
    int column = -1;   // -1: discovery order
    bool descending = false;
    bool operator==(const SortState&) const = default;
};

// A click on the heading of `column`: ascending first, descending on the next click of
// the same column; No brings back the discovery order.
SortState NextSort(SortState current, int column);

// A row's keys in the number and address columns, read from its cells once, so that a
// sort compares numbers instead of parsing texts at every comparison.
using SortKeys = std::array<uint64_t, COLUMN_COUNT>;
SortKeys SortKeysOf(const RowCells& cells);

// A row as the order sees it: its cells, their keys, and its discovery number.
struct SortRow {
    const RowCells& cells;
    const SortKeys& keys;
    int number;
};

// Whether row `a` comes before row `b` in `order`.
bool RowBefore(const SortRow& a, const SortRow& b, SortState order);
