// The fake window's combo boxes and report lists with their headers.

#include "FakeWindowLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

// --- Combo box -------------------------------------------------------------------------

void FakeWindow::ComboResetContent(int id)
{
    // Rows, selection and text stay in the combo's own item, and an id that is not a combo leaves
    // everything as it is. The selection has to go with the entries, or curSel would point at an
    // entry that no longer exists.
    if (Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboResetContent")) {
        combo->entries.clear();
        combo->curSel = -1;
    }
}

// Appends at the end, so the indexes of earlier entries and the current selection stay valid. The
// result is the new entry's index: the third string added gives 2. Without such a combo it is -1.
int FakeWindow::ComboAddString(int id, std::u16string_view text)
{
    Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboAddString");
    if (!combo)
        return -1;
    combo->entries.emplace_back(text);
    return static_cast<int>(combo->entries.size()) - 1;
}

int FakeWindow::ComboGetCount(int id) const
{
    const Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboGetCount");
    return combo ? static_cast<int>(combo->entries.size()) : 0;
}

// Raises no CBN_SELCHANGE, unlike SelectCombo, which plays the user's pick. With three entries,
// index 2 is kept while 3 and -1 both leave curSel at -1.
void FakeWindow::ComboSetCurSel(int id, int index)
{
    // An index outside the entries clears the selection, as the platform's box does.
    if (Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboSetCurSel"))
        combo->curSel = index >= 0 && index < static_cast<int>(combo->entries.size()) ? index : -1;
}

int FakeWindow::ComboGetCurSel(int id) const
{
    const Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboGetCurSel");
    return combo ? combo->curSel : -1;
}

// An index outside the entries gives an empty string and no test failure, so the -1 that
// ComboGetCurSel returns for no selection can be passed straight in.
std::u16string FakeWindow::ComboText(int id, int index) const
{
    const Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboText");
    if (!combo || index < 0 || index >= static_cast<int>(combo->entries.size()))
        return {};
    return combo->entries[static_cast<std::size_t>(index)];
}

// --- Report list -----------------------------------------------------------------------

void FakeWindow::ListSetExtendedStyle(int id, unsigned style)
{
    // Replaces the whole style instead of merging bits, so a caller has to pass every flag it
    // wants to keep.
    if (Item* list = FindKind(id, ControlKind::ListView, "ListSetExtendedStyle"))
        list->listStyle = style;
}

unsigned FakeWindow::ListExtendedStyle(int listId) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "ListExtendedStyle");
    return list ? list->listStyle : 0;
}

// Returns the position the column really got, which can be lower than the one asked for, or -1
// when nothing was inserted.
int FakeWindow::ListInsertColumn(int id, int column, std::u16string_view heading, int width)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListInsertColumn");
    if (!list || column < 0) {
        EXPECT_GE(column, 0) << "ListInsertColumn";
        return -1;
    }
    // A position past the end appends: with two columns, 5 becomes 2. The cast to an unsigned type
    // relies on the negative check above.
    const std::size_t at = std::min(static_cast<std::size_t>(column), list->columns.size());
    list->columns.insert(list->columns.begin() + static_cast<std::ptrdiff_t>(at), {std::u16string(heading), width});
    // Every row holds one text per column, and ListSetItemText checks its column against that
    // count. Existing rows therefore get an empty cell at the same place, which also keeps their
    // later texts under the right headings.
    for (Row& row : list->rows)
        row.texts.insert(row.texts.begin() + static_cast<std::ptrdiff_t>(at), std::u16string());
    return static_cast<int>(at);
}

int FakeWindow::ListGetColumnCount(int id) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetColumnCount");
    return list ? static_cast<int>(list->columns.size()) : 0;
}

