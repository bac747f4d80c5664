#pragma once
// The order of the device table's rows: the discovery order, or sorted by one column.
// Numbers (No, Type) and addresses compare as numbers, other texts naturally (digit runs
// as numbers, letters without case); equal keys keep the discovery order.

#include "TableColumns.h"

struct SortState {
    int column = -1;   // -1: discovery order
    bool descending = false;
    bool operator==(const SortState&) const = default;
};

// A click on the heading of `column`: ascending first, descending on the next click of
// the same column; No brings back the discovery order.
SortState NextSort(SortState current, int column);

// Whether the row with `a` (discovered as number `numberA`) comes before the row with
// `b` in `order`.
bool RowBefore(const RowCells& a, int numberA, const RowCells& b, int numberB, SortState order);
