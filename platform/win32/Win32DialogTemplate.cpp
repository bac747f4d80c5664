#include "Win32DialogTemplate.h"

#include "Win32Api.h"
#include "Win32Text.h"

#include "Resource.h"

#include <string_view>

namespace {

// Predefined classes that a template may name by ordinal instead of by name.
constexpr uint16_t kButtonOrdinal = 0x0080;
constexpr uint16_t kEditOrdinal = 0x0081;
constexpr uint16_t kStaticOrdinal = 0x0082;
constexpr uint16_t kComboBoxOrdinal = 0x0085;

class TemplateWriter {
public:
    void Word(uint16_t value) { words_.push_back(value); }
    // Low word first, as the platform keeps a DWORD in memory: 0x00010002 becomes 0x0002, 0x0001.
    void DWord(uint32_t value)
    {
        Word(static_cast<uint16_t>(value & 0xFFFF));
        Word(static_cast<uint16_t>(value >> 16));
    }
    // Negative values keep their 16-bit two's complement form: -1 is written as 0xFFFF.
    void Short(int value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
    // The terminating zero is part of the format, so an empty text still takes one word.
    void String(std::wstring_view text)
    {
        for (wchar_t c : text)
            Word(static_cast<uint16_t>(c));
        Word(0);
    }
    // The 0xFFFF tells the reader that a number follows where a string could stand.
    void Ordinal(uint16_t value)
    {
        Word(0xFFFF);
        Word(value);
    }
    // Every item starts on a DWORD boundary.
    void AlignToDWord()
    {
        // Counted from the template's first word: after 33 words one word of padding follows,
        // after 34 none.
        if (words_.size() % 2 != 0)
            Word(0);
    }
    // Moves the words out, so this is the writer's last call.
    std::vector<uint16_t> Take() { return std::move(words_); }

private:
    std::vector<uint16_t> words_;
};

// Returns 0 for a class without an ordinal here, such as the list view's, and the caller then
// writes the name. The comparison is exact, so StyleOf must spell the names in capitals.
uint16_t ClassOrdinal(const wchar_t* className)
{
    const std::wstring_view name = className;
    if (name == L"BUTTON")
        return kButtonOrdinal;
    if (name == L"EDIT")
        return kEditOrdinal;
    if (name == L"STATIC")
        return kStaticOrdinal;
    if (name == L"COMBOBOX")
        return kComboBoxOrdinal;
    return 0;
}

// Window class, style and extended style of one control.
struct ControlStyle {
    const wchar_t* className;
    uint32_t style;
    uint32_t exStyle;
};

uint32_t DialogStyle(const DialogTemplate& dialog)
{
    // Not WS_VISIBLE: the modal loop shows the window once its queue is first empty, so a
    // dialog ended in WM_INITDIALOG never appears.
    uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SHELLFONT | DS_CENTER;
    if (dialog.resizable)
        style |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    else
        style |= DS_MODALFRAME;
    return style;
}

uint32_t DialogExStyle(const DialogTemplate& dialog) { return dialog.taskbarButton ? WS_EX_APPWINDOW : 0; }

ControlStyle StyleOf(const ControlSpec& control)
{
    uint32_t style = WS_CHILD;
    if (!(control.flags & CF_HIDDEN))
        style |= WS_VISIBLE;
    if (control.flags & CF_DISABLED)
        style |= WS_DISABLED;
    if (control.flags & CF_TABSTOP)
        style |= WS_TABSTOP;
    if (control.flags & CF_GROUP)
        style |= WS_GROUP;

    switch (control.kind) {
    case ControlKind::PushButton: return {L"BUTTON", style | BS_PUSHBUTTON, 0};
    case ControlKind::DefPushButton: return {L"BUTTON", style | BS_DEFPUSHBUTTON, 0};
    case ControlKind::Label:
        return {L"STATIC", style | SS_LEFT | ((control.flags & CF_CENTER_V) ? SS_CENTERIMAGE : 0), 0};
    case ControlKind::Icon: return {L"STATIC", style | SS_ICON, 0};
    case ControlKind::Edit:
        return {L"EDIT",
                style | ES_LEFT | ES_AUTOHSCROLL | ((control.flags & CF_PASSWORD) ? ES_PASSWORD : 0)
                    | ((control.flags & CF_DIGITS_ONLY) ? ES_NUMBER : 0),
                WS_EX_CLIENTEDGE};
    case ControlKind::ComboDropList: return {L"COMBOBOX", style | CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case ControlKind::ListView:
        return {WC_LISTVIEWW, style | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, WS_EX_CLIENTEDGE};
    case ControlKind::GroupBox: return {L"BUTTON", style | BS_GROUPBOX, 0};
    case ControlKind::RadioButton: return {L"BUTTON", style | BS_AUTORADIOBUTTON, 0};
    case ControlKind::CheckBox: return {L"BUTTON", style | BS_AUTOCHECKBOX, 0};
    }
    return {L"STATIC", style, 0};
}

}   // namespace

std::vector<uint16_t> BuildDialogTemplate(const DialogTemplate& dialog)
{
    TemplateWriter out;
    out.Word(1);        // dlgVer
    out.Word(0xFFFF);   // signature: extended template
    out.DWord(0);       // helpID
    out.DWord(DialogExStyle(dialog));
    out.DWord(DialogStyle(dialog));
    out.Word(static_cast<uint16_t>(dialog.controls.size()));
    out.Short(0);
    out.Short(0);
    out.Short(dialog.width);
    out.Short(dialog.height);
    out.Word(0);   // no menu
    out.Word(0);   // the dialog class
    out.String(WideFromUtf8(dialog.caption));
    out.Word(static_cast<uint16_t>(dialog.pointSize));
    out.Word(FW_NORMAL);
    out.Word(static_cast<uint16_t>(DEFAULT_CHARSET << 8));   // italic (low byte), charset
    out.String(WideFromUtf8(dialog.fontFamily));

    for (const ControlSpec& control : dialog.controls) {
        const ControlStyle kind = StyleOf(control);
        out.AlignToDWord();
        out.DWord(0);   // helpID
        out.DWord(kind.exStyle);
        out.DWord(kind.style);
        out.Short(control.x);
        out.Short(control.y);
        out.Short(control.width);
        out.Short(control.height);
        out.DWord(static_cast<uint32_t>(control.id));
        if (const uint16_t ordinal = ClassOrdinal(kind.className))
            out.Ordinal(ordinal);
        else
            out.String(kind.className);
        if (control.kind == ControlKind::Icon)
            out.Ordinal(IDI_MAINFRAME);   // a static icon names its icon resource
        else
            out.String(WideFromUtf8(control.text));
        out.Word(0);   // no creation data
    }
    return out.Take();
}
