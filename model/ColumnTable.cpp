/*
 * Answers what each table column is called, how it sorts and what its cell says, all from
 * kColumns. DeviceMarks hands FillRecordCells to DeviceModel, which runs it whenever it stores a
 * record, then takes sort keys, filter matches and the address from the cells.
 */
#include "ColumnTable.h"

#include "DeviceTexts.h"
#include "FieldText.h"
#include "NeutralText.h"
#include "StringIds.h"
#include "Strings.h"

namespace {

// The MAC, address and version are characters the device sent, hence WindowText; the other cells
// are worded from the record's values.
std::u16string Mac(const DeviceRecord& r) { return WindowText(FieldText(r.mac)); }
std::u16string Product(const DeviceRecord& r) { return std::u16string(ProductText(r.productKind)); }
std::u16string Model(const DeviceRecord& r) { return std::u16string(ModelText(r.model)); }
std::u16string Type(const DeviceRecord& r) { return TypeText(r.typeNumber); }
std::u16string Licensed(const DeviceRecord& r) { return std::u16string(LicensedText(r.licensed)); }
// DeviceModel reads the address back out of this cell with AddressNumber, so anything added to the
// text here would cost the row its marks.
std::u16string Address(const DeviceRecord& r) { return WindowText(FieldText(r.ipAddress)); }
std::u16string Version(const DeviceRecord& r) { return WindowText(FieldText(r.version)); }

// In the order of TableColumn.
// clang-format off
constexpr ColumnSpec kColumns[COLUMN_COUNT] = {
    {IDS_COL_NO, 60, SortKind::Discovery, nullptr},
    {IDS_COL_MAC, 140, SortKind::Natural, Mac},
    {IDS_COL_PRODUCT, 80, SortKind::Natural, Product},
    {IDS_COL_MODEL, 120, SortKind::Natural, Model},
    {IDS_COL_TYPE, 80, SortKind::Number, Type},
    {IDS_COL_LICENSED, 80, SortKind::Natural, Licensed},
    {IDS_COL_ADDRESS, 120, SortKind::Address, Address},
    {IDS_COL_VERSION, 80, SortKind::Natural, Version},
    {IDS_COL_RESULT, 100, SortKind::Natural, nullptr},
};
// clang-format on

}   // namespace

// The index is not checked: it must be from 0 to COLUMN_COUNT - 1, which DeviceModel::SortsByCell
// tests before calling.
const ColumnSpec& ColumnOf(int column) { return kColumns[column]; }

RowCells ColumnHeadings()
{
    RowCells headings;
    for (int column = 0; column < COLUMN_COUNT; ++column)
        headings[static_cast<std::size_t>(column)] = LoadString(kColumns[column].heading);
    return headings;
}

void FillRecordCells(const DeviceRecord& record, RowCells& cells)
{
    // Columns without a cell function are skipped, since DeviceModel writes No when it adds a row
    // and Result in SetResult; a repeated announcement must not wipe them.
    for (int column = 0; column < COLUMN_COUNT; ++column)
        if (kColumns[column].cell)
            cells[static_cast<std::size_t>(column)] = kColumns[column].cell(record);
}
