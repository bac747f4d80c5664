#pragma once
// The record of every change request this user sent, for the site owner: one CSV line per
// outcome (time, interface, MAC, address before, the settings sent without the login,
// the result), appended to a file of the user's alone that is rotated past a few MiB.

#include "ChangePlan.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint64_t CHANGE_LOG_ROTATE_BYTES = 4 * 1024 * 1024;

struct ChangeLogEntry {
    std::chrono::system_clock::time_point time;
    std::u16string interfaceAddress;   // the PC's address the request left from
    ChangeRequest request;             // the device as it was, and what was sent
    std::u16string result;
};

// The file's heading line, and one entry's line; both end in CR LF.
std::string ChangeLogHeading();
std::string ChangeLogLine(const ChangeLogEntry& entry);

// Appends `entry` to `file` (UTF-8 name; its folder is made); a new file starts with the
// byte-order mark (CsvWriter.h) and the heading. False when it cannot: a change goes on
// without its record.
bool AppendChangeLog(const std::string& file, const ChangeLogEntry& entry);

// What stands at `file` instead of a regular file ("a FIFO", "a folder", "a link"...),
// looked at without opening it; empty when it is a regular file or nothing is there. So
// that a refused record can say why.
std::string NotAChangeLog(const std::string& file);
