#pragma once
// The one builder that turns a dialog template of res/ into child widgets of a QDialog,
// and the lookups that find them again by their template ids.

#include <QFont>
#include <QSize>
#include <QWidget>

class QDialog;

// Creates the template's controls as children of `dialog`, in template order, sets the
// caption, the font and the size, and gives every control with an id that id (see
// DlgItem). Buttons 1 and 2 call the dialog's accept() and reject(), as the platform's
// default OK and Cancel handlers do; both are virtual, so a window that reports them to
// its rules overrides them. The default button takes Enter.
void BuildDialog(QDialog& dialog, int templateId);
// The same with given dialog base units (average character width, character height)
// instead of those of the template font.
void BuildDialog(QDialog& dialog, int templateId, QSize baseUnits);

// Dialog base units of a font: average width of the Latin letters, and line height.
QSize DialogBaseUnits(const QFont& font);

// The child created for control `id`, like GetDlgItem; nullptr if there is none.
QWidget* DlgItem(const QWidget& dialog, int id);
template <class T>
T* DlgItemAs(const QWidget& dialog, int id)
{
    return qobject_cast<T*>(DlgItem(dialog, id));
}

// Dialog units to pixels for `dialog`'s template font.
int DialogUnitsToPixelsX(const QWidget& dialog, int units);
int DialogUnitsToPixelsY(const QWidget& dialog, int units);
