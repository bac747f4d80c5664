/*
 * Lays the device table out as rows of text, joined with each device's last change, and writes
 * such a list as CSV. AsBuilt copies kColumns into the list, so AsBuiltCsv needs nothing but the
 * list. Cells and columns are matched by position alone.
 */
#include "AsBuiltList.h"

#include "AddressFlags.h"
#include "CsvWriter.h"
#include "DeviceTexts.h"
#include "FieldText.h"
#include "LocalText.h"
#include "MacText.h"
#include "Utf8.h"

namespace {

// clang-format off
constexpr AsBuiltColumn kColumns[] = {
    {"mac", false},     {"product", false},   {"model", false},     {"type", false},
    {"version", false}, {"licensed", false},  {"mode", false},      {"address", false},
    {"netmask", false}, {"gateway", false},   {"dns1", false},      {"dns2", false},
    {"https", false},   {"http_port", true},  {"https_port", true}, {"master", false},
    {"result", false},  {"result_time", false}, {"marks", false},
};
// clang-format on

}   // namespace

AsBuiltList AsBuilt(const DeviceModel& table, const LastChanges& changes)
{
    AsBuiltList list;
    list.columns.assign(std::begin(kColumns), std::end(kColumns));
    list.rows.reserve(static_cast<std::size_t>(table.Count()));
    for (int device = 0; device < table.Count(); ++device) {
        // Rows are read by device number, so the window's sort and filter have no effect: a hidden
        // device is listed too.
        const DeviceRow& row = table.Row(device);
        const DeviceRecord& r = *row.record;
        // The map is keyed by MacKey, so the record's MAC has to take the same form before the
        // lookup, or a change could be missed.
        const auto change = changes.find(MacKey(localtext::ReadField(r.mac, sizeof r.mac)));
        // A device without a logged change gets empty result and time cells, which keeps the row
        // at full length.
        const LastChange last = change == changes.end() ? LastChange{} : change->second;
        // These 19 cells must stay in the order of kColumns. The compiler does not check it: a
        // cell added or moved here alone shifts the later values under the wrong names, and the
        // number flag then falls on the wrong cells.
        list.rows.push_back({
            FieldText(r.mac),
            std::u16string(ProductText(r.productKind)),
            std::u16string(ModelText(r.model)),
            TypeText(r.typeNumber),
            FieldText(r.version),
            std::u16string(LicensedText(r.licensed)),
            r.addressMode == 1   ? u"static"
            : r.addressMode == 0 ? u"dhcp"
                                 : u"",
            FieldText(r.ipAddress),
            FieldText(r.netmask),
            FieldText(r.gateway),
            FieldText(r.dns1),
            FieldText(r.dns2),
            r.httpsEnabled ? u"on" : u"off",   // as every file of ours writes the switch
            DecimalText(r.httpPort),
            DecimalText(r.httpsPort),
            FieldText(r.masterAddress),
            last.result,
            last.time,
            FlagLine(row.flag),
        });
    }
    return list;
}

// The column names go out first, so a list without rows still gives a heading line.
std::string AsBuiltCsv(const AsBuiltList& list)
{
    CsvWriter out;
    for (const AsBuiltColumn& column : list.columns)
        out.Text(std::string_view(column.name));
    out.EndLine();
    for (const auto& row : list.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The index is tested first because a row may be longer than the columns; its extra
            // cells go out as text. With kColumns, just http_port and https_port take the Number
            // path, which is given UTF-8.
            if (c < list.columns.size() && list.columns[c].number)
                out.Number(utf8::FromUtf16(row[c]));
            else
                out.Text(row[c]);
        }
        out.EndLine();
    }
    return out.Out();
}
