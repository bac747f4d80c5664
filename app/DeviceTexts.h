#pragma once
// The texts of the device table's number columns, and of its 8-bit text columns.

#include <QString>

#include <cstddef>
#include <cstdint>

QString ProductText(uint8_t productKind);    // column 2
QString ModelText(uint8_t model);            // column 3
QString TypeText(uint16_t typeNumber);       // column 4
QString LicensedText(uint8_t licensed);      // column 5

// A NUL-terminated 8-bit field of a record, as the user interface shows it.
QString RecordText(const char* field, std::size_t width);
template <std::size_t N>
QString RecordText(const char (&field)[N]) { return RecordText(field, N); }
