/*
 * Splits one CSV line into cells in a single pass, with a flag for being inside quotes.
 * TrimCsvBlanks serves twice: to decide whether a quote opens a cell, and to clean the finished
 * cells.
 */
#include "CsvReader.h"

std::string_view TrimCsvBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::vector<std::string>> CsvCells(std::string_view line, char delimiter)
{
    // Starting with one cell makes an empty line give one empty cell, and "a," give two.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"' && TrimCsvBlanks(cells.back()).empty()) {
            // Blanks before the opening quote are dropped. A quote after other text, as in a"b,
            // does not get here and stays an ordinary character.
            cells.back().clear();
            quoted = true;
        } else if (c == delimiter) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    if (quoted)
        return std::nullopt;
    for (std::string& cell : cells)
        cell = std::string(TrimCsvBlanks(cell));
    return cells;
}
