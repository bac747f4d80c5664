// The main window on the Win32 layer, at the dpi of the screen it starts on (Wine's
// LogPixels, which the test's run sets; VANTREL_EXPECT_DPI says which): no control over
// another, every one inside the client area and every column heading whole, the columns
// at their 96-dpi widths scaled, rows as high before the first mark as after, the window
// on its screen (at 150 % a 1280 x 800 one). And the move to a screen of another density,
// which Wine never reports: the message as the system sends it.

#include "MainWindowKit.h"

#include "ColumnTable.h"
#include "DialogTemplate.h"
#include "Win32Api.h"   // before any other Windows header
#include "Win32MainWindowRun.h"
#include "Win32TestDialog.h"
#include "Win32Window.h"

#include "ProcessWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

int ExpectedDpi()
{
    const char* dpi = std::getenv("VANTREL_EXPECT_DPI");
    return dpi ? std::atoi(dpi) : BASE_DPI;
}

std::string Text(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
         + std::to_string(r.bottom) + "}";
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

bool IsGroupBox(HWND control)
{
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return lstrcmpiW(name, L"Button") == 0 && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A label's or push button's text fits it in its own font.
void ExpectTextWhole(HWND control)
{
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const bool label = lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT;
    const bool button = lstrcmpiW(name, L"Button") == 0
                     && ((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    wchar_t text[128] = {};
    const int length = GetWindowTextW(control, text, 128);
    if ((!label && !button) || length == 0)
        return;
    const HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, length, &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    RECT client{};
    GetClientRect(control, &client);
    EXPECT_LE(extent.cx, client.right) << GetDlgCtrlID(control) << " \"" << std::wstring(text).size() << " chars\"";
}

// Every visible control whole inside the client area, none over another (a group box
// holds the controls of its group).
void ExpectControlsApartAndInside(HWND window, std::size_t atLeast)
{
    RECT client{};
    GetClientRect(window, &client);
    struct Placed {
        int id;
        RECT rect;
    };
    std::vector<Placed> shown;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_TRUE(Inside(rect, client)) << GetDlgCtrlID(child) << " at " << Text(rect) << " in " << Text(client);
        EXPECT_GT(rect.right - rect.left, 0) << GetDlgCtrlID(child);
        ExpectTextWhole(child);
        if (!IsGroupBox(child))
            shown.push_back({GetDlgCtrlID(child), rect});
    }
    EXPECT_GE(shown.size(), atLeast);
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &shown[a].rect, &shown[b].rect))
                << shown[a].id << " " << Text(shown[a].rect) << " over " << shown[b].id << " " << Text(shown[b].rect);
        }
}

// The columns at their 96-dpi widths at `dpi` (the last takes the rest), and every
// heading, with the header's image before the first, as wide as its text needs.
void ExpectColumnsAt(HWND window, int dpi)
{
    const HWND list = GetDlgItem(window, IDC_DEVICE_LIST);
    const HWND header = ListView_GetHeader(list);
    for (int column = 0; column < COL_RESULT; ++column)
        EXPECT_EQ(ListView_GetColumnWidth(list, column), ScaleForDpi(ColumnOf(column).width, dpi)) << column;

    int imageWidth = 0, imageHeight = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0)), &imageWidth,
                          &imageHeight);
    EXPECT_EQ(imageHeight, ScaleForDpi(16, dpi));
    const HDC dc = GetDC(header);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
    const RowCells headings = ColumnHeadings();
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        const std::u16string& heading = headings[static_cast<std::size_t>(column)];
        SIZE text{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(heading.c_str()), static_cast<int>(heading.size()),
                              &text);
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        EXPECT_GE(item.right - item.left, text.cx + (column == 0 ? imageWidth : 0)) << column;
    }
    SelectObject(dc, previous);
    ReleaseDC(header, dc);
}

// Runs the main window on fake engines; `steps` run once it shows, then it closes.
void RunMainWindow(const std::function<void(CVantrelDlg&, HWND)>& steps)
{
    EXPECT_TRUE(RunWin32MainWindow(steps)) << "the window never showed";
}

TEST(ScaledWindow, EveryControlWholeAndApartAtTheScreensDpi)
{
    const int dpi = ExpectedDpi();
    RunMainWindow([&](CVantrelDlg& dialog, HWND window) {
        ASSERT_EQ(dialog.window->GetDpi(), dpi) << "the run did not set the screen's dpi";
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -MulDiv(9, dpi, 72));

        ExpectControlsApartAndInside(window, 12);
        ExpectColumnsAt(window, dpi);

        // The window lies on its screen's work area; at 150 % that is a laptop's 1280 x 800.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
        RECT outer{};
        GetWindowRect(window, &outer);
        EXPECT_TRUE(Inside(outer, monitor.rcWork)) << Text(outer) << " on " << Text(monitor.rcWork);
        if (dpi == 144) {
            EXPECT_EQ(monitor.rcMonitor.right - monitor.rcMonitor.left, 1280);
            EXPECT_EQ(monitor.rcMonitor.bottom - monitor.rcMonitor.top, 800);
        }
    });
}

