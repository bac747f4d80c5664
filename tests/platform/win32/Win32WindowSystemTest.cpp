// The Win32 window system: a modal dialog's life from OnInitDialog to OnDestroy, ended
// every way the rules and the user end it, a dialog owned by another, message boxes,
// and the process-wide services (busy cursor, program folder).

#include "Win32TestDialog.h"

#include "Resource.h"
#include "Win32Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Private messages past the dialog manager's own (DM_GETDEFID, DM_SETDEFID, DM_REPOSITION).
constexpr uint32_t kFirst = WM_USER + 100;
constexpr uint32_t kSecond = WM_USER + 101;

// Posts the key instead of sending it, so that it passes through the pump and IsDialogMessageW,
// which turns Enter into the default button's command and Esc into IDCANCEL. A sent key would go
// straight to the control's window procedure and skip that translation.
HWND FocusAndPostKey(TestDialog& dialog, int id, WPARAM key)
{
    const HWND item = dialog.Item(id);
    SetFocus(item);
    PostMessageW(item, WM_KEYDOWN, key, 0);
    PostMessageW(item, WM_KEYUP, key, 0);
    return item;
}

// One way to end a dialog and what must be left behind. A case with `act` has to cause at least
// one command, because the test waits for it; a case with `shows` false has to end the dialog from
// `arrange` alone.
struct EndCase {
    const char* name;
    int templateId;
    void (*arrange)(TestDialog&);   // before the window shows
    void (*act)(TestDialog&);       // once it shows; null: nothing
    int result;
    std::vector<uint32_t> messages;
    bool shows;   // ended once it shows: the modal loop shows a window when its queue is first empty
};

