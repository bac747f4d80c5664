// The dialog templates as data: control ids, kinds, texts by string id, and
// positions and sizes in dialog units, in template order (which is also the tab order).
// One set serves both languages, so every label and button is as wide as its longer text.

#include "DialogTemplate.h"
#include "Resource.h"

#include "StringIds.h"
#include "Strings.h"

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr int NO_TEXT = 0;

// A control as the source gives it: its text by string id (NO_TEXT for none).
struct ControlSource {
    int id;
    ControlKind kind;
    int textId;
    int x, y, width, height;
    unsigned flags;
};

struct TemplateSource {
    int id;
    int captionId;
    int width, height;
    const char* fontFamily;
    int pointSize;
    std::span<const ControlSource> controls;
    bool resizable;
    bool taskbarButton;
};

constexpr unsigned TAB = CF_TABSTOP;
constexpr unsigned GRP = CF_GROUP;
constexpr unsigned VC = CF_CENTER_V;

// About box.
constexpr ControlSource kAbout[] = {
    {-1, ControlKind::Icon, NO_TEXT, 14, 14, 21, 20, CF_NONE},
    {-1, ControlKind::Label, IDS_T_ABOUT_VERSION, 42, 14, 114, 8, CF_NONE},
    {1, ControlKind::DefPushButton, IDS_T_OK, 113, 41, 50, 14, GRP | TAB},
};

// Main window.
constexpr ControlSource kMain[] = {
    {IDC_SCAN, ControlKind::PushButton, IDS_T_SCAN, 7, 7, 86, 14, TAB},
    {IDC_NETWORK, ControlKind::PushButton, IDS_T_NETWORK, 97, 25, 86, 14, TAB},
    {IDC_INTERFACE, ControlKind::ComboDropList, NO_TEXT, 96, 7, 330, 195, TAB},
    // The filter comes just before the rows it narrows, so that Tab goes from it to them.
    {-1, ControlKind::Label, IDS_T_FILTER, 190, 25, 24, 14, VC},
    {IDC_FILTER, ControlKind::Edit, NO_TEXT, 216, 25, 210, 14, TAB},
    {IDC_DEVICE_LIST, ControlKind::ListView, NO_TEXT, 7, 49, 542, 205, TAB},
    {IDC_HIDDEN_CLOSE, ControlKind::DefPushButton, IDS_T_CLOSE, 499, 256, 50, 14, CF_HIDDEN | TAB},
    {IDC_STATUS, ControlKind::Label, IDS_T_STOPPED, 7, 256, 211, 14, VC},
    // Both login labels are as wide as there is room before their boxes: "Password :"
    // needs more than 35 units in the common dialog fonts.
    {IDC_USER_ID_LABEL, ControlKind::Label, IDS_T_USER_ID, 432, 7, 40, 14, CF_NONE},
    {IDC_PASSWORD_LABEL, ControlKind::Label, IDS_T_PASSWORD, 432, 25, 40, 14, CF_NONE},
    {IDC_USER_ID, ControlKind::Edit, NO_TEXT, 474, 7, 78, 14, TAB},
    {IDC_PASSWORD, ControlKind::Edit, NO_TEXT, 474, 25, 78, 14, CF_PASSWORD | TAB},
    {IDC_CLEAR, ControlKind::PushButton, IDS_T_CLEAR, 7, 25, 86, 14, TAB},
};

// Network settings. The radio buttons form one group: it starts at the "DHCP :" label
// and ends where the "IP Address :" label starts the next one.
constexpr ControlSource kNetwork[] = {
    {IDC_NET_APPLY, ControlKind::DefPushButton, IDS_T_APPLY, 191, 288, 50, 14, TAB},
    {IDC_NET_CANCEL, ControlKind::PushButton, IDS_T_CANCEL, 252, 288, 50, 14, TAB},
    {-1, ControlKind::GroupBox, IDS_T_NETWORK, 7, 7, 481, 116, CF_NONE},
    {-1, ControlKind::Label, IDS_T_DHCP_LABEL, 22, 22, 73, 12, GRP | VC},
    {IDC_NET_STATIC, ControlKind::RadioButton, IDS_T_STATIC, 127, 22, 68, 12, CF_NONE},
    {IDC_NET_DHCP, ControlKind::RadioButton, IDS_T_DHCP, 202, 22, 68, 12, CF_NONE},
    {-1, ControlKind::Label, IDS_T_IP_ADDRESS, 22, 36, 73, 12, GRP | VC},
    {-1, ControlKind::Label, IDS_T_NETMASK, 22, 52, 73, 12, GRP | VC},
    {-1, ControlKind::Label, IDS_T_GATEWAY, 22, 68, 73, 12, GRP | VC},
    {-1, ControlKind::Label, IDS_T_DNS1, 22, 86, 73, 12, GRP | VC},
    {-1, ControlKind::Label, IDS_T_DNS2, 22, 102, 73, 12, GRP | VC},
    {-1, ControlKind::Label, IDS_T_MASTER_ADDRESS, 22, 205, 73, 12, GRP | VC},
    {IDC_NET_MASTER, ControlKind::Edit, NO_TEXT, 127, 205, 231, 12, TAB},
    {-1, ControlKind::GroupBox, IDS_T_PORT, 7, 127, 481, 63, CF_NONE},
    {-1, ControlKind::Label, IDS_T_HTTP_PORT, 22, 154, 73, 12, GRP | VC},
    {IDC_NET_HTTP_PORT, ControlKind::Edit, NO_TEXT, 127, 154, 231, 12, CF_DIGITS_ONLY | TAB},
    {-1, ControlKind::Label, IDS_T_HTTPS_PORT, 21, 170, 73, 12, GRP | VC},
    {IDC_NET_HTTPS_PORT, ControlKind::Edit, NO_TEXT, 127, 170, 231, 12, CF_DIGITS_ONLY | TAB},
    {IDC_NET_IP, ControlKind::Edit, NO_TEXT, 127, 36, 231, 12, TAB},
    {IDC_NET_NETMASK, ControlKind::Edit, NO_TEXT, 127, 52, 231, 12, TAB},
    {IDC_NET_GATEWAY, ControlKind::Edit, NO_TEXT, 127, 68, 231, 12, TAB},
    {IDC_NET_DNS1, ControlKind::Edit, NO_TEXT, 127, 86, 231, 12, TAB},
    {IDC_NET_DNS2, ControlKind::Edit, NO_TEXT, 127, 102, 231, 12, TAB},
    {IDC_NET_SEQUENTIAL, ControlKind::CheckBox, IDS_T_SEQUENTIAL, 368, 36, 79, 12, TAB},
    {-1, ControlKind::GroupBox, IDS_T_MASTER, 7, 194, 481, 30, CF_NONE},
    {IDC_NET_HTTPS, ControlKind::CheckBox, IDS_T_HTTPS, 128, 137, 79, 12, TAB},
};

