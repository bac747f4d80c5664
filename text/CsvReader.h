#pragma once
// One line of CSV as spreadsheets and our own writer (CsvWriter.h) write it, read back into
// its cells: split at `delimiter`, a cell in double quotes may hold it, "" is one quote.
// Each cell is trimmed of blanks and tabs at its ends (a CR too at the line's end).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `text` without the blanks and tabs at its ends, and a CR at its end.
std::string_view TrimCsvBlanks(std::string_view text);

// None when a quote is not closed.
std::optional<std::vector<std::string>> CsvCells(std::string_view line, char delimiter = ',');
