// The dialogs the dialog manager makes from the templates in res/: caption, frame, font,
// and every control with its id, class, style and place, in template order.

#include "Win32TestDialog.h"

#include "DialogTemplate.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TemplateCase {
    int id;
    const wchar_t* caption;
    bool resizable;
    bool taskbarButton;   // WS_EX_APPWINDOW
};

class TemplateDialogs : public testing::TestWithParam<TemplateCase> {};

std::wstring ClassOf(HWND control)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

bool IsFrame(HWND control)
{
    return _wcsicmp(ClassOf(control).c_str(), L"Button") == 0
        && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

TEST_P(TemplateDialogs, HaveTheirCaptionFrameFontAndControls)
{
    const TemplateCase& c = GetParam();
    const DialogTemplate& t = TemplateById(c.id);
    TestDialog dialog(c.id);
    dialog.onInit = [&] {
        const HWND window = dialog.Handle();
        wchar_t caption[64] = {};
        GetWindowTextW(window, caption, 64);
        EXPECT_STREQ(caption, c.caption);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        EXPECT_EQ((style & WS_THICKFRAME) != 0, c.resizable);
        EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, c.resizable);
        EXPECT_TRUE(style & WS_SYSMENU);
        // The main window has a taskbar button of its own; the boxes it opens do not.
        const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        EXPECT_EQ((exStyle & WS_EX_APPWINDOW) != 0, c.taskbarButton) << std::hex << exStyle;

        // The template's font at its size ("MS Shell Dlg" is the platform's dialog font).
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
        const HDC screen = GetDC(window);
        EXPECT_EQ(font.lfHeight, -MulDiv(t.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72));
        ReleaseDC(window, screen);

        // Client size and every control's place, in dialog units of that font.
        RECT size{0, 0, t.width, t.height};
        MapDialogRect(window, &size);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        // The children stack in template order, with the frames under all the rest, so
        // that what they frame takes its clicks.
        std::vector<const ControlSpec*> stacked;
        for (const ControlSpec& control : t.controls)
            if (control.kind != ControlKind::GroupBox)
                stacked.push_back(&control);
        for (const ControlSpec& control : t.controls)
            if (control.kind == ControlKind::GroupBox)
                stacked.push_back(&control);
        std::vector<std::string> children;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(std::to_string(GetDlgCtrlID(child)) + (IsFrame(child) ? " frame" : ""));
        std::vector<std::string> expected;
        for (const ControlSpec* control : stacked)
            expected.push_back(std::to_string(control->id) + (control->kind == ControlKind::GroupBox ? " frame" : ""));
        EXPECT_EQ(children, expected);

        HWND child = GetWindow(window, GW_CHILD);
        for (const ControlSpec* spec : stacked) {
            const ControlSpec& control = *spec;
            ASSERT_NE(child, nullptr);
            // Place and size convert apart, as the dialog manager converts them.
            RECT place{control.x, control.y, control.width, control.height};
            MapDialogRect(window, &place);
            const Rect expectedRect{place.left, place.top, place.left + place.right, place.top + place.bottom};
            RECT actual{};
            GetWindowRect(child, &actual);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&actual), 2);
            const Rect actualRect{actual.left, actual.top, actual.right, actual.bottom};
            // A drop-down list's template height is that of its open list; a static icon
            // takes the icon's size.
            if (control.kind == ControlKind::ComboDropList) {
                EXPECT_EQ(actualRect.left, expectedRect.left) << control.id;
                EXPECT_EQ(actualRect.Width(), expectedRect.Width()) << control.id;
            } else if (control.kind != ControlKind::Icon) {
                EXPECT_EQ(actualRect, expectedRect) << control.id << " " << control.text;
            }
            const LONG childStyle = GetWindowLongW(child, GWL_STYLE);
            EXPECT_EQ((childStyle & WS_VISIBLE) == 0, (control.flags & CF_HIDDEN) != 0) << control.id;
            EXPECT_EQ((childStyle & WS_TABSTOP) != 0, (control.flags & CF_TABSTOP) != 0) << control.id;
            EXPECT_EQ((childStyle & WS_GROUP) != 0, (control.flags & CF_GROUP) != 0) << control.id;
            child = GetWindow(child, GW_HWNDNEXT);
        }
    };
    dialog.Run([] {});
}

