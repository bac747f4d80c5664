/*
 * Builds the whole CSV text in memory and leaves writing it to the caller. The header and the
 * device rows go through the same line builder, which quotes fields where needed. Table cells come
 * first, then six values read from the device's record.
 */
#include "DeviceCsv.h"

#include "DeviceRecord.h"
#include "FieldText.h"
#include "Utf8.h"

namespace {

std::u16string Trimmed(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return std::u16string(text);
}

void AppendLine(std::string& out, const std::vector<std::u16string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string CsvField(std::u16string_view text)
{
    const std::string utf8 = utf8::FromUtf16(text);
    // Searching the UTF-8 bytes is sound because bytes of multi-byte characters are never in the
    // ASCII range. The text a"b becomes "a""b".
    const bool quote = utf8.find_first_of(",\"\r\n") != std::string::npos
                    || (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quote)
        return utf8;
    std::string field = "\"";
    for (char c : utf8) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

std::string DeviceCsv(const RowCells& headings, const std::vector<CsvRow>& rows)
{
    std::string out;
    std::vector<std::u16string> fields;
    for (const std::u16string& heading : headings)
        fields.push_back(Trimmed(heading));
    // These headings must stay in the order in which the row loop appends the record's values, or
    // columns and headings no longer match.
    for (const char16_t* extra : {u"Mode", u"Netmask", u"Gateway", u"HTTP port", u"HTTPS", u"HTTPS port"})
        fields.emplace_back(extra);
    AppendLine(out, fields);

    for (const CsvRow& row : rows) {
        fields.clear();
        // Both pointers of a row are dereferenced unchecked, so they must be set and outlive this
        // call.
        for (const std::u16string& cell : *row.cells)
            fields.push_back(Trimmed(cell));
        const DeviceRecord& r = *row.record;
        fields.emplace_back(r.addressMode == 1 ? u"Static" : u"DHCP");
        fields.push_back(FieldText(r.netmask));
        fields.push_back(FieldText(r.gateway));
        fields.push_back(DecimalText(r.httpPort));
        fields.emplace_back(r.httpsEnabled ? u"On" : u"Off");
        fields.push_back(DecimalText(r.httpsPort));
        AppendLine(out, fields);
    }
    return out;
}
