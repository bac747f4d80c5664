#pragma once
// Which rows the filter box lets through: those with the typed text in any column,
// letters without case. Spaces around the typed text do not count; no text lets every
// row through.

#include "TableColumns.h"

#include <string>
#include <string_view>

// The typed text as it is matched: trimmed and case-folded, once per change of the box.
std::u16string FilterKey(std::u16string_view typed);

// Whether the row has `key` (as FilterKey gives it) in one of its cells.
bool RowMatches(const RowCells& cells, std::u16string_view key);