// Stores a plain width as given and works out LVSCW_AUTOSIZE_USEHEADER from the list's present
// size. A column that does not exist fails the test and leaves no record.
void FakeWindow::ListSetColumnWidth(int id, int column, int width)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListSetColumnWidth");
    if (!list)
        return;
    if (column < 0 || column >= static_cast<int>(list->columns.size())) {
        ADD_FAILURE() << "ListSetColumnWidth: list " << id << " has no column " << column;
        return;
    }
    // Recorded before the width is resolved, so a test can tell a request for
    // LVSCW_AUTOSIZE_USEHEADER from a fixed number of pixels.
    columnWidthSets.push_back({id, column, width});
    if (width == LVSCW_AUTOSIZE_USEHEADER) {
        // The rest of the list's width as it is now, so a test sees which size it was taken from.
        const int others = std::accumulate(list->columns.begin(), list->columns.end(), 0,
                                           [](int sum, const Column& c) { return sum + c.width; })
                         - list->columns[static_cast<std::size_t>(column)].width;
        // In a list 300 wide with columns of 100, 80 and 50, resizing the last one gives 300 - 180
        // = 120. If the others already fill the list, the width stops at 0 and does not go
        // negative.
        width = std::max(0, list->rect.Width() - others);
    }
    list->columns[static_cast<std::size_t>(column)].width = width;
}

int FakeWindow::ListGetColumnWidth(int id, int column) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetColumnWidth");
    if (!list || column < 0 || column >= static_cast<int>(list->columns.size()))
        return 0;
    return list->columns[static_cast<std::size_t>(column)].width;
}

std::u16string FakeWindow::ColumnHeading(int listId, int column) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "ColumnHeading");
    if (!list || column < 0 || column >= static_cast<int>(list->columns.size()))
        return {};
    return list->columns[static_cast<std::size_t>(column)].heading;
}

int FakeWindow::ListGetCountPerPage(int id) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetCountPerPage");
    return list ? std::max(0, list->rect.Height() / listRowHeight - 1) : 0;
}

void FakeWindow::ListBeginUpdate(int id, int rowsToCome)
{
    if (!FindKind(id, ControlKind::ListView, "ListBeginUpdate"))
        return;
    if (rowsToCome < 0)
        ADD_FAILURE() << "ListBeginUpdate: " << rowsToCome << " rows to come";
    if (listUpdatesOpen++ != 0)
        ADD_FAILURE() << "ListBeginUpdate: the one before has not ended";
}

void FakeWindow::ListEndUpdate(int id)
{
    if (!FindKind(id, ControlKind::ListView, "ListEndUpdate"))
        return;
    if (listUpdatesOpen-- != 1)
        ADD_FAILURE() << "ListEndUpdate without ListBeginUpdate";
    ++listUpdates;
}

int FakeWindow::RowCount(const Item& list) const
{
    return list.source ? list.toldRows : static_cast<int>(list.rows.size());
}

const CListRows* FakeWindow::Source(const Item& list, const char* call) const
{
    if (list.source && list.source->RowCount() != list.toldRows) {
        ADD_FAILURE() << call << ": the list was told of " << list.toldRows << " rows, its owner has "
                      << list.source->RowCount();
        return nullptr;
    }
    return list.source;
}

bool FakeWindow::OwnRowsOnly(const Item& list, const char* call) const
{
    if (list.source)
        ADD_FAILURE() << call << ": the list shows its owner's rows, and keeps none of its own";
    return !list.source;
}

int FakeWindow::ListGetItemCount(int id) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemCount");
    if (!list)
        return 0;
    Source(*list, "ListGetItemCount");
    return RowCount(*list);
}

void FakeWindow::ListSetRows(int id, const CListRows* rows)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListSetRows");
    if (!list)
        return;
    list->rows.clear();
    list->marks.clear();
    list->source = rows;
    list->toldRows = rows ? rows->RowCount() : 0;
}

void FakeWindow::ListRowsReset(int id)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListRowsReset");
    if (!list || !list->source) {
        ADD_FAILURE() << "ListRowsReset: list " << id << " is bound to no rows";
        return;
    }
    listRowsNotices.push_back({id, ListRowsNotice::Reset, -1, -1});
    list->toldRows = list->source->RowCount();
    list->marks.clear();
}

