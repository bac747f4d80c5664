/*
 * Writes the table's headings and cells as CSV, with six settings from each record appended.
 * DeviceCsv gathers a line at a time in one vector and AppendLine passes it to CsvWriter, every
 * field as text, ports included.
 */
#include "DeviceCsv.h"

#include "CsvWriter.h"
#include "DeviceRecord.h"
#include "FieldText.h"
#include "NeutralText.h"

namespace {

// Strips plain spaces at both ends and no other whitespace. DeviceModel stores the first row's No
// as a space and 1, which comes out as 1; a cell of spaces comes out empty.
std::u16string Trimmed(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return std::u16string(text);
}

void AppendLine(CsvWriter& out, const std::vector<std::u16string>& fields)
{
    for (const std::u16string& field : fields)
        out.Text(field);
    out.EndLine();
}

}   // namespace

std::string DeviceCsv(const RowCells& headings, const std::vector<CsvRow>& rows)
{
    CsvWriter out;
    std::vector<std::u16string> fields;
    for (const std::u16string& heading : headings)
        fields.push_back(Trimmed(heading));
    // These names are tied to the values pushed for each row below by order alone, so both must
    // change together.
    for (const char16_t* extra : {u"Mode", u"Netmask", u"Gateway", u"HTTP port", u"HTTPS", u"HTTPS port"})
        fields.emplace_back(extra);
    AppendLine(out, fields);

    for (const CsvRow& row : rows) {
        // The vector is reused, so without this each line would repeat the ones before it.
        fields.clear();
        // Both pointers of a CsvRow are followed unchecked, so they must be set and stay valid
        // throughout the call.
        for (const std::u16string& cell : *row.cells)
            fields.push_back(Trimmed(cell));
        const DeviceRecord& r = *row.record;
        fields.emplace_back(r.addressMode == 1 ? u"static" : u"dhcp");   // and the mode
        // Shown as the table's cells are, though the table has no column for them.
        fields.push_back(WindowText(FieldText(r.netmask)));
        fields.push_back(WindowText(FieldText(r.gateway)));
        fields.push_back(DecimalText(r.httpPort));
        fields.emplace_back(r.httpsEnabled ? u"on" : u"off");   // as every file of ours writes the switch
        fields.push_back(DecimalText(r.httpsPort));
        AppendLine(out, fields);
    }
    return out.Out();
}
