// The fake window's combo boxes and report lists with their headers.

#include "FakeWindowLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

// --- Combo box -------------------------------------------------------------------------

void FakeWindow::ComboResetContent(int id)
{
    if (Item* combo = FindKind(id, ControlKind::ComboDropList, "ComboResetContent")) {
        combo->entries.clear();
        combo->curSel = -1;
    }
}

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
    if (Item* list = FindKind(id, ControlKind::ListView, "ListSetExtendedStyle"))
        list->listStyle = style;
}

unsigned FakeWindow::ListExtendedStyle(int listId) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "ListExtendedStyle");
    return list ? list->listStyle : 0;
}

int FakeWindow::ListInsertColumn(int id, int column, std::u16string_view heading, int width)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListInsertColumn");
    if (!list || column < 0) {
        EXPECT_GE(column, 0) << "ListInsertColumn";
        return -1;
    }
    const std::size_t at = std::min(static_cast<std::size_t>(column), list->columns.size());
    list->columns.insert(list->columns.begin() + static_cast<std::ptrdiff_t>(at), {std::u16string(heading), width});
    for (Row& row : list->rows)
        row.texts.insert(row.texts.begin() + static_cast<std::ptrdiff_t>(at), std::u16string());
    return static_cast<int>(at);
}

int FakeWindow::ListGetColumnCount(int id) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetColumnCount");
    return list ? static_cast<int>(list->columns.size()) : 0;
}

void FakeWindow::ListSetColumnWidth(int id, int column, int width)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListSetColumnWidth");
    if (!list)
        return;
    if (column < 0 || column >= static_cast<int>(list->columns.size())) {
        ADD_FAILURE() << "ListSetColumnWidth: list " << id << " has no column " << column;
        return;
    }
    columnWidthSets.push_back({id, column, width});
    if (width == LVSCW_AUTOSIZE_USEHEADER) {
        // The rest of the list's width as it is now, so a test sees which size it was taken from.
        const int others = std::accumulate(list->columns.begin(), list->columns.end(), 0,
                                           [](int sum, const Column& c) { return sum + c.width; })
                         - list->columns[static_cast<std::size_t>(column)].width;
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

int FakeWindow::ListGetItemCount(int id) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemCount");
    return list ? static_cast<int>(list->rows.size()) : 0;
}

int FakeWindow::ListInsertItem(int id, int index, std::u16string_view text, intptr_t data)
{
    Item* list = FindKind(id, ControlKind::ListView, "ListInsertItem");
    if (!list || list->columns.empty())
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

void FakeWindow::ListSetItemText(int id, int row, int column, std::u16string_view text)
{
    Row* target = FindRow(id, row, "ListSetItemText");
    if (!target)
        return;
    if (column < 0 || column >= static_cast<int>(target->texts.size())) {
        ADD_FAILURE() << "ListSetItemText: list " << id << " has no column " << column;
        return;
    }
    listTextWrites.push_back({id, row, column, std::u16string(text)});
    target->texts[static_cast<std::size_t>(column)] = text;
}

std::u16string FakeWindow::ListGetItemText(int id, int row, int column) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemText");
    if (!list || row < 0 || row >= static_cast<int>(list->rows.size()))
        return {};
    const auto& texts = list->rows[static_cast<std::size_t>(row)].texts;
    return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                                  : std::u16string();
}

intptr_t FakeWindow::ListGetItemData(int id, int row) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemData");
    if (!list || row < 0 || row >= static_cast<int>(list->rows.size()))
        return 0;
    return list->rows[static_cast<std::size_t>(row)].data;
}

unsigned FakeWindow::ListGetItemState(int id, int row, unsigned mask) const
{
    const Item* list = FindKind(id, ControlKind::ListView, "ListGetItemState");
    if (!list || row < 0 || row >= static_cast<int>(list->rows.size()))
        return 0;
    return list->rows[static_cast<std::size_t>(row)].state & mask;
}

void FakeWindow::ListSetItemState(int id, int row, unsigned state, unsigned mask)
{
    if (!FindRow(id, row, "ListSetItemState"))
        return;
    listStateWrites.push_back({id, row, state, mask});
    ChangeRowState(id, row, state, mask);
}

void FakeWindow::ChangeRowState(int id, int row, unsigned state, unsigned mask)
{
    Row& target = items_.at(id).rows[static_cast<std::size_t>(row)];
    const unsigned next = (target.state & ~mask) | (state & mask);
    if (next == target.state)
        return;
    target.state = next;
    events_.OnListItemChanged(id, row, StateChecked(next));
}

void FakeWindow::ListSetItemTip(int id, int row, int column, std::u16string_view tip)
{
    Row* found = FindRow(id, row, "ListSetItemTip");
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
    if (!list || row < 0 || row >= static_cast<int>(list->rows.size()))
        return {};
    const auto& tips = list->rows[static_cast<std::size_t>(row)].tips;
    const auto found = tips.find(column);
    return found == tips.end() ? std::u16string() : found->second;
}

void FakeWindow::ListDeleteAllItems(int id)
{
    if (Item* list = FindKind(id, ControlKind::ListView, "ListDeleteAllItems"))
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

int FakeWindow::HeaderGetItemImage(int listId, int item) const
{
    const Item* list = FindKind(listId, ControlKind::ListView, "HeaderGetItemImage");
    if (!list)
        return 0;
    const auto found = list->headerImages.find(item);
    return found == list->headerImages.end() ? 0 : found->second;
}