// The start address of a plan that lists MACs only.
constexpr ControlSource kPlanStart[] = {
    {-1, ControlKind::Label, IDS_PLAN_START_LABEL, 7, 7, 246, 10, VC},
    {-1, ControlKind::Label, IDS_PLAN_START_NOTE, 7, 18, 246, 10, VC},
    {IDC_PLAN_START, ControlKind::Edit, NO_TEXT, 7, 32, 246, 12, TAB},
    {1, ControlKind::DefPushButton, IDS_T_OK, 146, 52, 50, 14, TAB},
    {2, ControlKind::PushButton, IDS_T_CANCEL, 203, 52, 50, 14, TAB},
};

// "MS Shell Dlg" is the platform's alias for its dialog font; the builder maps it to
// this platform's default user-interface font.
constexpr TemplateSource kSources[] = {
    {IDD_ABOUTBOX, IDS_T_ABOUT_CAPTION, 170, 62, "MS Shell Dlg", 9, kAbout, false, false},
    {IDD_MAIN, IDS_T_MAIN_CAPTION, 559, 282, "MS Shell Dlg", 9, kMain, true, true},
    {IDD_NETWORK, IDS_T_NETWORK, 495, 309, "MS Shell Dlg", 8, kNetwork, false, false},
    {IDD_PLAN_START, IDS_PLAN_START_CAPTION, 260, 73, "MS Shell Dlg", 8, kPlanStart, false, false},
};

std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The templates with their texts in one language, made once: the texts live as long as
// the program, as the builders keep pointers to them.
class LanguageTemplates {
public:
    explicit LanguageTemplates(Language language)
    {
        for (const TemplateSource& source : kSources) {
            std::vector<ControlSpec>& specs = controls.emplace_back();
            for (const ControlSource& c : source.controls)
                specs.push_back(
                    {c.id, c.kind, Text(c.textId, language), c.x, c.y, c.width, c.height, c.flags, c.textId});
        }
        for (std::size_t k = 0; k < std::size(kSources); ++k) {
            const TemplateSource& source = kSources[k];
            templates.push_back({source.id, Text(source.captionId, language), source.width, source.height,
                                 source.fontFamily, source.pointSize, controls[k], source.resizable,
                                 source.taskbarButton, source.captionId});
        }
    }

    const DialogTemplate* Find(int id) const
    {
        for (const DialogTemplate& t : templates)
            if (t.id == id)
                return &t;
        return nullptr;
    }

private:
    const char* Text(int textId, Language language)
    {
        if (textId == NO_TEXT)
            return "";
        return texts.emplace_back(Utf8(LoadString(textId, language))).c_str();
    }

    std::deque<std::string> texts;   // a deque: adding one moves none of the others
    std::vector<std::vector<ControlSpec>> controls;
    std::vector<DialogTemplate> templates;
};

}   // namespace

const DialogTemplate* FindTemplate(int id, Language language)
{
    static const LanguageTemplates korean(Language::Korean);
    static const LanguageTemplates english(Language::English);
    return (language == Language::English ? english : korean).Find(id);
}

const DialogTemplate* FindTemplate(int id) { return FindTemplate(id, CurrentLanguage()); }

const DialogTemplate& TemplateById(int id) { return TemplateById(id, CurrentLanguage()); }

const DialogTemplate& TemplateById(int id, Language language)
{
    const DialogTemplate* t = FindTemplate(id, language);
    if (!t)
        std::abort();   // a template id is a constant of the program; a wrong one is a build fault
    return *t;
}
