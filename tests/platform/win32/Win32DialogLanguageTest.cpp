// The dialogs in the language of the locale Wine was started in (VANTREL_EXPECT_LANGUAGE
// names it: ko or en): every caption, label and button shows its language's text from
// the string table, none is empty, and each fits its control in the dialog's font.

#include "Win32TestDialog.h"

#include "DialogTemplate.h"
#include "LanguageChoice.h"
#include "Resource.h"
#include "Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The width the control's text takes in the control's font, mnemonic marks left out.
int TextWidth(HWND control, const std::wstring& text)
{
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return box.right - box.left;
}

// The room the control's own parts take beside its text.
int Decoration(ControlKind kind)
{
    switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: return 4 * GetSystemMetrics(SM_CXEDGE);
    case ControlKind::GroupBox: return 2 * GetSystemMetrics(SM_CXEDGE);
    default: return 0;
    }
}

Language Expected()
{
    const char* name = std::getenv("VANTREL_EXPECT_LANGUAGE");
    return name && std::string(name) == "en" ? Language::English : Language::Korean;
}

class DialogLanguage : public testing::TestWithParam<int> {};

TEST_P(DialogLanguage, TextsOfTheLocalesLanguageThatFit)
{
    // As the program starts: the user's UI language, with neither option nor setting.
    SetLanguage(ChooseLanguage(LanguagePick::Auto, LanguagePick::Auto, SystemLanguage()));
    ASSERT_EQ(CurrentLanguage(), Expected()) << "the UI language Wine reports";
    const Language language = Expected();

    const DialogTemplate& t = TemplateById(GetParam(), language);
    TestDialog dialog(GetParam());
    dialog.onInit = [&] {
        const HWND window = dialog.Handle();
        EXPECT_EQ(TextOf(window), Wide(LoadString(t.captionId, language)));
        EXPECT_FALSE(TextOf(window).empty());
        // The children in stacking order: the frames under the rest, each in template order.
        std::vector<ControlSpec> stacked(t.controls.begin(), t.controls.end());
        std::stable_partition(stacked.begin(), stacked.end(),
                              [](const ControlSpec& spec) { return spec.kind != ControlKind::GroupBox; });
        HWND child = GetWindow(window, GW_CHILD);
        for (const ControlSpec& control : stacked) {
            ASSERT_NE(child, nullptr);
            if (control.textId != 0) {
                const std::wstring text = TextOf(child);
                EXPECT_FALSE(text.empty()) << control.id;
                EXPECT_EQ(text, Wide(LoadString(control.textId, language))) << control.id;
                RECT place{0, 0, control.width, control.height};
                MapDialogRect(window, &place);
                const int needed = TextWidth(child, text) + Decoration(control.kind);
                EXPECT_LE(needed, place.right) << control.id << " " << control.text;
            }
            child = GetWindow(child, GW_HWNDNEXT);
        }
    };
    dialog.Run([] {});
}

INSTANTIATE_TEST_SUITE_P(Win32DialogLanguage, DialogLanguage, testing::Values(IDD_ABOUTBOX, IDD_MAIN, IDD_NETWORK),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}   // namespace