TEST(ScaledWindow, RowsAreAsHighBeforeTheFirstMarkAsAfter)
{
    RunMainWindow([](CVantrelDlg& dialog, HWND window) {
        const HWND list = GetDlgItem(window, IDC_DEVICE_LIST);
        for (const char* mac : {"02:00:00:00:00:01", "02:00:00:00:00:02"}) {
            EngineEvent heard;
            ClearEvent(heard);
            heard.code = SCAN_MSG_DEVICE;
            heard.record = Device(mac);
            dialog.AddOrUpdateRow(heard);
        }
        ASSERT_EQ(dialog.deviceList.GetItemCount(), 2);
        RECT before{};
        ListView_GetItemRect(list, 1, &before, LVIR_BOUNDS);
        const int height = before.bottom - before.top;
        EXPECT_GE(height, ScaleForDpi(16, dialog.window->GetDpi()));   // the marks fit

        dialog.SetResult(dialog.DeviceOfRow(0), u"Failed to set network", u"No reply");
        EXPECT_EQ(dialog.window->ListGetItemTip(IDC_DEVICE_LIST, 0, COL_RESULT), u"No reply");
        RECT after{};
        ListView_GetItemRect(list, 1, &after, LVIR_BOUNDS);
        EXPECT_EQ(after.bottom - after.top, height);
        EXPECT_EQ(after.top, before.top);
        dialog.OnClear();
    });
}

// The boxes the main window opens, made by the dialog manager from their templates at
// the screen's dpi: each control whole, none over another, the box on its screen. And
// moved to a denser screen, a box keeps its template's size in the new font.
class TemplateBox : public CDialog {
public:
    TemplateBox(int templateId, std::function<void(CWindow&, HWND)> steps)
        : CDialog(TestSystem(), templateId), steps_(std::move(steps))
    {
    }
    int OnInitDialog() override
    {
        window->PostMessage(kRunSteps, 0, 0);   // once the box has shown
        return 1;
    }
    intptr_t OnMessage(uint32_t message, uintptr_t, intptr_t) override
    {
        if (message == kRunSteps) {
            steps_(*window, static_cast<Win32Window*>(window)->Handle());
            EndDialog(IDOK);
        }
        return 0;
    }

private:
    static constexpr uint32_t kRunSteps = 0x0500;
    std::function<void(CWindow&, HWND)> steps_;
};

TEST(ScaledWindow, BoxesWholeAndApartAtTheScreensDpi)
{
    for (const auto& [templateId, controls] : {std::pair{IDD_NETWORK, 26u}, std::pair{IDD_ABOUTBOX, 3u}}) {
        SCOPED_TRACE(templateId);
        bool ran = false;
        TemplateBox box(templateId, [&](CWindow& layer, HWND window) {
            ran = true;
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(layer.GetDpi(), ExpectedDpi());
            ExpectControlsApartAndInside(window, controls - (templateId == IDD_NETWORK ? 3u : 0u));
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
            RECT outer{};
            GetWindowRect(window, &outer);
            EXPECT_TRUE(Inside(outer, monitor.rcWork)) << Text(outer);

            if (ExpectedDpi() != BASE_DPI)
                return;
            // To 150 %: the client is the template's size in the template's font at 144 dpi.
            RECT suggested = outer;
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(layer.GetDpi(), 144);
            const HWND first = GetDlgItem(window, IDOK);   // a control with text
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0)), sizeof font, &font);
            const DialogTemplate& t = TemplateById(templateId);
            EXPECT_EQ(font.lfHeight, -MulDiv(t.pointSize, 144, 72));
            const HDC dc = GetDC(window);
            const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SIZE letters{};
            GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
            SelectObject(dc, previous);
            ReleaseDC(window, dc);
            RECT client{};
            GetClientRect(window, &client);
            EXPECT_EQ(client.right, MulDiv(t.width, (letters.cx / 26 + 1) / 2, 4));
            EXPECT_EQ(client.bottom, MulDiv(t.height, metrics.tmHeight, 8));
            ExpectControlsApartAndInside(window, controls - (templateId == IDD_NETWORK ? 3u : 0u));
        });
        box.DoModal();
        EXPECT_TRUE(ran);
    }
}

// WM_DPICHANGED as the system sends it when the window is dragged to a screen of 150 %:
// the template's font at the new dpi on every control, the controls at their template
// places for it, then the rules' layout; the columns and the header's image scale.
TEST(ScaledWindow, MovedToADenserScreenTakesItsFontPlacesAndColumns)
{
    if (ExpectedDpi() != BASE_DPI)
        GTEST_SKIP() << "starts at 96 dpi";
    RunMainWindow([](CVantrelDlg& dialog, HWND window) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT suggested = monitor.rcWork;   // a screen smaller than the window at 150 %
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

        EXPECT_EQ(dialog.window->GetDpi(), 144);
        RECT outer{};
        GetWindowRect(window, &outer);
        EXPECT_TRUE(EqualRect(&outer, &suggested)) << Text(outer);
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(window, IDC_SCAN), WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_EQ(font.lfHeight, -MulDiv(9, 144, 72));
        ExpectControlsApartAndInside(window, 12);
        ExpectColumnsAt(window, 144);
    });
}

}   // namespace