void FakeWindow::ListRowInserted(int id, int row)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListRowInserted");
    if (!list || !list->source) {
        ADD_FAILURE() << "ListRowInserted: list " << id << " is bound to no rows";
        return;
    }
    listRowsNotices.push_back({id, ListRowsNotice::Inserted, row, row});
    if (row < 0 || row > list->toldRows || list->source->RowCount() != list->toldRows + 1) {
        ADD_FAILURE() << "ListRowInserted: row " << row << " into " << list->toldRows << " rows, which are now "
                      << list->source->RowCount();
        list->toldRows = list->source->RowCount();
        return;
    }
    ++list->toldRows;
    std::map<int, unsigned> moved;
    for (const auto& [at, bits] : list->marks)
        moved[at < row ? at : at + 1] = bits;
    list->marks = std::move(moved);
}

void FakeWindow::ListRowsChanged(int id, int first, int last)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListRowsChanged");
    if (!list || !list->source) {
        ADD_FAILURE() << "ListRowsChanged: list " << id << " is bound to no rows";
        return;
    }
    listRowsNotices.push_back({id, ListRowsNotice::Changed, first, last});
    if (first < 0 || first > last || last >= list->toldRows)
        ADD_FAILURE() << "ListRowsChanged: rows " << first << ".." << last << " of " << list->toldRows;
    Source(*list, "ListRowsChanged");
}

int FakeWindow::ListInsertItem(int id, int index, std::u16string_view text, intptr_t data)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListInsertItem");
    if (!list || !OwnRowsOnly(*list, "ListInsertItem") || list->columns.empty())
        return -1;
    const int at = std::clamp(index, 0, static_cast<int>(list->rows.size()));
    Row row;
    row.texts.resize(list->columns.size());
    row.texts[0] = text;
    row.data = data;
    list->rows.insert(list->rows.begin() + at, std::move(row));
    // The new row's state image goes from none to the empty box.
    events_.OnListItemChanged(id, at, StateChecked(list->rows[static_cast<std::size_t>(at)].state));
    return at;
}

// Raises no event. A missing column fails the test, while ListGetItemText answers the same mistake
// with an empty string.
void FakeWindow::ListSetItemText(int id, int row, int column, std::u16string_view text)
{
    Row* target = FindRow(id, row, "ListSetItemText");
    if (!target)
        return;
    if (column < 0 || column >= static_cast<int>(target->texts.size())) {
        ADD_FAILURE() << "ListSetItemText: list " << id << " has no column " << column;
        return;
    }
    // Every accepted write is recorded, even one that repeats the text already there, so a test
    // can count needless updates.
    listTextWrites.push_back({id, row, column, std::u16string(text)});
    target->texts[static_cast<std::size_t>(column)] = text;
}

std::u16string FakeWindow::ListGetItemText(int id, int row, int column) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemText");
    if (!list || row < 0 || row >= RowCount(*list))
        return {};
    if (list->source) {
        const CListRows* rows = Source(*list, "ListGetItemText");
        return rows && column >= 0 && column < static_cast<int>(list->columns.size())
                 ? std::u16string(rows->RowText(row, column))
                 : std::u16string();
    }
    const auto& texts = list->rows[static_cast<std::size_t>(row)].texts;
    return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                                  : std::u16string();
}

intptr_t FakeWindow::ListGetItemData(int id, int row) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemData");
    if (!list || row < 0 || row >= RowCount(*list))
        return 0;
    if (list->source) {
        const CListRows* rows = Source(*list, "ListGetItemData");
        return rows ? rows->RowData(row) : 0;
    }
    return list->rows[static_cast<std::size_t>(row)].data;
}

unsigned FakeWindow::ListGetItemState(int id, int row, unsigned mask) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemState");
    if (!list || row < 0 || row >= RowCount(*list))
        return 0;
    if (list->source) {
        const CListRows* rows = Source(*list, "ListGetItemState");
        const auto marked = list->marks.find(row);
        const unsigned bits = marked == list->marks.end() ? 0 : marked->second;
        return ((rows && rows->RowChecked(row) ? STATE_CHECKED : STATE_UNCHECKED) | bits) & mask;
    }
    return list->rows[static_cast<std::size_t>(row)].state & mask;
}

void FakeWindow::ListSetItemState(int id, int row, unsigned state, unsigned mask)
{
    if (!HasRow(id, row, "ListSetItemState"))
        return;
    listStateWrites.push_back({id, row, state, mask});
    ChangeRowState(id, row, state, mask);
}