// clang-format off
const EndCase kEndCases[] = {
    {"EndDialogInOnInitDialog", IDD_NETWORK,
     [](TestDialog& d) { d.onInit = [&d] { d.EndDialog(42); }; }, nullptr, 42, {}, false},
    {"EndDialogFromAMessage", IDD_NETWORK,
     [](TestDialog& d) {
         d.onInit = [&d] {
             d.window->PostMessage(kFirst, 0, 0);
             d.window->PostMessage(kSecond, 0, 0);   // still queued when the window ends: dropped
         };
         // Ends the dialog on kFirst with kSecond still queued; a late delivery would add kSecond
         // to the recorded messages and break the expected {kFirst}.
         d.onMessage = [&d](uint32_t, uintptr_t, intptr_t) { d.EndDialog(7); };
     },
     nullptr, 7, {kFirst}, false},
    {"EndDialogFromATimer", IDD_MAIN,
     [](TestDialog& d) {
         d.onInit = [&d] { d.window->SetTimer(1, 1); };
         d.onTimer = [&d](unsigned) { d.EndDialog(5); };   // the timer runs on; the window no longer listens
     },
     nullptr, 5, {}, true},
    {"Button1IsOnOK", IDD_NETWORK, [](TestDialog&) {},
     [](TestDialog& d) { SendMessageW(d.Item(IDOK), BM_CLICK, 0, 0); }, IDOK, {}, true},
    {"Button2IsOnCancel", IDD_NETWORK, [](TestDialog&) {},
     [](TestDialog& d) { SendMessageW(d.Item(IDCANCEL), BM_CLICK, 0, 0); }, IDCANCEL, {}, true},
    {"EnterIsOnOK", IDD_NETWORK, [](TestDialog&) {},
     [](TestDialog& d) { FocusAndPostKey(d, 1175, VK_RETURN); }, IDOK, {}, true},
    {"EscIsOnCancel", IDD_NETWORK, [](TestDialog&) {},
     [](TestDialog& d) { FocusAndPostKey(d, 1175, VK_ESCAPE); }, IDCANCEL, {}, true},
    {"CloseBoxIsOnCancel", IDD_MAIN, [](TestDialog&) {},
     [](TestDialog& d) { PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL, {}, true},
};
// clang-format on

class ModalDialogEnds : public testing::TestWithParam<EndCase> {};

// Arranges, runs and then compares the records. Run calls EndDialog(kStepsDone) after the steps
// even where they have already ended the dialog, so the expected result also checks that the first
// EndDialog wins: a click on OK must give IDOK, not kStepsDone.
TEST_P(ModalDialogEnds, WithItsResultAfterOnDestroy)
{
    const EndCase& c = GetParam();
    TestDialog dialog(c.templateId);
    dialog.defaultOkCancel = true;
    c.arrange(dialog);
    std::function<void()> steps = [&] {
        if (c.act) {
            c.act(dialog);
            // Keys and SC_CLOSE are only posted, so their command comes while this pumps.
            // Returning from the steps earlier would let kStepsDone end the dialog first.
            EXPECT_TRUE(PumpUntil([&] { return !dialog.commands.empty(); }));
        }
        PumpPending();
    };
    // Run reports a failure if it has steps and the window never shows, so cases that end before
    // showing pass an empty function.
    const int result = dialog.Run(c.shows ? steps : std::function<void()>());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.life, (std::vector<std::string>{"init", "destroy"}));
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(dialog.window, nullptr);
    std::vector<uint32_t> messages;
    for (const Message& m : dialog.messages)
        messages.push_back(m.message);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(dialog.Shown(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(Win32WindowSystem, ModalDialogEnds, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Runs the child's modal loop inside the parent's steps. Owner and enabled state are read while
// the child is open, since its handle is gone once its Run returns; by then the parent must be
// enabled again.
TEST(Win32WindowSystem, DialogOverAnotherIsOwnedByItAndDisablesIt)
{
    TestDialog parent(IDD_MAIN);
    TestDialog child(IDD_ABOUTBOX);
    HWND owner = nullptr;
    bool parentEnabledUnderChild = true;
    int childResult = 0;
    parent.Run([&] {
        childResult = child.Run(
            [&] {
                owner = GetWindow(child.Handle(), GW_OWNER);
                parentEnabledUnderChild = IsWindowEnabled(parent.Handle());
            },
            &parent);
        EXPECT_TRUE(IsWindowEnabled(parent.Handle()));
        EXPECT_EQ(owner, parent.Handle());
    });
    EXPECT_EQ(childResult, TestDialog::kStepsDone);
    EXPECT_FALSE(parentEnabledUnderChild);
}

// --- Message boxes ---------------------------------------------------------------------

struct BoxSeen {
    bool found = false;
    HWND owner = nullptr;
    std::wstring caption;
    std::vector<std::wstring> texts;
    std::vector<int> buttons;   // ids of the visible buttons
};

// Shared by the callbacks below, which get no context of their own: a timer procedure has no user
// argument and the enumerations pass 0. Each message box test resets seenBox and sets boxAvoid
// before its box opens.
BoxSeen seenBox;
HWND boxAvoid = nullptr;   // the test's own dialog

BOOL CALLBACK CollectChild(HWND child, LPARAM)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    if (lstrcmpiW(className, L"Static") == 0 && text[0])
        seenBox.texts.push_back(text);
    if (lstrcmpiW(className, L"Button") == 0 && IsWindowVisible(child))
        seenBox.buttons.push_back(GetDlgCtrlID(child));
    return TRUE;
}

// Takes the first visible window of the system dialog class "#32770" other than boxAvoid, which is
// excluded because a dialog made from a template can have that class too. TRUE continues the
// enumeration, FALSE stops it.
BOOL CALLBACK FindBox(HWND candidate, LPARAM)
{
    wchar_t className[32] = {};
    GetClassNameW(candidate, className, 32);
    if (candidate == boxAvoid || lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(candidate))
        return TRUE;
    seenBox.found = true;
    seenBox.owner = GetWindow(candidate, GW_OWNER);
    wchar_t caption[256] = {};
    GetWindowTextW(candidate, caption, 256);
    seenBox.caption = caption;
    EnumChildWindows(candidate, &CollectChild, 0);
    // Posted, so the box closes from its own loop after this callback has returned, not in the
    // middle of the enumeration.
    PostMessageW(candidate, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// Runs in the box's own modal loop: reads the box, then presses OK.
void CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A tick that comes before the box is visible finds nothing and leaves the timer running for
    // another try. For a timer without a window, `timer` is the id SetTimer made up, the one
    // KillTimer needs.
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, 0);
    if (seenBox.found)
        KillTimer(nullptr, timer);
}

struct BoxCase {
    const char* name;
    bool ownedByWindow;
};

class MessageBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowTextAndCaptionWithOnlyOK)
{
    seenBox = {};
    const std::u16string text = u"Windows 소켓을 초기화하지 못했습니다.";
    HWND expectedOwner = nullptr;
    if (GetParam().ownedByWindow) {
        TestDialog dialog(IDD_MAIN);
        dialog.Run([&] {
            boxAvoid = expectedOwner = dialog.Handle();
            // Set before the call, because MessageBox blocks until the box closes and only its own
            // loop can dispatch the timer.
            SetTimer(nullptr, 0, 10, &ReadAndCloseBox);
            dialog.window->MessageBox(text, u"Vantrel");
        });
    } else {
        boxAvoid = nullptr;
        SetTimer(nullptr, 0, 10, &ReadAndCloseBox);
        TestSystem().MessageBox(text, u"Vantrel");
    }
    ASSERT_TRUE(seenBox.found);
    EXPECT_EQ(seenBox.owner, expectedOwner);
    EXPECT_EQ(seenBox.caption, L"Vantrel");
    // wchar_t is 16 bits wide on Windows, so copying the UTF-16 units one by one keeps the Korean
    // text intact.
    EXPECT_NE(std::find(seenBox.texts.begin(), seenBox.texts.end(), std::wstring(text.begin(), text.end())),
              seenBox.texts.end());
    EXPECT_EQ(seenBox.buttons, std::vector<int>{IDOK});
}

INSTANTIATE_TEST_SUITE_P(Win32WindowSystem, MessageBoxes,
                         testing::Values(BoxCase{"OwnedByNoWindow", false}, BoxCase{"OwnedByTheWindow", true}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// --- Process-wide services -------------------------------------------------------------

// ShellExecute's error (no program takes such a link) is the rules' failure, at once. A
// scheme no one handles: nothing is started, nothing goes on the network.
TEST(Win32WindowSystem, LinkNoProgramTakesFails)
{
    int failures = 0;
    TestSystem().OpenUrl(u"vantrel-test-unhandled:10.9.0.1", [&] { ++failures; });
    EXPECT_EQ(failures, 1);
}

TEST(Win32WindowSystem, WaitCursorIsCountedAndKeptOverWindows)
{
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(arrow);
    CWindowSystem& system = TestSystem();
    {
        CWaitCursor outer(system);
        CWaitCursor inner(system);
        EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), arrow);
    system.BeginWaitCursor();
    system.BeginWaitCursor();
    system.EndWaitCursor();
    EXPECT_EQ(GetCursor(), wait);   // the outer one still holds

    // Moving over a window asks it for its cursor: it keeps the hourglass while busy.
    TestDialog dialog(IDD_MAIN);
    HCURSOR busyOverWindow = nullptr;
    HCURSOR idleOverWindow = nullptr;
    dialog.Run([&] {
        // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
        // word.
        const LPARAM over = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
        SendMessageW(dialog.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Handle()), over);
        busyOverWindow = GetCursor();
        // Two begins and one end left one hold, which this releases; the same message must now
        // bring the arrow.
        system.EndWaitCursor();
        SendMessageW(dialog.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Handle()), over);
        idleOverWindow = GetCursor();
    });
    EXPECT_EQ(busyOverWindow, wait);
    EXPECT_EQ(idleOverWindow, arrow);
    system.EndWaitCursor();   // one too many changes nothing
    EXPECT_EQ(GetCursor(), arrow);
}

TEST(Win32WindowSystem, ProgramFolderIsTheProgramsOwnIn8BitForm)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string expected = path;
    // Splits at the last backslash: "C:\dir\test.exe" gives the name "test.exe" and the folder
    // "C:\dir", without a trailing separator.
    const std::string name = expected.substr(expected.find_last_of('\\') + 1);
    expected.resize(expected.find_last_of('\\'));
    const std::string folder = TestSystem().ProgramFolder();
    EXPECT_EQ(folder, expected);
    // The rules join it with "/" and a file name.
    EXPECT_NE(GetFileAttributesA((folder + "/" + name).c_str()), INVALID_FILE_ATTRIBUTES);
}

