#include "RecordFormat.h"

#include "CsvWriter.h"
#include "DeviceMarks.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "NeutralText.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

SheetCell Text(std::string text) { return {std::move(text), SheetCell::Kind::Text}; }
SheetCell Text(std::u16string_view text) { return {utf8::FromUtf16(text), SheetCell::Kind::Text}; }
SheetCell Number(long long value) { return {std::to_string(value), SheetCell::Kind::Number}; }
SheetCell Switch(bool on) { return {on ? "true" : "false", SheetCell::Kind::Switch}; }
SheetCell OnOff(bool on) { return {std::string(SwitchText(on)), SheetCell::Kind::OnOff}; }

// Changes ASCII letters only, so the character count stays the same and widths measured from the
// original column names also fit the headings.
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
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A device's ESC or BEL never reaches the terminal: every cell, headings too, is shown
// through TerminalText, and the columns are aligned on what is shown.
void WriteTable(std::ostream& out, const Sheet& sheet)
{
    std::vector<std::string> headings;
    for (const std::string& column : sheet.columns)
        headings.push_back(TerminalText(Upper(column)));
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : sheet.rows) {
        rows.emplace_back();
        for (const SheetCell& cell : row)
            rows.back().push_back(TerminalText(cell.text));
    }
    std::vector<std::size_t> widths;
    for (const std::string& heading : headings)
        widths.push_back(Width(heading));
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += cells[c];
            if (c + 1 < cells.size() && c < widths.size())
                text += std::string(widths[c] - Width(cells[c]) + 2, ' ');
        }
        out << text << '\n';
    };
    line(headings);
    for (const auto& row : rows)
        line(row);
}

void WriteJson(std::ostream& out, const Sheet& sheet)
{
    out << '[';
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        out << (r == 0 ? "\n  {" : ",\n  {");
        const auto& row = sheet.rows[r];
        for (std::size_t c = 0; c < row.size() && c < sheet.columns.size(); ++c) {
            out << (c == 0 ? "" : ", ") << JsonString(sheet.columns[c]) << ": ";
            const SheetCell& cell = row[c];
            if (cell.kind == SheetCell::Kind::Text)
                out << JsonString(cell.text);
            else if (cell.kind == SheetCell::Kind::OnOff)
                out << (cell.text == SwitchText(true) ? "true" : "false");
            else
                out << cell.text;
        }
        out << '}';
    }
    out << (sheet.rows.empty() ? "]\n" : "\n]\n");
}

void WriteCsv(std::ostream& out, const Sheet& sheet)
{
    CsvWriter csv;
    for (const std::string& column : sheet.columns)
        csv.Text(column);
    csv.EndLine();
    for (const auto& row : sheet.rows) {
        for (const SheetCell& cell : row) {
            if (cell.kind == SheetCell::Kind::Number)
                csv.Number(cell.text);
            else
                csv.Text(cell.text);
        }
        csv.EndLine();
    }
    out << csv.Out();
}

}   // namespace

void WriteSheet(std::ostream& out, const Sheet& sheet, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Table: WriteTable(out, sheet); break;
    case OutputFormat::Json: WriteJson(out, sheet); break;
    case OutputFormat::Csv: WriteCsv(out, sheet); break;
    }
}

std::string FieldUtf8(const char* field, std::size_t width) { return utf8::FromUtf16(FieldText(field, width)); }

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    const auto escape = [&](char32_t unit) {
        char escaped[16];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit & 0xFFFF));
        out += escaped;
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        char32_t c = 0;
        if (!NextCodePoint(text, at, c)) {
            out += "\xEF\xBF\xBD";   // JSON is UTF-8: a stray byte becomes U+FFFD
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Controls and the characters that hide or reorder text, so that a reader
            // of the raw file sees them too.
            if (!IsActingCharacter(c)) {
                out.append(text, start, at - start);
            } else if (c < 0x10000) {
                escape(c);
            } else {
                escape(0xD800 + ((c - 0x10000) >> 10));
                escape(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
        }
    }
    return out + "\"";
}

Sheet DeviceSheet(const std::vector<DeviceRecord>& devices, const std::optional<Subnet>& subnet)
{
    Sheet sheet;
    sheet.columns = {"mac",        "address", "mode",      "netmask",    "gateway",      "dns1",    "dns2",
                     "master",     "https",   "http_port", "https_port", "product_kind", "product", "model",
                     "model_name", "type",    "version",   "licensed",   "flags"};
    const std::vector<std::u16string> marks = DeviceMarks(devices, subnet);
    for (std::size_t k = 0; k < devices.size(); ++k) {
        const DeviceRecord& d = devices[k];
        sheet.rows.push_back({
            Text(FieldUtf8(d.mac)),
            Text(FieldUtf8(d.ipAddress)),
            Text(d.addressMode == 1   ? "static"
                 : d.addressMode == 0 ? "dhcp"
                                      : std::to_string(d.addressMode)),
            Text(FieldUtf8(d.netmask)),
            Text(FieldUtf8(d.gateway)),
            Text(FieldUtf8(d.dns1)),
            Text(FieldUtf8(d.dns2)),
            Text(FieldUtf8(d.masterAddress)),
            OnOff(d.httpsEnabled != 0),
            Number(d.httpPort),
            Number(d.httpsPort),
            Number(d.productKind),
            Text(ProductText(d.productKind)),
            Number(d.model),
            Text(ModelText(d.model)),
            Number(d.typeNumber),
            Text(FieldUtf8(d.version)),
            Switch(d.licensed == 1),
            Text(std::u16string_view(marks[k])),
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
        sheet.rows.push_back({Text(std::u16string_view(r.adapterName)), Text(label),
                              Text(std::u16string_view(r.ipText)), Text(std::u16string_view(r.maskText)),
                              Text(std::u16string_view(r.gatewayText)), Text(std::u16string_view(r.macText))});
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
        const OutcomeStatus status = o.status                  ? *o.status
                                   : o.succeeded               ? OutcomeStatus::Ok
                                   : o.result == NoReplyText() ? OutcomeStatus::NoReply
                                                               : OutcomeStatus::Failed;
        sheet.rows.push_back({Text(o.mac), Text(o.address), Text(std::u16string_view(o.result)), Switch(o.succeeded),
                              Text(OutcomeStatusText(status))});
    }
    return sheet;
}
