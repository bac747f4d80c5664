#pragma once
// The texts of the device table's number columns.

#include "TableColumns.h"

#include <cstdint>
#include <string>
#include <string_view>

std::u16string_view ProductText(uint8_t productKind);   // column 2
std::u16string_view ModelText(uint8_t model);           // column 3
std::u16string TypeText(uint16_t typeNumber);           // column 4
std::u16string_view LicensedText(uint8_t licensed);     // column 5

// The columns' headings, as the table shows them.
RowCells ColumnHeadings();
