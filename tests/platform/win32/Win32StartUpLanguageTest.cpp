// The language the window starts in, chosen as main() chooses it under Wine in a Korean
// locale, and every word of the Win32 layer in it: the system menu, the About box,
// the Network dialog's Cancel and the buttons of every kind of message box (which Windows
// names in the user's UI language). The settings file is the shipped one with
// `language = en` added at its end, or one saved with a UTF-8 mark and Windows line ends.

#include "Win32TestDialog.h"

#include "LanguageChoice.h"
#include "Resource.h"
#include "Settings.h"
#include "StringIds.h"
#include "Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Windows keeps the low four bits of a system menu command for itself and uses ids from 0xF000 up
// for its own items, such as SC_MOVE, so an added id must avoid both.
constexpr unsigned kAboutCommand = 0x0010;

std::string ShippedSettings()
{
    std::ifstream file(VANTREL_SHIPPED_CONFIG, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

struct Words {
    std::wstring aboutItem, moveItem, closeItem, aboutCaption, aboutVersion, ok, cancel, yes, no;
};
// The values follow the field order of Words. Menu and button texts are compared whole, so the &
// of the access key and the tab before Alt+F4 must be there.
const Words kKorean{L"Vantrel 정보(&A)...",
                    L"이동(&M)",
                    L"닫기(&C)\tAlt+F4",
                    L"Vantrel 정보",
                    L"Vantrel, 버전 1.0",
                    L"확인",
                    L"취소",
                    L"예(&Y)",
                    L"아니요(&N)"};
const Words kEnglish{L"&About Vantrel...",
                     L"&Move",
                     L"&Close\tAlt+F4",
                     L"About Vantrel",
                     L"Vantrel, version 1.0",
                     L"OK",
                     L"Cancel",
                     L"&Yes",
                     L"&No"};

std::wstring MenuText(HMENU menu, UINT item, UINT by)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, 128, by);
    return text;
}

// The buttons of the message box a window owns, read from inside the box's loop; then
// the box is answered with its first button.
HWND boxOwner = nullptr;
std::vector<std::wstring> boxButtons;

BOOL CALLBACK ReadBox(HWND candidate, LPARAM)
{
    wchar_t kind[16] = {};
    GetClassNameW(candidate, kind, 16);
    // Ordinary dialogs share class #32770 with message boxes, so the owner is what tells the box
    // apart; a box not yet visible is left for the next tick.
    if (lstrcmpW(kind, L"#32770") != 0 || GetWindow(candidate, GW_OWNER) != boxOwner || !IsWindowVisible(candidate))
        return TRUE;
    int answer = 0;
    // The ids are tried in this fixed order, not in screen order, so a box with all three gives
    // Yes, No, Cancel. The answer keeps the first id found: IDYES (6) stays when IDNO (7) follows.
    for (const int id : {IDOK, IDYES, IDNO, IDCANCEL})
        if (const HWND button = GetDlgItem(candidate, id); button && IsWindowVisible(button)) {
            boxButtons.push_back(TextOf(button));
            answer = answer ? answer : id;
        }
    // Posted, so the box handles it in its own loop after this enumeration has ended.
    PostMessageW(candidate, WM_COMMAND, answer, 0);
    return FALSE;
}

void CALLBACK ReadAndAnswerBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &ReadBox, 0);
    // The id is the one Windows made up for a timer without a window. Until the box is up nothing
    // is collected and the timer ticks on.
    if (!boxButtons.empty())
        KillTimer(nullptr, timer);
}

std::vector<std::wstring> ButtonsOfBox(HWND owner, const std::function<void()>& show)
{
    boxOwner = owner;
    boxButtons.clear();
    // The timer must be set first, as show() returns only when the box has been answered; the
    // box's own loop delivers the ticks, 10 ms apart.
    SetTimer(nullptr, 0, 10, &ReadAndAnswerBox);
    show();
    return boxButtons;
}

