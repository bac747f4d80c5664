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

        // Template order is the order of the children, and the tab order.
        std::vector<int> ids;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ids.push_back(GetDlgCtrlID(child));
        std::vector<int> expected;
        for (const ControlSpec& control : t.controls)
            expected.push_back(control.id);
        EXPECT_EQ(ids, expected);

        HWND child = GetWindow(window, GW_CHILD);
        for (const ControlSpec& control : t.controls) {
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

INSTANTIATE_TEST_SUITE_P(Win32DialogTemplate, TemplateDialogs,
                         testing::Values(TemplateCase{IDD_ABOUTBOX, L"Vantrel 정보", false, false},
                                         TemplateCase{IDD_MAIN, L"Vantrel", true, true},
                                         TemplateCase{IDD_NETWORK, L"Network", false, false}),
                         [](const testing::TestParamInfo<TemplateCase>& info) {
                             return std::to_string(info.param.id);
                         });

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
