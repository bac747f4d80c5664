#pragma once
// Output of the console program: one sheet of named columns, written as an aligned
// table, one JSON array of objects, or CSV with a header line (CsvWriter.h). Texts are
// UTF-8; what a device sent is made harmless in each form (NeutralText.h).

#include "AddressFlags.h"
#include "CliOptions.h"
#include "DeviceRecord.h"
#include "InterfaceList.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct SheetCell {
    // A Switch is "true" or "false"; the HTTPS switch is "on" or "off" as every file of
    // ours writes it (a JSON boolean in JSON).
    enum class Kind { Text, Number, Switch, OnOff };
    std::string text;
    Kind kind = Kind::Text;
};

struct Sheet {
    std::vector<std::string> columns;   // JSON keys and CSV headings; upper case in a table
    std::vector<std::vector<SheetCell>> rows;
};

void WriteSheet(std::ostream& out, const Sheet& sheet, OutputFormat format);

// Every field of the devices' announcements; the number codes also as the window's texts;
// and last, `flags`, the marks the window shows at each address (DeviceMarks.h), measured
// against `subnet`, the interface's.
Sheet DeviceSheet(const std::vector<DeviceRecord>& devices, const std::optional<Subnet>& subnet);

// The usable interfaces, in the order and with the label of the window's box, and each
// one's system name apart.
Sheet InterfaceSheet(const InterfaceList& interfaces);

// What became of one device's change, for scripts: "ok", "failed" (the device refused
// it), "no_reply", "not_found" (it did not answer the scan), "refused" (its line failed
// a check) or "not_sent".
enum class OutcomeStatus { Ok, Failed, NoReply, NotFound, Refused, NotSent };
const char* OutcomeStatusText(OutcomeStatus status);

// One change's device: its MAC, the address its request carried, and the result text.
struct ChangeOutcome {
    std::string mac;
    std::string address;
    std::u16string result;
    bool succeeded = false;
    // Unset: taken from `succeeded` and `result` (ok, no_reply or failed).
    std::optional<OutcomeStatus> status;
};
Sheet OutcomeSheet(const std::vector<ChangeOutcome>& outcomes);

// A record's 8-bit field as UTF-8.
std::string FieldUtf8(const char* field, std::size_t width);
template <std::size_t N>
std::string FieldUtf8(const char (&field)[N])
{
    return FieldUtf8(field, N);
}

// A JSON string literal, quotes included: control characters and the characters that
// hide or reorder text (NeutralText.h) as \u escapes.
std::string JsonString(std::string_view text);
