#pragma once
// The as-built list, for the site owner: one row per device as it last announced itself
// (its product, model, type, version, licence and every network setting), with its last
// change's result and time and the marks at its address. The columns carry the names a
// plan reads (ApplyPlan.h), so that the list, edited or not, is a plan again.

#include "DeviceModel.h"

#include <string>
#include <unordered_map>
#include <vector>

// A device's last change request, as the change log has it.
struct LastChange {
    std::u16string time;   // as the log writes it: UTC, ISO 8601
    std::u16string result;
};
using LastChanges = std::unordered_map<std::string, LastChange>;   // by MacKey

struct AsBuiltColumn {
    const char* name;
    bool number;   // the program's own digits (ports): a number in a sheet
};

struct AsBuiltList {
    std::vector<AsBuiltColumn> columns;
    std::vector<std::vector<std::u16string>> rows;   // in the columns' order
};

// Every row of `table` in the order the devices were found in. A device's texts are as it
// sent them: each output makes them harmless its own way (CsvWriter, WriteSheet). The
// marks: one reason after another, "; " between; a mode other than static or DHCP is
// left empty, so that the list read as a plan keeps it.
AsBuiltList AsBuilt(const DeviceModel& table, const LastChanges& changes);

// The list as CSV (CsvWriter.h), without a byte-order mark.
std::string AsBuiltCsv(const AsBuiltList& list);