// A visible top-level window whose caption holds `piece`, and its process; null for none.
std::pair<HWND, DWORD> WindowWithCaption(const std::wstring& piece)
{
    struct Search {
        const std::wstring& piece;
        HWND found = nullptr;
    } search{piece};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (IsWindowVisible(window) && std::wstring(text).find(s.piece) != std::wstring::npos) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    DWORD pid = 0;
    if (search.found)
        GetWindowThreadProcessId(search.found, &pid);
    return {search.found, pid};
}

// A .conf has no program of its own on most PCs (nor here): the user's settings file
// opens in Notepad all the same.
TEST(Win32WindowSystem, TextFileWithoutAProgramOpensInNotepad)
{
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring name = L"vantrel-open-" + std::to_wstring(GetCurrentProcessId()) + L".conf";
    const std::wstring file = std::wstring(temp) + name;
    const HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    CloseHandle(made);

    ASSERT_TRUE(TestSystem().OpenTextFile(Utf8FromWide(file)));
    std::pair<HWND, DWORD> editor{};
    for (int waited = 0; waited < 600 && !editor.first; ++waited) {   // up to a minute on a busy machine
        Sleep(100);
        editor = WindowWithCaption(name);
    }
    EXPECT_TRUE(editor.first) << "no window shows the file";
    if (const HANDLE process = editor.second ? OpenProcess(PROCESS_TERMINATE, FALSE, editor.second) : nullptr) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
    }
    DeleteFileW(file.c_str());
}

}   // namespace
