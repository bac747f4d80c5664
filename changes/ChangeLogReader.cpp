#include "ChangeLogReader.h"

#include "BoundedFile.h"
#include "ChangeLog.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "MacText.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A log is rotated once a line would take it past CHANGE_LOG_ROTATE_BYTES; one line is
// far below this margin.
constexpr std::size_t MOST_LOG_BYTES = CHANGE_LOG_ROTATE_BYTES + 64 * 1024;

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& heading, std::string_view name)
{
    const auto found = std::find(heading.begin(), heading.end(), name);
    return found == heading.end() ? std::nullopt : std::optional<std::size_t>(found - heading.begin());
}

std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    utf8::ToUtf16(text, out);
    return out;
}

}   // namespace

void ReadLastChanges(std::string_view logText, LastChanges& last)
{
    if (logText.starts_with(UTF8_BOM))
        logText.remove_prefix(UTF8_BOM.size());
    bool headed = false;
    std::size_t time = 0, mac = 0, result = 0;
    while (!logText.empty()) {
        const std::size_t end = logText.find('\n');
        const std::string_view line = logText.substr(0, end);
        logText = end == std::string_view::npos ? std::string_view() : logText.substr(end + 1);
        const std::optional<std::vector<std::string>> cells = CsvCells(line);
        if (!cells)
            continue;
        if (!headed) {   // the heading names the columns
            const auto t = ColumnOf(*cells, "time"), m = ColumnOf(*cells, "mac"), r = ColumnOf(*cells, "result");
            headed = t && m && r;
            if (headed)
                time = *t, mac = *m, result = *r;
            continue;
        }
        if (cells->size() <= std::max({time, mac, result}) || (*cells)[mac].empty())
            continue;
        last[MacKey((*cells)[mac])] = {Utf16((*cells)[time]), Utf16((*cells)[result])};
    }
}

LastChanges LastChangesOf(const std::string& file)
{
    LastChanges last;
    std::string text;
    for (const std::string& name : {file + ".1", file})
        if (!file.empty() && ReadFileBounded(name, MOST_LOG_BYTES, text) == FileRead::Read)
            ReadLastChanges(text, last);
    return last;
}
