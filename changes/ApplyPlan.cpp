#include "ApplyPlan.h"

#include "CsvReader.h"
#include "MacText.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

enum class Column { Mac, Mode, Https, Field, Ignored };

struct ColumnName {
    std::string_view name;   // lower case, words joined by '_'
    Column column;
    ChangeField field;
};
// The plan's own names, and those of the files a plan may start from: the CSV of
// `scan --format csv`, the window's export and the as-built list.
constexpr ColumnName kColumns[] = {
    {"mac", Column::Mac, ChangeField::Ip},
    {"mode", Column::Mode, ChangeField::Ip},
    {"https", Column::Https, ChangeField::Ip},
    {"ip", Column::Field, ChangeField::Ip},
    {"address", Column::Field, ChangeField::Ip},
    {"ip_address", Column::Field, ChangeField::Ip},
    {"netmask", Column::Field, ChangeField::Netmask},
    {"gateway", Column::Field, ChangeField::Gateway},
    {"dns1", Column::Field, ChangeField::Dns1},
    {"dns_1", Column::Field, ChangeField::Dns1},
    {"dns2", Column::Field, ChangeField::Dns2},
    {"dns_2", Column::Field, ChangeField::Dns2},
    {"master", Column::Field, ChangeField::Master},
    {"master_address", Column::Field, ChangeField::Master},
    {"http_port", Column::Field, ChangeField::HttpPort},
    {"https_port", Column::Field, ChangeField::HttpsPort},
};
constexpr ColumnName kIgnored{"", Column::Ignored, ChangeField::Ip};

// A heading as the table above names it: trimmed, lower case, blanks as '_'.
std::string HeadingKey(std::string_view heading)
{
    std::string key;
    for (char c : heading) {
        if (c >= 'A' && c <= 'Z')
            key += static_cast<char>(c - 'A' + 'a');
        else if (c == ' ' || c == '-')
            key += '_';
        else
            key += c;
    }
    return key;
}

// Which setting a column sets: two headings that name the same setting are one column twice.
bool SameSetting(const ColumnName& a, const ColumnName& b)
{
    return a.column == b.column && (a.column != Column::Field || a.field == b.field);
}

// The delimiter a spreadsheet used, read from the header line: the most frequent of
// comma, semicolon and tab outside quotes; a comma when there is none.
char DelimiterOf(std::string_view header)
{
    std::size_t counts[3] = {};
    constexpr char kDelimiters[3] = {',', ';', '\t'};
    bool quoted = false;
    for (char c : header) {
        if (c == '"')
            quoted = !quoted;
        for (std::size_t k = 0; k < 3 && !quoted; ++k)
            counts[k] += c == kDelimiters[k] ? 1 : 0;
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (counts[k] > counts[best])
            best = k;
    return kDelimiters[best];
}

// Why a file is no plan text at all, before a line of it is read: a workbook saved as it
// is, or text in UTF-16, reads as nothing a plan line could be.
std::optional<std::string> NotPlanText(std::string_view text)
{
    const std::string saveAs = ": save it from the spreadsheet as CSV (UTF-8) and give that file";
    if (text.starts_with("PK\x03\x04"))
        return "the plan is a zip file (an .xlsx or .ods workbook), not CSV" + saveAs;
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return "the plan is UTF-16 text, not UTF-8" + saveAs;
    if (text.find('\0') != std::string_view::npos)
        return "the plan holds NUL bytes (UTF-16 text or a binary file), not CSV" + saveAs;
    return std::nullopt;
}

bool OnlyDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One cell into the line's settings; the fault when the cell cannot be read.
std::optional<std::string> ReadCell(const ColumnName& column, const std::string& cell, PlanLine& line)
{
    switch (column.column) {
    case Column::Ignored: return std::nullopt;
    case Column::Mac:
        line.mac = cell;
        if (!CanonicalMac(cell))
            return "MAC " + cell + " is not six pairs of hexadecimal digits joined by ':' or '-'";
        return std::nullopt;
    case Column::Mode: {
        const std::string mode = HeadingKey(cell);
        if (mode == "static")
            line.given.addressMode = 1;
        else if (mode == "dhcp")
            line.given.addressMode = 0;
        else
            return "mode is static or dhcp, not " + cell;
        return std::nullopt;
    }
    case Column::Https:
        line.given.httpsEnabled = ParseSwitchText(cell);
        if (!line.given.httpsEnabled)
            return "https is on or off (true or false, 1 or 0), not " + cell;
        return std::nullopt;
    case Column::Field: break;
    }
    const auto k = static_cast<std::size_t>(column.field);
    if (k < ADDRESS_FIELD_COUNT) {
        line.given.addressTexts[k] = cell;
    } else {
        if (!OnlyDigits(cell))
            return std::string(column.name) + " is a number, not " + cell;
        line.given.portTexts[k - ADDRESS_FIELD_COUNT] = cell;
    }
    return std::nullopt;
}

}   // namespace

