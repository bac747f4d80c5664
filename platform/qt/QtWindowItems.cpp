// The window's items and its combo boxes, carried out on the widgets the builder made.

#include "QtWindow.h"

#include "QtCheckListView.h"

#include "QtText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

}   // namespace

// Kinds not tested for here, combo boxes among them, keep their text, although GetDlgItemText can
// read a combo box. A missing item is passed over, as the casts give null.
void QtWindow::SetDlgItemText(int id, std::u16string_view text)
{
    QWidget* item = Item(id);
    const QString value = ToQString(text);
    if (auto* label = qobject_cast<QLabel*>(item))
        label->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(item))
        edit->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        button->setText(value);
    else if (auto* frame = qobject_cast<QGroupBox*>(item))
        frame->setTitle(value);
}

std::u16string QtWindow::GetDlgItemText(int id) const
{
    QWidget* item = Item(id);
    if (auto* label = qobject_cast<QLabel*>(item))
        return ToU16(label->text());
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return ToU16(edit->text());
    if (auto* button = qobject_cast<QAbstractButton*>(item))
        return ToU16(button->text());
    if (auto* frame = qobject_cast<QGroupBox*>(item))
        return ToU16(frame->title());
    if (auto* combo = qobject_cast<QComboBox*>(item))   // a drop-down list shows its selection
        return ToU16(combo->currentText());
    return {};
}

QWidget* QtWindow::CachedItem(int id) const
{
    // The stored QPointer turns null if the widget is deleted, and the id is then looked up again
    // instead of giving a dead pointer.
    if (const auto found = items_.constFind(id); found != items_.constEnd() && *found)
        return *found;
    QWidget* item = DlgItem(*this, id);
    // A failed search is not stored, so an item added later under this id can still be found.
    if (item)
        items_.insert(id, item);
    return item;
}

void QtWindow::EnableDlgItem(int id, bool enable)
{
    if (QWidget* item = Item(id))
        item->setEnabled(enable);
}

bool QtWindow::IsDlgItemEnabled(int id) const
{
    const QWidget* item = Item(id);
    // Asked relative to the window, so the window's own disabled state does not count, while that
    // of a parent in between does.
    return item && item->isEnabledTo(this);
}

void QtWindow::ShowDlgItem(int id, bool show)
{
    if (QWidget* item = Item(id))
        item->setVisible(show);
}

bool QtWindow::IsDlgItemVisible(int id) const
{
    const QWidget* item = Item(id);
    // isVisible() would be false for all items until the window shows. Relative to the window, the
    // answer is already right in OnInitDialog.
    return item && item->isVisibleTo(this);
}

void QtWindow::CheckDlgButton(int id, bool checked)
{
    if (auto* box = Item<QCheckBox>(id)) {   // partly checked reads as checked to isChecked
        // By the button path below, a partly checked box told to be checked would pass for done at
        // the isChecked() test and stay partly checked.
        box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return;
    }
    auto* button = Item<QAbstractButton>(id);
    if (!button || button->isChecked() == checked)
        return;
    // An exclusive group keeps one of its buttons checked; the platform's radio buttons
    // can be cleared all the same.
    QButtonGroup* group = button->group();
    // Needed only for clearing: Qt ignores setChecked(false) on the checked button of an exclusive
    // group.
    const bool holdsOne = !checked && group && group->exclusive();
    if (holdsOne)
        group->setExclusive(false);
    // Emits toggled() but not clicked(), so the rules get no BN_CLICKED for the program's own
    // change.
    button->setChecked(checked);
    if (holdsOne)
        group->setExclusive(true);
}

bool QtWindow::IsDlgButtonChecked(int id) const
{
    if (const auto* box = Item<QCheckBox>(id))
        return box->checkState() == Qt::Checked;
    const auto* button = Item<QAbstractButton>(id);
    return button && button->isChecked();
}

void QtWindow::SetDlgButtonPartlyChecked(int id)
{
    // A tristate box's clicks go partly checked, checked, clear and round again.
    if (auto* box = Item<QCheckBox>(id)) {
        // Remains on afterwards: CheckDlgButton sets the state but leaves the box tristate.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
}

bool QtWindow::IsDlgButtonPartlyChecked(int id) const
{
    const auto* box = Item<QCheckBox>(id);
    return box && box->checkState() == Qt::PartiallyChecked;
}

void QtWindow::SetDlgItemCueText(int id, std::u16string_view text)
{
    if (auto* edit = Item<QLineEdit>(id))
        edit->setPlaceholderText(ToQString(text));
}

std::u16string QtWindow::GetDlgItemCueText(int id) const
{
    const auto* edit = Item<QLineEdit>(id);
    return edit ? ToU16(edit->placeholderText()) : std::u16string();
}

void QtWindow::SetDlgItemTip(int id, std::u16string_view tip)
{
    if (QWidget* item = Item(id))
        item->setToolTip(ToQString(tip));
}

std::u16string QtWindow::GetDlgItemTip(int id) const
{
    const QWidget* item = Item(id);
    return item ? ToU16(item->toolTip()) : std::u16string();
}

void QtWindow::SetFocusToItem(int id)
{
    if (QWidget* item = Item(id))
        item->setFocus(Qt::OtherFocusReason);
}

void QtWindow::MoveDlgItem(int id, const Rect& rect)
{
    if (QWidget* item = Item(id)) {
        item->setGeometry(ToQRect(rect));
        item->update();
    }
}

Rect QtWindow::GetDlgItemRect(int id) const
{
    const QWidget* item = Item(id);
    if (!item)
        return {};
    const QRect r = item->geometry();
    // Built from the width and height because QRect::right() is one less than left + width: an
    // item at 10 that is 50 wide ends at 60 here, where right() says 59. Positions are relative to
    // the item's parent widget.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// repaint() draws before it returns, where update() would wait for the event loop, so the change
// shows even while a handler is still running.
void QtWindow::RedrawDlgItem(int id)
{
    if (auto* list = qobject_cast<QtCheckListView*>(Item(id)))
        list->PaintNow();
    else if (QWidget* item = Item(id))
        item->repaint();
}

// The combo box's signals are blocked while the program changes it: CBN_SELCHANGE is the
// user's alone.

void QtWindow::ComboResetContent(int id)
{
    if (auto* combo = Item<QComboBox>(id)) {
        // Clearing moves the selection to -1, which would otherwise reach the rules as
        // CBN_SELCHANGE. The block lifts at the end of the scope.
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
}

int QtWindow::ComboAddString(int id, std::u16string_view text)
{
    auto* combo = Item<QComboBox>(id);
    if (!combo)
        return -1;
    const QSignalBlocker quiet(combo);
    // The first entry would become the selection; adding selects nothing here.
    const int selection = combo->currentIndex();
    combo->addItem(ToQString(text));
    // In an empty box the selection is -1, addItem moves it to 0, and this puts it back to -1. In
    // a filled box it stays where it was.
    combo->setCurrentIndex(selection);
    return combo->count() - 1;
}

int QtWindow::ComboGetCount(int id) const
{
    const auto* combo = Item<QComboBox>(id);
    return combo ? combo->count() : 0;
}

void QtWindow::ComboSetCurSel(int id, int index)
{
    if (auto* combo = Item<QComboBox>(id)) {
        const QSignalBlocker quiet(combo);
        // An index of -1 leaves nothing selected.
        combo->setCurrentIndex(index);
    }
}

int QtWindow::ComboGetCurSel(int id) const
{
    const auto* combo = Item<QComboBox>(id);
    // -1 stands both for no selection and for an id that is not a combo box.
    return combo ? combo->currentIndex() : -1;
}
