#pragma once
// Dialog templates as data, for every window layer to build its dialogs from. Positions
// and sizes are dialog units, converted as the platform does: x * (average character
// width of the dialog font) / 4, y * (character height) / 8.

#include "Language.h"

#include <span>

enum class ControlKind {
    PushButton,
    DefPushButton,   // default button: takes Enter
    Label,           // static text
    Icon,            // static icon (icon 128)
    Edit,
    ComboDropList,   // drop-down list without edit field
    ListView,        // report list with check boxes (the device table)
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
    int id;   // -1 for controls without an id (labels, frames)
    ControlKind kind;
    const char* text;          // UTF-8, from the string table in the template's language
    int x, y, width, height;   // dialog units
    unsigned flags;
    int textId = 0;   // the text's string id; 0 for a control without text
};

struct DialogTemplate {
    int id;
    const char* caption;   // UTF-8, as the texts
    int width, height;     // dialog units
    const char* fontFamily;
    int pointSize;
    std::span<const ControlSpec> controls;   // template order = tab order
    bool resizable;                          // sizing frame with minimise and maximise boxes; else a fixed frame
    bool taskbarButton;                      // a button of its own on the taskbar (the main window)
    int captionId = 0;                       // the caption's string id
};

// Templates 100 (About), 102 (main window), 147 (Network settings) and 149 (a plan's
// start address): one set of positions and sizes, with the texts of the chosen language
// or of the one asked for.
const DialogTemplate& TemplateById(int id);   // aborts on an unknown id
const DialogTemplate* FindTemplate(int id);   // nullptr on an unknown id
const DialogTemplate& TemplateById(int id, Language language);
const DialogTemplate* FindTemplate(int id, Language language);
