/*
 * Runs a test's steps inside a dialog's modal loop and records what the window reports. Run stores
 * the steps and enters DoModal; OnInitDialog leaves the object's pointer in a window property and
 * starts a timer; WhenShown waits until the window is visible, takes the pointer back, runs the
 * steps and ends the dialog. Steps that cause further messages pump them with PumpUntil or
 * PumpPending, which both go through Handle, so dialog keys work as in the modal loop.
 */
#include "Win32TestDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT_PTR kShownTimer = 0x7E57;
constexpr ULONGLONG kPumpBoundMs = 10'000;

// Runs one message as the dialog manager's modal loop would.
void Handle(MSG& msg)
{
    // A message without a window, such as a tick of a timer set with no window, has no dialog to
    // go to and is dispatched directly.
    const HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && IsDialogMessageW(root, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}   // namespace

CWindowSystem& TestSystem()
{
    static const std::unique_ptr<CWindowSystem> system = [] {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        return CreateWindowSystem(argc, argv);
    }();
    return *system;
}

bool PumpUntil(const std::function<bool()>& done, const MessageWatch& watch)
{
    const ULONGLONG until = GetTickCount64() + kPumpBoundMs;
    while (!done()) {
        if (GetTickCount64() > until)
            return false;
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Waking after 50 ms even without input lets done() notice things no message
            // announces, such as another process ending.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        if (watch && watch(msg) == Then::Drop)
            continue;
        Handle(msg);
    }
    return true;
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        Handle(msg);
}

TestDialog::TestDialog(int templateId, CWindowSystem& system) : CDialog(system, templateId) {}

int TestDialog::Run(std::function<void()> steps, CDialog* parent)
{
    steps_ = std::move(steps);
    const int result = DoModal(parent);
    if (steps_ && !shown_)
        ADD_FAILURE() << "the window never showed; DoModal returned " << result;
    return result;
}

void CALLBACK TestDialog::WhenShown(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    if (!IsWindowVisible(dialog))
        return;
    // Killed before the steps run: they may pump messages, and a further tick would come in the
    // middle of them.
    KillTimer(dialog, timer);
    auto* self = reinterpret_cast<TestDialog*>(GetPropW(dialog, L"TestDialog"));
    RemovePropW(dialog, L"TestDialog");
    if (!self || !self->window)
        return;
    self->shown_ = true;
    if (self->steps_)
        self->steps_();
    self->EndDialog(kStepsDone);
}

int TestDialog::OnInitDialog()
{
    ++inits;
    life.push_back(window ? "init" : "init without window");
    windowThread_ = GetCurrentThreadId();
    // The dialog manager shows the window once its queue is first empty; the steps wait
    // for that on a timer of their own, apart from the window's.
    SetPropW(Handle(), L"TestDialog", this);
    ::SetTimer(Handle(), kShownTimer, 1, &TestDialog::WhenShown);
    if (onInit)
        onInit();
    return 1;
}

void TestDialog::OnCommand(int id, int notifyCode)
{
    commands.push_back({id, notifyCode, window->IsDlgButtonChecked(id)});
    if (defaultOkCancel)
        CDialog::OnCommand(id, notifyCode);
}

void TestDialog::OnListItemChanged(int listId, int row, bool checked) { itemChanges.push_back({listId, row, checked}); }

void TestDialog::OnListDoubleClick(int listId, int row) { doubleClicks.push_back({listId, row}); }

void TestDialog::OnHeaderItemClick(int listId, int column, int cursorX)
{
    headerClicks.push_back({listId, column, cursorX});
}

intptr_t TestDialog::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    messages.push_back({message, wParam, lParam, GetCurrentThreadId() == windowThread_});
    if (onMessage)
        onMessage(message, wParam, lParam);
    // Message plus one lets a sender tell this reply from a default 0: WM_USER + 100 gives WM_USER
    // + 101.
    return static_cast<intptr_t>(message) + 1;
}

void TestDialog::OnSize() { ++sizes; }

void TestDialog::OnSysCommand(unsigned command) { sysCommands.push_back(command); }

void TestDialog::OnTimer(unsigned timerId)
{
    timers.push_back(timerId);
    if (onTimer)
        onTimer(timerId);
}

void TestDialog::OnDestroy()
{
    // Plain "destroy" means the window was still set and already hidden; otherwise the question
    // mark makes a comparison with "destroy" fail.
    life.push_back(window && !IsWindowVisible(Handle()) ? "destroy" : "destroy?");
    if (onDestroy)
        onDestroy();
}
