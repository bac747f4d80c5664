#pragma once
// Dialog templates as data, and the one builder that turns a template into child
// widgets. Positions and sizes are dialog units, converted as the platform does:
// x * (average character width of the dialog font) / 4, y * (character height) / 8.

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <span>

class QDialog;

enum class ControlKind {
    PushButton,
    DefPushButton,   // default button: takes Enter
    Label,           // static text
    Icon,            // static icon (icon 128)
    Edit,
    ComboDropList,   // drop-down list without edit field
    ListView,        // the device table (a CCheckListCtrl)
    GroupBox,        // frame with a title only
    RadioButton,     // automatic radio button
    CheckBox,        // automatic check box
};

// Style flags that matter to the builder.
enum ControlFlag : unsigned {
    CF_NONE = 0,
    CF_HIDDEN = 1u << 0,
    CF_DISABLED = 1u << 1,
    CF_PASSWORD = 1u << 2,      // edit: password echo
    CF_DIGITS_ONLY = 1u << 3,   // edit: digits only
    CF_CENTER_V = 1u << 4,      // label: vertically centred
    CF_GROUP = 1u << 5,         // starts a group (radio buttons after it form one group)
    CF_TABSTOP = 1u << 6,
};

struct ControlSpec {
    int id;              // -1 for controls without an id (labels, frames)
    ControlKind kind;
    const char* text;    // UTF-8, exactly as the template gives it
    int x, y, width, height;   // dialog units
    unsigned flags;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;   // dialog units
    const char* fontFamily;
    int pointSize;
    std::span<const ControlSpec> controls;   // template order = tab order
    bool resizable;      // sizing frame with minimise and maximise boxes; else a fixed frame
};

// Templates 100 (About), 102 (main window) and 147 (Network settings).
const DialogTemplate& TemplateById(int id);     // aborts on an unknown id
const DialogTemplate* FindTemplate(int id);      // nullptr on an unknown id

// Creates the template's controls as children of `dialog`, in template order, sets the
// caption, the font and the size, and gives every control with an id that id (see
// DlgItem). Buttons 1 and 2 call the dialog's accept() and reject(), as the platform's
// default OK and Cancel handlers do; both are virtual, so a dialog that handles
// button 1 itself overrides accept(). The default button takes Enter.
void BuildDialog(QDialog& dialog, int templateId);
// The same with given dialog base units (average character width, character height)
// instead of those of the template font.
void BuildDialog(QDialog& dialog, int templateId, QSize baseUnits);

// Dialog base units of a font: average width of the Latin letters, and line height.
QSize DialogBaseUnits(const QFont& font);

// The child created for control `id`, like GetDlgItem; nullptr if there is none.
QWidget* DlgItem(const QWidget& dialog, int id);
template <class T>
T* DlgItemAs(const QWidget& dialog, int id) { return qobject_cast<T*>(DlgItem(dialog, id)); }

// Dialog units to pixels for `dialog`'s template font.
int DialogUnitsToPixelsX(const QWidget& dialog, int units);
int DialogUnitsToPixelsY(const QWidget& dialog, int units);