struct Case {
    const char* name;
    std::string settings;
    LanguagePick option;
    bool english;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LanguageAtStart : public testing::TestWithParam<Case> {};

TEST_P(LanguageAtStart, EveryWordInTheChosenLanguage)
{
    const Case& c = GetParam();
    const Words& words = c.english ? kEnglish : kKorean;
    ASSERT_EQ(SystemLanguage(), Language::Korean) << "Wine runs in a Korean locale";

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantrel-startup-" + std::to_string(GetCurrentProcessId()) + ".conf");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // StartUpLanguage gets the path. Binary mode keeps \r\n from becoming \r\r\n.
    std::ofstream(file, std::ios::binary) << c.settings;
    std::string note;
    SetLanguage(StartUpLanguage(c.option, file.string(), note));
    std::filesystem::remove(file);
    EXPECT_EQ(note, "");
    ASSERT_EQ(CurrentLanguage(), c.english ? Language::English : Language::Korean);

    TestDialog main(IDD_MAIN);
    main.onInit = [&] { main.window->AppendSystemMenuItem(kAboutCommand, LoadString(IDS_ABOUTBOX)); };
    std::wstring aboutItem, moveItem, closeItem;
    std::vector<std::wstring> okButtons, yesNoButtons, yesNoCancelButtons;
    main.Run([&] {
        // The system's own items too, which it names in the user's UI language.
        const HMENU menu = GetSystemMenu(main.Handle(), FALSE);
        // The added item is looked for in last place: of 8 items, position 7.
        aboutItem = MenuText(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION);
        moveItem = MenuText(menu, SC_MOVE, MF_BYCOMMAND);
        closeItem = MenuText(menu, SC_CLOSE, MF_BYCOMMAND);
        okButtons = ButtonsOfBox(main.Handle(), [&] { main.window->MessageBox(u"text", u""); });
        yesNoButtons = ButtonsOfBox(main.Handle(), [&] { main.window->MessageBoxYesNo(u"question", u""); });
        yesNoCancelButtons = ButtonsOfBox(main.Handle(), [&] { main.window->MessageBoxYesNoCancel(u"question", u""); });
    });
    EXPECT_EQ(aboutItem, words.aboutItem);
    EXPECT_EQ(moveItem, words.moveItem);
    EXPECT_EQ(closeItem, words.closeItem);
    EXPECT_EQ(okButtons, std::vector<std::wstring>{words.ok});
    EXPECT_EQ(yesNoButtons, (std::vector<std::wstring>{words.yes, words.no}));
    EXPECT_EQ(yesNoCancelButtons, (std::vector<std::wstring>{words.yes, words.no, words.cancel}));
    // The main window is gone by now, so the box has no owner, and its own modal loop has to
    // deliver the timer.
    EXPECT_EQ(ButtonsOfBox(nullptr, [] { TestSystem().MessageBox(u"before any window", u"Vantrel"); }),
              std::vector<std::wstring>{words.ok});

    TestDialog about(IDD_ABOUTBOX);
    std::wstring caption;
    std::vector<std::wstring> texts;
    about.Run([&] {
        caption = TextOf(about.Handle());
        // Children come in the template's order, version text before OK, which the comparison
        // relies on. The type mask is tried on the button too: a push button has 0 or 1 there, not
        // SS_ICON (3).
        for (HWND child = GetWindow(about.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON && !TextOf(child).empty())
                texts.push_back(TextOf(child));
    });
    EXPECT_EQ(caption, words.aboutCaption);
    EXPECT_EQ(texts, (std::vector<std::wstring>{words.aboutVersion, words.ok}));

    TestDialog network(IDD_NETWORK);
    std::wstring cancel;
    network.Run([&] { cancel = TextOf(network.Item(IDC_NET_CANCEL)); });
    EXPECT_EQ(cancel, words.cancel);
}

const std::string kShipped = ShippedSettings();

// EnAddedToTheShippedFile starts its addition with a line end, so the setting gets a line of its
// own even if the file's last line is not ended. EnWithAUtf8Mark puts the setting on the very
// first line, so the mark stands directly before its key. LanguageOptionEn takes the same file as
// TheLocales and differs only in the option, which alone must turn Korean into English.
INSTANTIATE_TEST_SUITE_P(Win32, LanguageAtStart,
                         testing::Values(Case{"TheLocales", kShipped, LanguagePick::Auto, false},
                                         Case{"EnAddedToTheShippedFile", kShipped + "\r\nlanguage = en\r\n",
                                              LanguagePick::Auto, true},
                                         Case{"EnWithAUtf8Mark", "\xEF\xBB\xBFlanguage = en\r\nmax_devices = 9\r\n",
                                              LanguagePick::Auto, true},
                                         Case{"LanguageOptionEn", kShipped, LanguagePick::English, true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}   // namespace
