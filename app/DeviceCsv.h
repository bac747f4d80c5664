#pragma once
// The device list as a CSV file: UTF-8, a header line, one line per row with every column
// of the table and the settings the table does not show. Fields holding a comma, a quote,
// a line break or spaces at an end are quoted, quotes doubled; lines end in CR LF.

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

// One field as it goes into a line.
std::string CsvField(std::u16string_view text);