void FakeWindow::ChangeRowState(int id, int row, unsigned state, unsigned mask)
{
    Item& list = items_.at(id);
    if (list.source) {
        // The list keeps selection and focus; a check it asks its owner for.
        const unsigned kept = LVIS_SELECTED | LVIS_FOCUSED;
        const unsigned before = list.marks[row];
        const unsigned after = (before & ~mask) | (state & mask & kept);
        list.marks[row] = after;
        const bool checked = list.source->RowChecked(row);
        const bool asked = (mask & LVIS_STATEIMAGEMASK) ? StateChecked(state) : checked;
        if (asked != checked || after != before)
            events_.OnListItemChanged(id, row, asked);
        return;
    }
    Row& target = list.rows[static_cast<std::size_t>(row)];
    const unsigned next = (target.state & ~mask) | (state & mask);
    if (next == target.state)
        return;
    target.state = next;
    events_.OnListItemChanged(id, row, StateChecked(next));
}

void FakeWindow::ListSetItemTip(int id, int row, int column, std::u16string_view tip)
{
    Row* found = FindRow(id, row, "ListSetItemTip");   // a bound list's owner keeps its tips
    if (!found)
        return;
    if (tip.empty())
        found->tips.erase(column);
    else
        found->tips[column] = tip;
}

std::u16string FakeWindow::ListGetItemTip(int id, int row, int column) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemTip");
    if (!list || row < 0 || row >= RowCount(*list))
        return {};
    if (list->source) {
        const CListRows* rows = Source(*list, "ListGetItemTip");
        return rows ? std::u16string(rows->RowTip(row, column)) : std::u16string();
    }
    const auto& tips = list->rows[static_cast<std::size_t>(row)].tips;
    const auto found = tips.find(column);
    return found == tips.end() ? std::u16string() : found->second;
}

void FakeWindow::ListDeleteAllItems(int id)
{
    if (Item* list = FindKind(id, ControlKind::ListView, "ListDeleteAllItems");
        list && OwnRowsOnly(*list, "ListDeleteAllItems"))
        list->rows.clear();
}

void FakeWindow::HeaderSetImageList(int listId, int bitmapId)
{
    if (Item* list = FindKind(listId, ControlKind::ListView, "HeaderSetImageList"))
        list->headerBitmap = bitmapId;
}

int FakeWindow::HeaderImageList(int listId) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "HeaderImageList");
    return list ? list->headerBitmap : 0;
}

// The image is kept by column index, and setting it again replaces the earlier one. An index
// without a column fails the test.
void FakeWindow::HeaderSetItemImage(int listId, int item, int image)
{
    Item* list = FindKind(listId, ControlKind::ListView, "HeaderSetItemImage");
    if (!list)
        return;
    if (item < 0 || item >= static_cast<int>(list->columns.size())) {
        ADD_FAILURE() << "HeaderSetItemImage: the header of list " << listId << " has no item " << item;
        return;
    }
    list->headerImages[item] = image;
}

// A column that was never given an image returns 0, the same as one explicitly set to image 0.
int FakeWindow::HeaderGetItemImage(int listId, int item) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "HeaderGetItemImage");
    if (!list)
        return 0;
    const auto found = list->headerImages.find(item);
    return found == list->headerImages.end() ? 0 : found->second;
}

void FakeWindow::HeaderSetSortArrow(int listId, int column, bool descending)
{
    Item* list = FindKind(listId, ControlKind::ListView, "HeaderSetSortArrow");
    if (!list)
        return;
    if (column < -1 || column >= static_cast<int>(list->columns.size())) {
        ADD_FAILURE() << "HeaderSetSortArrow: the header of list " << listId << " has no item " << column;
        return;
    }
    list->sortColumn = column;
    list->sortDescending = column >= 0 && descending;
}

int FakeWindow::HeaderSortArrowColumn(int listId, bool* descending) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "HeaderSortArrowColumn");
    if (descending)
        *descending = list && list->sortDescending;
    return list ? list->sortColumn : -1;
}