bool ParsePlan(std::string_view text, std::vector<PlanLine>& lines, std::vector<std::string>& errors)
{
    lines.clear();
    errors.clear();
    if (const std::optional<std::string> fault = NotPlanText(text)) {
        errors.push_back(*fault);
        return false;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);   // the byte order mark some spreadsheets write

    std::vector<const ColumnName*> header;
    std::unordered_map<std::string, int> lineOfMac;   // MacKey -> its line
    char delimiter = ',';
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view trimmed = TrimCsvBlanks(raw);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Split untrimmed: with tabs between the cells, a leading tab is an empty first cell.
        const std::string_view unended = raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw;
        if (header.empty())
            delimiter = DelimiterOf(unended);
        const std::optional<std::vector<std::string>> cells = CsvCells(unended, delimiter);
        if (!cells) {
            errors.push_back(where + "a quote is not closed");
            continue;
        }

        if (header.empty()) {
            // Headings in any case; columns the plan has no use for (a scan's product or
            // version, the export's No) are read past.
            for (const std::string& name : *cells) {
                const std::string key = HeadingKey(name);
                const auto* found = std::find_if(std::begin(kColumns), std::end(kColumns),
                                                 [&](const ColumnName& c) { return c.name == key; });
                if (found == std::end(kColumns)) {
                    header.push_back(&kIgnored);
                    continue;
                }
                if (std::any_of(header.begin(), header.end(),
                                [&](const ColumnName* c) { return SameSetting(*c, *found); })) {
                    errors.push_back(where + "column " + name + " twice");
                    return false;
                }
                header.push_back(found);
            }
            if (std::none_of(header.begin(), header.end(),
                             [](const ColumnName* c) { return c->column == Column::Mac; })) {
                errors.push_back(where + "the header names no mac column");
                return false;
            }
            continue;
        }

        // A spreadsheet ends its sheet with rows of empty cells.
        if (std::all_of(cells->begin(), cells->end(), [](const std::string& cell) { return cell.empty(); }))
            continue;
        if (cells->size() > header.size()) {
            errors.push_back(where + "more cells than the header has columns");
            continue;
        }
        PlanLine line;
        line.lineNumber = number;
        for (std::size_t c = 0; c < cells->size(); ++c) {
            if ((*cells)[c].empty())
                continue;   // keeps the device's value
            if (const std::optional<std::string> fault = ReadCell(*header[c], (*cells)[c], line))
                errors.push_back(where + *fault);
        }
        if (line.mac.empty()) {
            errors.push_back(where + "no MAC");
            continue;
        }
        const auto [earlier, added] = lineOfMac.try_emplace(MacKey(line.mac), number);
        if (!added) {
            errors.push_back(where + "MAC " + line.mac + " also on line " + std::to_string(earlier->second));
            continue;
        }
        lines.push_back(std::move(line));
    }
    if (header.empty())
        errors.push_back("the plan has no header line");
    else if (lines.empty() && errors.empty())
        errors.push_back("the plan names no device");
    return errors.empty();
}
