// The user's actions on a fake window, each raising what the real layer raises for it.

#include "FakeWindowLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// The kinds that Click accepts; a click on any other kind fails the test.
bool IsButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton || kind == ControlKind::CheckBox
        || kind == ControlKind::RadioButton;
}

}   // namespace

// Each user action asks this first. On an ended window it fails the test under the action's name,
// and the action then raises nothing.
bool FakeWindow::UserCanAct(const char* action) const
{
    if (ended_)
        ADD_FAILURE() << action << ": template " << templateId_ << " has ended";
    return !ended_;
}

void FakeWindow::Click(int id)
{
    if (!UserCanAct("Click"))
        return;
    Item* item = Find(id, "Click");
    if (!item)
        return;
    if (!IsButton(item->kind) || !item->enabled || !item->visible) {
        ADD_FAILURE() << "Click: item " << id << " is "
                      << (!IsButton(item->kind) ? "no button"
                          : !item->enabled      ? "disabled"
                                                : "hidden");
        return;
    }
    if (item->kind == ControlKind::CheckBox && item->threeStates) {
        // partly checked, checked, clear, and round again
        const bool partly = !item->checked && !item->partlyChecked;
        item->checked = item->partlyChecked;
        item->partlyChecked = partly;
    } else if (item->kind == ControlKind::CheckBox) {
        item->checked = !item->checked;
    } else if (item->kind == ControlKind::RadioButton)
        CheckDlgButton(id, true);
    events_.OnCommand(id, BN_CLICKED);
}

void FakeWindow::PressEnter()
{
    if (!UserCanAct("PressEnter"))
        return;
    // The default button takes Enter while the user can see and press it; a hidden one,
    // like the main window's, swallows the key.
    for (const auto& [id, item] : items_)
        if (item.kind == ControlKind::DefPushButton) {
            if (item.visible && item.enabled)
                events_.OnCommand(id, BN_CLICKED);
            // The search ends at the first default button, pressed or not. It also means the loop
            // does not go on over the items after a handler has run.
            return;
        }
}

// Only sends IDCANCEL; the dialog's own handler has to end the window, and DoModal checks that it
// did.
void FakeWindow::Close()
{
    if (UserCanAct("Close"))
        events_.OnCommand(IDCANCEL, BN_CLICKED);
}

void FakeWindow::SelectCombo(int id, int index)
{
    if (!UserCanAct("SelectCombo"))
        return;
    Item* combo = FindKind(id, ControlKind::ComboDropList, "SelectCombo");
    if (!combo)
        return;
    // Stricter than ComboSetCurSel: an index outside the entries fails the test here and does not
    // clear the selection.
    if (!combo->enabled || index < 0 || index >= static_cast<int>(combo->entries.size())) {
        ADD_FAILURE() << "SelectCombo: entry " << index << " of item " << id << " cannot be picked";
        return;
    }
    if (combo->curSel == index)
        return;   // not a change
    // Stored first, so a CBN_SELCHANGE handler that calls ComboGetCurSel gets the new entry.
    combo->curSel = index;
    events_.OnCommand(id, CBN_SELCHANGE);
}

// Replaces the whole text and raises a single EN_CHANGE, however many characters there are.
void FakeWindow::TypeText(int id, std::u16string_view text)
{
    if (!UserCanAct("TypeText"))
        return;
    if (Item* edit = FindKind(id, ControlKind::Edit, "TypeText")) {
        edit->text = text;
        events_.OnCommand(id, EN_CHANGE);
    }
}

// Returns what the handler answered, or false without calling it when the window has ended.
bool FakeWindow::PressKey(unsigned key, unsigned modifiers, int focusId)
{
    return UserCanAct("PressKey") && events_.OnKeyDown(key, modifiers, focusId);
}

void FakeWindow::RightClickRow(int listId, int row)
{
    if (!UserCanAct("RightClickRow") || !FindKind(listId, ControlKind::ListView, "RightClickRow"))
        return;
    if (row != -1 && !HasRow(listId, row, "RightClickRow"))
        return;
    events_.OnContextMenu(listId, row);
}

void FakeWindow::UserCheckRow(int listId, int row, bool checked)
{
    if (UserCanAct("UserCheckRow") && HasRow(listId, row, "UserCheckRow"))
        ChangeRowState(listId, row, checked ? STATE_CHECKED : STATE_UNCHECKED, LVIS_STATEIMAGEMASK);
}

void FakeWindow::ClickHeader(int listId, int column, int cursorX)
{
    if (!UserCanAct("ClickHeader"))
        return;
    const Item* list = FindKind(listId, ControlKind::ListView, "ClickHeader");
    if (!list)
        return;
    // Only the column is checked; cursorX reaches the handler unchanged.
    if (column < 0 || column >= static_cast<int>(list->columns.size())) {
        ADD_FAILURE() << "ClickHeader: list " << listId << " has no column " << column;
        return;
    }
    events_.OnHeaderItemClick(listId, column, cursorX);
}

void FakeWindow::DoubleClick(int listId, int row)
{
    if (!UserCanAct("DoubleClick"))
        return;
    const Item* list = FindKind(listId, ControlKind::ListView, "DoubleClick");
    if (!list)
        return;
    if (row < -1 || row >= RowCount(*list)) {
        ADD_FAILURE() << "DoubleClick: list " << listId << " has no row " << row;
        return;
    }
    events_.OnListDoubleClick(listId, row);
}

void FakeWindow::ChooseSystemMenuItem(unsigned command)
{
    if (!UserCanAct("ChooseSystemMenuItem"))
        return;
    if (std::none_of(systemMenu.begin(), systemMenu.end(),
                     [command](const MenuItem& i) { return i.command == command; })) {
        ADD_FAILURE() << "ChooseSystemMenuItem: no item " << command << " was appended";
        return;
    }
    events_.OnSysCommand(command);
}

void FakeWindow::Resize(const Rect& outer)
{
    if (!UserCanAct("Resize"))
        return;
    // Stored before OnSize, so the handler lays out its items from the new size. Nothing here
    // moves the items themselves.
    outerRect = outer;
    events_.OnSize();
}

void FakeWindow::MoveToScreen(int newDpi, const Rect& outer)
{
    if (!UserCanAct("MoveToScreen"))
        return;
    const int oldDpi = std::exchange(dpi, newDpi);
    outerRect = outer;
    events_.OnDpiChanged(oldDpi, newDpi);
}
