#pragma once
// The device table's columns, in the order they are shown, and the texts of one row.

#include <array>
#include <string>

enum TableColumn : int {
    COL_NO,
    COL_MAC,
    COL_PRODUCT,
    COL_MODEL,
    COL_TYPE,
    COL_LICENSED,
    COL_ADDRESS,
    COL_VERSION,
    COL_RESULT,
    COLUMN_COUNT
};

using RowCells = std::array<std::u16string, COLUMN_COUNT>;
