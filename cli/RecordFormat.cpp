#include "RecordFormat.h"

#include "DeviceTexts.h"
#include "FieldText.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

SheetCell Text(std::string text) { return {std::move(text), SheetCell::Kind::Text}; }
SheetCell Text(std::u16string_view text) { return {utf8::FromUtf16(text), SheetCell::Kind::Text}; }
SheetCell Number(long long value) { return {std::to_string(value), SheetCell::Kind::Number}; }
SheetCell Switch(bool on) { return {on ? "true" : "false", SheetCell::Kind::Switch}; }

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Display width of UTF-8 text, counting characters: continuation bytes take no room.
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void WriteTable(std::ostream& out, const Sheet& sheet)
{
    std::vector<std::size_t> widths;
    for (const std::string& column : sheet.columns)
        widths.push_back(Width(column));
    for (const auto& row : sheet.rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c].text));
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += cells[c];
            if (c + 1 < cells.size())
                text += std::string(widths[c] - Width(cells[c]) + 2, ' ');
        }
        out << text << '\n';
    };
    std::vector<std::string> headings;
    for (const std::string& column : sheet.columns)
        headings.push_back(Upper(column));
    line(headings);
    for (const auto& row : sheet.rows) {
        std::vector<std::string> cells;
        for (const SheetCell& cell : row)
            cells.push_back(cell.text);
        line(cells);
    }
}

void WriteJson(std::ostream& out, const Sheet& sheet)
{
    out << '[';
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        out << (r == 0 ? "\n  {" : ",\n  {");
        const auto& row = sheet.rows[r];
        for (std::size_t c = 0; c < row.size() && c < sheet.columns.size(); ++c) {
            out << (c == 0 ? "" : ", ") << JsonString(sheet.columns[c]) << ": ";
            out << (row[c].kind == SheetCell::Kind::Text ? JsonString(row[c].text) : row[c].text);
        }
        out << '}';
    }
    out << (sheet.rows.empty() ? "]\n" : "\n]\n");
}

void WriteCsv(std::ostream& out, const Sheet& sheet)
{
    const auto line = [&](const auto& cells, auto textOf) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            out << (c == 0 ? "" : ",") << CsvCell(textOf(cells[c]));
        out << "\r\n";
    };
    line(sheet.columns, [](const std::string& s) -> const std::string& { return s; });
    for (const auto& row : sheet.rows)
        line(row, [](const SheetCell& cell) -> const std::string& { return cell.text; });
}

}  // namespace

void WriteSheet(std::ostream& out, const Sheet& sheet, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Table: WriteTable(out, sheet); break;
    case OutputFormat::Json: WriteJson(out, sheet); break;
    case OutputFormat::Csv: WriteCsv(out, sheet); break;
    }
}

std::string FieldUtf8(const char* field, std::size_t width)
{
    return utf8::FromUtf16(FieldText(field, width));
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string CsvCell(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

Sheet DeviceSheet(const std::vector<DeviceRecord>& devices)
{
    Sheet sheet;
    sheet.columns = {"mac",  "address", "mode",       "netmask",      "gateway", "dns1",       "dns2",
                     "master", "https", "http_port", "https_port", "product_kind", "product", "model",
                     "model_name", "type", "version", "licensed"};
    for (const DeviceRecord& d : devices) {
        sheet.rows.push_back({
            Text(FieldUtf8(d.mac)),
            Text(FieldUtf8(d.ipAddress)),
            Text(d.addressMode == 1 ? "static" : d.addressMode == 0 ? "dhcp" : std::to_string(d.addressMode)),
            Text(FieldUtf8(d.netmask)),
            Text(FieldUtf8(d.gateway)),
            Text(FieldUtf8(d.dns1)),
            Text(FieldUtf8(d.dns2)),
            Text(FieldUtf8(d.masterAddress)),
            Switch(d.httpsEnabled != 0),
            Number(d.httpPort),
            Number(d.httpsPort),
            Number(d.productKind),
            Text(ProductText(d.productKind)),
            Number(d.model),
            Text(ModelText(d.model)),
            Number(d.typeNumber),
            Text(FieldUtf8(d.version)),
            Switch(d.licensed == 1),
        });
    }
    return sheet;
}

Sheet InterfaceSheet(const InterfaceList& interfaces)
{
    Sheet sheet;
    sheet.columns = {"name", "label", "address", "netmask", "gateway", "mac"};
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        const InterfaceRecord& r = *interfaces.at(i);
        std::u16string_view label(r.label);
        while (!label.empty() && label.back() == u' ')
            label.remove_suffix(1);   // the box's entries end in a blank
        sheet.rows.push_back({Text(std::u16string_view(r.adapterName)), Text(label), Text(std::u16string_view(r.ipText)),
                              Text(std::u16string_view(r.maskText)), Text(std::u16string_view(r.gatewayText)),
                              Text(std::u16string_view(r.macText))});
    }
    return sheet;
}

const char* OutcomeStatusText(OutcomeStatus status)
{
    switch (status) {
    case OutcomeStatus::Ok: return "ok";
    case OutcomeStatus::Failed: return "failed";
    case OutcomeStatus::NoReply: return "no_reply";
    case OutcomeStatus::NotFound: return "not_found";
    case OutcomeStatus::Refused: return "refused";
    case OutcomeStatus::NotSent: return "not_sent";
    }
    return "failed";
}

Sheet OutcomeSheet(const std::vector<ChangeOutcome>& outcomes)
{
    Sheet sheet;
    sheet.columns = {"mac", "address", "result", "succeeded", "status"};
    for (const ChangeOutcome& o : outcomes) {
        const OutcomeStatus status = o.status          ? *o.status
                                   : o.succeeded           ? OutcomeStatus::Ok
                                   : o.result == NO_REPLY_TEXT ? OutcomeStatus::NoReply
                                                               : OutcomeStatus::Failed;
        sheet.rows.push_back({Text(o.mac), Text(o.address), Text(std::u16string_view(o.result)), Switch(o.succeeded),
                              Text(OutcomeStatusText(status))});
    }
    return sheet;
}