TEST_P(TemplateDialogs, EveryControlTakesItsClicks)
{
    // A click goes to the topmost window under it that does not let it through: for each
    // control that takes clicks, the control itself (or a part of it), never a frame.
    const TemplateCase& c = GetParam();
    TestDialog dialog(c.id);
    dialog.Run([&] {
        for (const ControlSpec& control : TemplateById(c.id).controls) {
            // Frames and texts let clicks through to what lies under them.
            const HWND item = control.id == -1 ? nullptr : dialog.Item(control.id);
            if (!item || !IsWindowVisible(item) || control.kind == ControlKind::Label)
                continue;
            RECT place{};
            GetWindowRect(item, &place);
            const HWND hit = WindowFromPoint({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
            EXPECT_TRUE(hit == item || IsChild(item, hit)) << control.id << " lies under " << GetDlgCtrlID(hit);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Win32DialogTemplate, TemplateDialogs,
                         testing::Values(TemplateCase{IDD_ABOUTBOX, L"Vantrel 정보", false, false},
                                         TemplateCase{IDD_MAIN, L"Vantrel", true, true},
                                         TemplateCase{IDD_NETWORK, L"Network", false, false}),
                         [](const testing::TestParamInfo<TemplateCase>& info) {
                             return std::to_string(info.param.id);
                         });

TEST(Win32DialogTemplate, MasterBoxTakesAClick)
{
    // The Master address box lies inside the "Master" frame, which the template lists
    // after it: a click of the mouse on the box puts the caret there.
    TestDialog dialog(IDD_NETWORK);
    dialog.Run([&] {
        const HWND master = dialog.Item(IDC_NET_MASTER);
        SetFocus(dialog.Item(IDOK));
        RECT place{};
        GetWindowRect(master, &place);
        ASSERT_TRUE(SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2));
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ASSERT_EQ(SendInput(2, click, sizeof(INPUT)), 2u);
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == master; })) << "the focus is on " << GetDlgCtrlID(GetFocus());
    });
}

struct TabCase {
    const char* name;
    int templateId;
    std::vector<int> order;
};

class TabOrder : public testing::TestWithParam<TabCase> {};

TEST_P(TabOrder, TabGoesRoundTheWindowInItsOrder)
{
    const TabCase& c = GetParam();
    TestDialog dialog(c.templateId);
    std::vector<int> seen;
    dialog.Run([&] {
        SetFocus(dialog.Item(c.order.front()));
        for (std::size_t step = 0; step <= c.order.size(); ++step) {
            const HWND focus = GetFocus();
            seen.push_back(GetDlgCtrlID(focus));
            PostMessageW(focus, WM_KEYDOWN, VK_TAB, 0);
            PostMessageW(focus, WM_KEYUP, VK_TAB, 0);
            if (!PumpUntil([&] { return GetFocus() != focus; }))
                break;
        }
    });
    std::vector<int> expected = c.order;
    expected.push_back(c.order.front());   // round the whole window and back to the first
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Win32DialogTemplate, TabOrder,
    testing::Values(
        // The main window's controls in the order they have always had; the filter just
        // before the table it narrows. The hidden Close button takes no focus.
        TabCase{"Main", IDD_MAIN, {1001, 1096, 1041, 1042, 1000, 1094, 1095, 1002}},
        // The Network dialog in template order; its radio buttons are no tab stops.
        TabCase{"Network", IDD_NETWORK, {1, 2, 1106, 1107, 1108, 1175, 1176, 1177, 1178, 1179, 1188, 1086}}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// The real controls behind the template's kinds and flags.
struct ControlCase {
    int templateId;
    int id;
    const wchar_t* className;
    LONG typeMask;   // the bits of the control's type in its style
    LONG type;
    LONG alsoSet;   // further style bits it must have
};

const ControlCase kControls[] = {
    {IDD_MAIN, 1001, L"Button", BS_TYPEMASK, BS_PUSHBUTTON, 0},
    {IDD_MAIN, 1005, L"Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0},
    {IDD_MAIN, 1041, L"ComboBox", 0x3, CBS_DROPDOWNLIST, 0},
    {IDD_MAIN, 1000, L"SysListView32", LVS_TYPEMASK, LVS_REPORT, LVS_SHOWSELALWAYS | LVS_SINGLESEL},
    {IDD_MAIN, 1003, L"Static", SS_TYPEMASK, SS_LEFT, SS_CENTERIMAGE},
    {IDD_MAIN, 1094, L"Edit", ES_PASSWORD | ES_NUMBER, 0, ES_AUTOHSCROLL},
    {IDD_MAIN, 1095, L"Edit", ES_PASSWORD | ES_NUMBER, ES_PASSWORD, 0},
    {IDD_NETWORK, 1107, L"Edit", ES_PASSWORD | ES_NUMBER, ES_NUMBER, 0},
    {IDD_NETWORK, 1108, L"Edit", ES_PASSWORD | ES_NUMBER, ES_NUMBER, 0},
    {IDD_NETWORK, 1170, L"Button", BS_TYPEMASK, BS_AUTORADIOBUTTON, 0},
    {IDD_NETWORK, 1171, L"Button", BS_TYPEMASK, BS_AUTORADIOBUTTON, 0},
    {IDD_NETWORK, 1188, L"Button", BS_TYPEMASK, BS_AUTOCHECKBOX, 0},
    {IDD_NETWORK, 1086, L"Button", BS_TYPEMASK, BS_AUTOCHECKBOX, 0},
    {IDD_NETWORK, IDOK, L"Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0},
    {IDD_NETWORK, IDCANCEL, L"Button", BS_TYPEMASK, BS_PUSHBUTTON, 0},
    {IDD_ABOUTBOX, IDOK, L"Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0},
};

TEST(Win32DialogTemplate, ControlsAreThePlatformsOwnOfTheirKind)
{
    for (int templateId : {IDD_ABOUTBOX, IDD_MAIN, IDD_NETWORK}) {
        TestDialog dialog(templateId);
        dialog.onInit = [&] {
            for (const ControlCase& c : kControls) {
                if (c.templateId != templateId)
                    continue;
                const HWND control = dialog.Item(c.id);
                ASSERT_NE(control, nullptr) << c.id;
                EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), c.className), 0) << c.id;
                const LONG style = GetWindowLongW(control, GWL_STYLE);
                EXPECT_EQ(style & c.typeMask, c.type) << c.id;
                EXPECT_EQ(style & c.alsoSet, c.alsoSet) << c.id;
            }
        };
        dialog.Run([] {});
    }
}

TEST(Win32DialogTemplate, DropDownListScrollsItsEntries)
{
    TestDialog dialog(IDD_MAIN);
    dialog.onInit = [&] {
        // The box hands its scroll bar on to the list it drops down, which shows it once
        // the entries outgrow the list.
        for (int i = 0; i < 40; ++i)
            dialog.window->ComboAddString(1041, u"eth");
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        ASSERT_TRUE(GetComboBoxInfo(dialog.Item(1041), &parts));
        EXPECT_TRUE(GetWindowLongW(parts.hwndList, GWL_STYLE) & WS_VSCROLL);
    };
    dialog.Run([] {});
}

TEST(Win32DialogTemplate, RadioButtonsFormTheGroupTheTemplateStarts)
{
    TestDialog dialog(IDD_NETWORK);
    dialog.onInit = [&] {
        // From "Static" the group's next item is "DHCP", and from there it wraps round to
        // the group's first item, the label that starts it.
        const HWND first = dialog.Item(1170);
        const HWND second = GetNextDlgGroupItem(dialog.Handle(), first, FALSE);
        EXPECT_EQ(second, dialog.Item(1171));
        const HWND wrapped = GetNextDlgGroupItem(dialog.Handle(), second, FALSE);
        wchar_t text[32] = {};
        GetWindowTextW(wrapped, text, 32);
        EXPECT_STREQ(text, L"DHCP :");
    };
    dialog.Run([] {});
}

TEST(Win32DialogTemplate, AboutBoxShowsIcon128)
{
    TestDialog dialog(IDD_ABOUTBOX);
    dialog.onInit = [&] {
        const HWND icon = GetWindow(dialog.Handle(), GW_CHILD);
        EXPECT_EQ(GetWindowLongW(icon, GWL_STYLE) & SS_TYPEMASK, SS_ICON);
        EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);
    };
    dialog.Run([] {});
}

// What the program's resources ask of the system: the manifest's common controls 6 and
// per-monitor DPI awareness, and the version.
TEST(Win32DialogTemplate, ProgramResourcesReachTheSystem)
{
    // The program's activation context sends comctl32.dll to the side-by-side common
    // controls 6 (Wine reports version 5 from either copy, so the redirection is what
    // can be seen).
    ACTCTX_SECTION_KEYED_DATA redirection{};
    redirection.cbSize = sizeof redirection;
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                         &redirection));
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_PER_MONITOR_AWARE);

    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<char> info(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));   // 1.0
}

}   // namespace
