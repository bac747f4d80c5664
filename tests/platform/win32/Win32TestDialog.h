#pragma once
// Rules for tests of the Win32 window layer: they record what a window tells them, and
// run a test's steps inside the window's own modal loop once it shows, the way a user's
// actions would arrive. The steps wait for what they cause with PumpUntil, a loop that
// handles the thread's messages as the dialog's modal loop does.

#include "Win32Api.h"
#include "Win32Window.h"

#include "CDialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The process's window system, made once as main() makes it.
CWindowSystem& TestSystem();

struct Command {
    int id;
    int code;
    bool checked;   // the item's check state when the command came
    bool operator==(const Command&) const = default;
};

struct Message {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool onWindowThread;
    bool operator==(const Message&) const = default;
};

struct HeaderClick {
    int list;
    int column;
    int cursorX;
    bool operator==(const HeaderClick&) const = default;
};

struct ListEvent {
    int list;
    int row;
    bool operator==(const ListEvent&) const = default;
};
struct ItemChange {
    int list;
    int row;
    bool checked;
    bool operator==(const ItemChange&) const = default;
};

class TestDialog : public CDialog {
public:
    explicit TestDialog(int templateId, CWindowSystem& system = TestSystem());

    // Runs the dialog modally; `steps` run once it shows, then it ends (if the steps did
    // not end it) with kStepsDone. Returns DoModal's result. Without steps the window may
    // end before it shows; with them, a window that never shows fails the test.
    static constexpr int kStepsDone = 0x5EED;
    int Run(std::function<void()> steps, CDialog* parent = nullptr);

    bool Shown() const { return shown_; }   // the window has shown (and the steps started)
    HWND Handle() const { return window ? static_cast<Win32Window*>(window)->Handle() : nullptr; }
    HWND Item(int id) const { return GetDlgItem(Handle(), id); }

    // What the window told its rules.
    int inits = 0;
    int sizes = 0;
    std::vector<std::string> life;   // "init", "destroy" (with the window still set), in order
    std::vector<Command> commands;
    std::vector<ItemChange> itemChanges;
    std::vector<ListEvent> doubleClicks;
    std::vector<HeaderClick> headerClicks;
    std::vector<Message> messages;
    std::vector<unsigned> timers;
    std::vector<unsigned> sysCommands;

    // Hooks for a test: each runs after the event is recorded.
    std::function<void()> onInit;
    std::function<void(uint32_t message, uintptr_t wParam, intptr_t lParam)> onMessage;
    std::function<void(unsigned timerId)> onTimer;
    std::function<void()> onDestroy;
    // Whether OK and Cancel reach CDialog (which ends the window) after being recorded.
    bool defaultOkCancel = false;

    int OnInitDialog() override;
    void OnCommand(int id, int notifyCode) override;
    void OnListItemChanged(int listId, int row, bool checked) override;
    void OnListDoubleClick(int listId, int row) override;
    void OnHeaderItemClick(int listId, int column, int cursorX) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnSize() override;
    void OnSysCommand(unsigned command) override;
    void OnTimer(unsigned timerId) override;
    void OnDestroy() override;

private:
    static void CALLBACK WhenShown(HWND dialog, UINT, UINT_PTR timer, DWORD);

    std::function<void()> steps_;
    bool shown_ = false;
    DWORD windowThread_ = 0;
};

// What PumpUntil does with one message before the dialog manager sees it.
enum class Then { Deliver, Drop };
using MessageWatch = std::function<Then(const MSG&)>;

// Handles the thread's messages (dialog keys through IsDialogMessage) until `done` holds;
// false if it has not after 10 seconds.
bool PumpUntil(const std::function<bool()>& done, const MessageWatch& watch = {});
// Handles what is queued now and what it causes, until the queue is empty.
void PumpPending();
