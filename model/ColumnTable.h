#pragma once
// Every column of the device table in one row of one table: its heading (a string id),
// its width when the table is made, how a sort orders it, and its cell's text from the
// record. The table, the sort, the export and the Result writes all read it; a new
// column is one more row here and one more name in TableColumns.h.

#include "DeviceRecord.h"
#include "TableColumns.h"

#include <string>

enum class SortKind {
    Discovery,   // No: the order the devices were found in
    Natural,     // digit runs as numbers, letters without case
    Number,      // numbers first, by value, then the rest naturally
    Address,     // dotted addresses by value, then the rest naturally
};

struct ColumnSpec {
    int heading;   // string id
    int width;     // pixels at 96 dpi, when the table is made
    SortKind sort;
    // The cell from the device's record, shown so that none of its characters can act;
    // none for the columns the window writes itself (No, Result).
    std::u16string (*cell)(const DeviceRecord& record);
};

const ColumnSpec& ColumnOf(int column);

// The columns' headings, as the table shows them.
RowCells ColumnHeadings();

// Every cell the record gives, into `cells`; No and Result stay as they are.
void FillRecordCells(const DeviceRecord& record, RowCells& cells);
