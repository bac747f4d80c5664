// The three dialog templates as data: control ids, kinds, texts, and positions and
// sizes in dialog units, in template order (which is also the tab order).

#include "DialogTemplate.h"

#include <cstdlib>

namespace {

constexpr unsigned TAB = CF_TABSTOP;
constexpr unsigned GRP = CF_GROUP;
constexpr unsigned VC = CF_CENTER_V;

// About box.
constexpr ControlSpec kAbout[] = {
    {-1, ControlKind::Icon, "", 14, 14, 21, 20, CF_NONE},
    {-1, ControlKind::Label, "Vantrel, 버전 1.0", 42, 14, 114, 8, CF_NONE},
    {1, ControlKind::DefPushButton, "확인", 113, 41, 50, 14, GRP | TAB},
};

// Main window.
constexpr ControlSpec kMain[] = {
    {1001, ControlKind::PushButton, "Scan", 7, 7, 86, 14, TAB},
    {1096, ControlKind::PushButton, "Network", 97, 25, 86, 14, TAB},
    {1041, ControlKind::ComboDropList, "", 96, 7, 330, 195, TAB},
    {1000, ControlKind::ListView, "", 7, 49, 542, 205, TAB},
    {1005, ControlKind::DefPushButton, "Close", 499, 256, 50, 14, CF_HIDDEN | TAB},
    {1003, ControlKind::Label, "Stopped", 7, 256, 211, 14, VC},
    {1036, ControlKind::Label, "User ID :", 432, 7, 35, 14, CF_NONE},
    {1037, ControlKind::Label, "Password :", 432, 25, 35, 14, CF_NONE},
    {1094, ControlKind::Edit, "", 474, 7, 78, 14, TAB},
    {1095, ControlKind::Edit, "", 474, 25, 78, 14, CF_PASSWORD | TAB},
    {1002, ControlKind::PushButton, "Clear", 7, 25, 86, 14, TAB},
    {-1, ControlKind::Label, "Filter", 190, 25, 24, 14, VC},
    {1042, ControlKind::Edit, "", 216, 25, 210, 14, TAB},
};

// Network settings. The radio buttons form one group: it starts at the "DHCP :" label
// and ends where the "IP Address :" label starts the next one.
constexpr ControlSpec kNetwork[] = {
    {1, ControlKind::DefPushButton, "Apply", 191, 288, 50, 14, TAB},
    {2, ControlKind::PushButton, "취소", 252, 288, 50, 14, TAB},
    {-1, ControlKind::GroupBox, "Network", 7, 7, 481, 116, CF_NONE},
    {-1, ControlKind::Label, "DHCP :", 22, 22, 73, 12, GRP | VC},
    {1170, ControlKind::RadioButton, "Static", 127, 22, 68, 12, CF_NONE},
    {1171, ControlKind::RadioButton, "DHCP", 202, 22, 68, 12, CF_NONE},
    {-1, ControlKind::Label, "IP Address :", 22, 36, 73, 12, GRP | VC},
    {-1, ControlKind::Label, "Netmask :", 22, 52, 73, 12, GRP | VC},
    {-1, ControlKind::Label, "Gateway :", 22, 68, 73, 12, GRP | VC},
    {-1, ControlKind::Label, "DNS 1 :", 22, 86, 73, 12, GRP | VC},
    {-1, ControlKind::Label, "DNS 2 :", 22, 102, 73, 12, GRP | VC},
    {-1, ControlKind::Label, "Master address :", 22, 205, 73, 12, GRP | VC},
    {1106, ControlKind::Edit, "", 127, 205, 231, 12, TAB},
    {-1, ControlKind::GroupBox, "Port", 7, 127, 481, 63, CF_NONE},
    {-1, ControlKind::Label, "Http Port:", 22, 154, 73, 12, GRP | VC},
    {1107, ControlKind::Edit, "", 127, 154, 231, 12, CF_DIGITS_ONLY | TAB},
    {-1, ControlKind::Label, "Https Port :", 21, 170, 73, 12, GRP | VC},
    {1108, ControlKind::Edit, "", 127, 170, 231, 12, CF_DIGITS_ONLY | TAB},
    {1175, ControlKind::Edit, "", 127, 36, 231, 12, TAB},
    {1176, ControlKind::Edit, "", 127, 52, 231, 12, TAB},
    {1177, ControlKind::Edit, "", 127, 68, 231, 12, TAB},
    {1178, ControlKind::Edit, "", 127, 86, 231, 12, TAB},
    {1179, ControlKind::Edit, "", 127, 102, 231, 12, TAB},
    {1188, ControlKind::CheckBox, "Sequential", 368, 36, 79, 12, TAB},
    {-1, ControlKind::GroupBox, "Master", 7, 194, 481, 30, CF_NONE},
    {1086, ControlKind::CheckBox, "Https", 128, 137, 79, 12, TAB},
};

// "MS Shell Dlg" is the platform's alias for its dialog font; the builder maps it to
// this platform's default user-interface font.
constexpr DialogTemplate kTemplates[] = {
    {100, "Vantrel 정보", 170, 62, "MS Shell Dlg", 9, kAbout, false, false},
    {102, "Vantrel", 559, 282, "MS Shell Dlg", 9, kMain, true, true},
    {147, "Network", 495, 309, "MS Shell Dlg", 8, kNetwork, false, false},
};

}   // namespace

const DialogTemplate* FindTemplate(int id)
{
    for (const DialogTemplate& t : kTemplates)
        if (t.id == id)
            return &t;
    return nullptr;
}

const DialogTemplate& TemplateById(int id)
{
    const DialogTemplate* t = FindTemplate(id);
    if (!t)
        std::abort();   // a template id is a constant of the program; a wrong one is a build fault
    return *t;
}
