#pragma once
// The device list as a CSV file (CsvWriter.h): a header line, one line per row with every
// column of the table and the settings the table does not show.

#include "TableColumns.h"

#include <string>
#include <vector>

struct DeviceRecord;

struct CsvRow {
    const RowCells* cells;
    const DeviceRecord* record;
};

// `headings`: the table's column headings, as shown.
std::string DeviceCsv(const RowCells& headings, const std::vector<CsvRow>& rows);
