// The main window on the Win32 layer, at the dpi of the screen it starts on (Wine's
// LogPixels, which the test's run sets; VANTREL_EXPECT_DPI says which): no control over
// another, every one inside the client area and every column heading whole, the columns
// at their 96-dpi widths scaled, rows as high before the first mark as after, the window
// on its screen (at 150 % a 1280 x 800 one). And the move to a screen of another density,
// which Wine never reports: the message as the system sends it.

#include "MainWindowKit.h"

#include "ColumnTable.h"
#include "Win32Api.h"   // before any other Windows header

#include "ProcessWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

CWindowSystem& System()
{
    static const std::unique_ptr<CWindowSystem> system = [] {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        return CreateWindowSystem(argc, argv);
    }();
    return *system;
}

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

// Every visible control whole inside the client area, none over another.
void ExpectControlsApartAndInside(HWND window)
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
        shown.push_back({GetDlgCtrlID(child), rect});
    }
    EXPECT_GE(shown.size(), 12u);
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
    EngineLog log;
    CVantrelDlg dialog(System());
    dialog.adapterSource = [] { return std::optional(TwoAdapters()); };
    dialog.engineFactory = [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); };
    dialog.interfaceWatchFactory = [](std::function<void()>) { return std::unique_ptr<InterfaceWatch>(); };
    dialog.userStateFile.clear();
    dialog.changeLogFile.clear();

    static std::function<void()> onTimer;
    bool ran = false;
    onTimer = [&] {
        const HWND window = FindProcessWindow(GetCurrentProcessId(), L"Vantrel");
        if (!window || ran)
            return;
        ran = true;
        steps(dialog, window);
        PostMessageW(window, WM_CLOSE, 0, 0);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { onTimer(); });
    dialog.DoModal();
    KillTimer(nullptr, timer);
    onTimer = nullptr;
    EXPECT_TRUE(ran) << "the window never showed";
}

TEST(ScaledWindow, EveryControlWholeAndApartAtTheScreensDpi)
{
    const int dpi = ExpectedDpi();
    RunMainWindow([&](CVantrelDlg& dialog, HWND window) {
        ASSERT_EQ(dialog.window->GetDpi(), dpi) << "the run did not set the screen's dpi";
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -MulDiv(9, dpi, 72));

        ExpectControlsApartAndInside(window);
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
        CCheckListCtrl& rows = dialog.deviceList;
        ASSERT_EQ(rows.InsertItem(0, u"1", nullptr), 0);
        ASSERT_EQ(rows.InsertItem(1, u"2", nullptr), 1);
        RECT before{};
        ListView_GetItemRect(list, 1, &before, LVIR_BOUNDS);
        const int height = before.bottom - before.top;
        EXPECT_GE(height, ScaleForDpi(16, dialog.window->GetDpi()));   // the marks fit

        dialog.window->ListSetItemTip(IDC_DEVICE_LIST, 0, COL_RESULT, u"No reply");
        RECT after{};
        ListView_GetItemRect(list, 1, &after, LVIR_BOUNDS);
        EXPECT_EQ(after.bottom - after.top, height);
        EXPECT_EQ(after.top, before.top);
        rows.DeleteAllItems();
    });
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
        ExpectControlsApartAndInside(window);
        ExpectColumnsAt(window, 144);
    });
}

}   // namespace
