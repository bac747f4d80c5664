#pragma once
// Rows an owner keeps, as the window's rules keep the device table, for the tests of a
// list bound to them: the list reads them and is told what changed.

#include "WindowLayer.h"

#include <string>
#include <vector>

class OwnerRows : public CListRows {
public:
    struct Row {
        std::u16string number, name;   // columns 0 and 1; the others are empty
        bool checked = false;
        std::u16string tip;   // of column 2
    };
    std::vector<Row> rows;

    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::u16string_view RowText(int row, int column) const override
    {
        const Row& r = rows.at(static_cast<std::size_t>(row));
        return column == 0 ? std::u16string_view(r.number) : column == 1 ? std::u16string_view(r.name) : u"";
    }
    bool RowChecked(int row) const override { return rows.at(static_cast<std::size_t>(row)).checked; }
    std::u16string_view RowTip(int row, int column) const override
    {
        return column == 2 ? std::u16string_view(rows.at(static_cast<std::size_t>(row)).tip) : u"";
    }
    intptr_t RowData(int row) const override { return 100 + row; }   // the row's number, plus 100
};
