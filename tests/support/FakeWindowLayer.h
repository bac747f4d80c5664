#pragma once
// A recording window layer for the rules' tests: no display, no event loop, no toolkit.
// A FakeWindow is built from a template of res/ and keeps what the rules set (texts,
// states, checks, combo entries, list rows, header images) so that a test can read it
// back; it records the calls a test asserts on, and lets the test act as the user.
// Everything runs on the test's thread: what the real layer would deliver later (posted
// messages, timers) waits until the test calls Pump() or FireTimer().
//
// A call the rules could not make on a real window (no such item, a list call on an
// edit box, a row that does not exist) fails the running test, and so does a user action
// the user could not take (a click on a disabled button, anything on an ended dialog).

#include "DialogTemplate.h"
#include "WindowLayer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the fake records, as plain values that Google Test compares and prints.
struct PostedMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const PostedMessage&) const = default;
};
struct BoxShown {   // MessageBox
    std::u16string text;
    std::u16string caption;
    bool operator==(const BoxShown&) const = default;
};
struct ListTextWrite {   // ListSetItemText
    int listId, row, column;
    std::u16string text;
    bool operator==(const ListTextWrite&) const = default;
};
struct ListStateWrite {   // ListSetItemState, changed or not; the user's own checks are not here
    int listId, row;
    unsigned state, mask;
    bool operator==(const ListStateWrite&) const = default;
};
struct ListRowsNotice {   // ListRowsReset (first and last -1), ListRowInserted (first = last), ListRowsChanged
    enum Kind { Reset, Inserted, Changed };
    int listId;
    Kind kind;
    int first, last;
    bool operator==(const ListRowsNotice&) const = default;
};
struct ColumnWidthSet {   // ListSetColumnWidth, LVSCW_AUTOSIZE_USEHEADER as passed
    int listId, column, width;
    bool operator==(const ColumnWidthSet&) const = default;
};
struct ItemMove {   // MoveDlgItem
    int id;
    Rect rect;
    bool operator==(const ItemMove&) const = default;
};
struct MenuItem {   // AppendSystemMenuItem
    unsigned command;
    std::u16string text;
    bool operator==(const MenuItem&) const = default;
};
struct ModalRun {   // DoModal, recorded when it returns
    int templateId;
    int ownerTemplateId;   // 0: top-level
    int result;
    bool operator==(const ModalRun&) const = default;
};

void PrintTo(const Rect& value, std::ostream* out);
void PrintTo(const PostedMessage& value, std::ostream* out);
void PrintTo(const BoxShown& value, std::ostream* out);
void PrintTo(const ListTextWrite& value, std::ostream* out);
void PrintTo(const ListStateWrite& value, std::ostream* out);
void PrintTo(const ListRowsNotice& value, std::ostream* out);
void PrintTo(const ColumnWidthSet& value, std::ostream* out);
void PrintTo(const ItemMove& value, std::ostream* out);
void PrintTo(const MenuItem& value, std::ostream* out);
void PrintTo(const ModalRun& value, std::ostream* out);

class FakeWindowSystem;
class FakeChannel;

class FakeWindow : public CWindow {
public:
    // Pixels are dialog units of a fixed 6 x 13 pixel font. The outer rectangle starts as
    // the client area with an 8-pixel frame and a 31-pixel caption.
    FakeWindow(FakeWindowSystem& system, const DialogTemplate& dialog, CWindowEvents& events, FakeWindow* owner);
    ~FakeWindow() override;
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    // --- The user. Each raises what the real layer raises for it.
    void Click(int id);                    // check box: toggles, radio button: sets, then BN_CLICKED
    void PressEnter();                     // the default button's BN_CLICKED (IDOK for button 1)
    void Close();                          // Esc or the close box: OnCommand(IDCANCEL)
    void SelectCombo(int id, int index);   // then CBN_SELCHANGE
    // Sets an edit box's text, then EN_CHANGE. A disabled box is allowed: its text is
    // what the user typed while it was enabled.
    void TypeText(int id, std::u16string_view text);
    // A key with the focus on item `focusId` (0 none): OnKeyDown; true when taken.
    bool PressKey(unsigned key, unsigned modifiers, int focusId);
    void RightClickRow(int listId, int row);   // OnContextMenu; -1: below the last row
    void UserCheckRow(int listId, int row, bool checked);
    void ClickHeader(int listId, int column, int cursorX);
    void DoubleClick(int listId, int row);   // -1: below the last row
    void ChooseSystemMenuItem(unsigned command);
    void Resize(const Rect& outer);   // a new outer rectangle, then OnSize
    // Dragged to a screen of `newDpi`: the window takes the outer rectangle the system
    // suggests, then OnDpiChanged.
    void MoveToScreen(int newDpi, const Rect& outer);

    // --- The window system's side.
    // Delivers queued messages to OnMessage, oldest first, also those queued meanwhile,
    // until none is left. Returns how many were delivered.
    int Pump();
    std::vector<PostedMessage> Queued() const;
    void FireTimer(unsigned timerId);   // one WM_TIMER of a running timer

    // --- What a test reads beyond the CWindow calls.
    int TemplateId() const { return templateId_; }
    CWindowEvents& Events() const { return events_; }
    FakeWindow* Owner() const { return owner_; }
    bool Ended() const { return ended_; }
    int Result() const { return result_; }
    std::u16string ComboText(int id, int index) const;
    std::u16string ColumnHeading(int listId, int column) const;
    unsigned ListExtendedStyle(int listId) const;
    int HeaderImageList(int listId) const;

    std::vector<ListTextWrite> listTextWrites;
    std::vector<ListStateWrite> listStateWrites;
    std::vector<ListRowsNotice> listRowsNotices;   // of a list bound to its owner's rows
    std::vector<ColumnWidthSet> columnWidthSets;
    int listRowHeight = 20;    // of the header too, for ListGetCountPerPage
    int listUpdatesOpen = 0;   // ListBeginUpdate without its ListEndUpdate yet
    int listUpdates = 0;       // ListEndUpdate calls
    std::vector<ItemMove> moves;
    std::vector<MenuItem> systemMenu;
    std::vector<int> redraws;                         // RedrawDlgItem
    std::vector<std::vector<PopupItem>> popupMenus;   // TrackPopupMenu, each as shown
    unsigned popupChoice = 0;                         // what the user picks from the next menus
    std::vector<BoxShown> questions;                  // MessageBoxYesNo
    bool answerYes = false;                           // the user's answer to them
    std::function<void()> whileAsking;                // runs while a question is open, before its answer
    std::vector<BoxShown> choices;                    // MessageBoxYesNoCancel
    BoxAnswer choiceAnswer = BoxAnswer::No;           // the user's answer to them: the default button
    std::string saveFileName;                         // what the save-file box returns; empty: cancelled
    std::vector<std::u16string> saveDefaultNames;     // the name each save-file box opened on
    std::string openFileName;                         // what the open-file box returns; empty: cancelled
    int openBoxes = 0;                                // how many open-file boxes were shown
    std::map<unsigned, unsigned> timers;              // running timers: id, period in milliseconds
    int icon = 0;                                     // SetIcon
    int focus = 0;                                    // the item of the last SetFocusToItem
    Rect outerRect;                                   // GetOuterRectInClient
    Rect windowSize{0, 0, 900, 500};                  // GetWindowSize, SetWindowSize
    Rect minimumSize;                                 // SetMinimumWindowSize
    int dpi;                                          // GetDpi: the system's dpi when the window opened

    // --- CWindow.
    void SetDlgItemText(int id, std::u16string_view text) override;
    std::u16string GetDlgItemText(int id) const override;
    void EnableDlgItem(int id, bool enable) override;
    bool IsDlgItemEnabled(int id) const override;
    void ShowDlgItem(int id, bool show) override;
    bool IsDlgItemVisible(int id) const override;
    void CheckDlgButton(int id, bool checked) override;
    bool IsDlgButtonChecked(int id) const override;
    void SetDlgButtonPartlyChecked(int id) override;
    bool IsDlgButtonPartlyChecked(int id) const override;
    void SetDlgItemCueText(int id, std::u16string_view text) override;
    std::u16string GetDlgItemCueText(int id) const override;
    void SetDlgItemTip(int id, std::u16string_view tip) override;
    std::u16string GetDlgItemTip(int id) const override;
    void SetFocusToItem(int id) override;
    void MoveDlgItem(int id, const Rect& rect) override;
    Rect GetDlgItemRect(int id) const override;
    void RedrawDlgItem(int id) override;

    int GetDpi() const override { return dpi; }
    Rect GetOuterRectInClient() const override { return outerRect; }
    Rect GetWindowSize() const override { return windowSize; }
    void SetWindowSize(int width, int height) override { windowSize = {0, 0, width, height}; }
    void SetMinimumWindowSize(int width, int height) override { minimumSize = {0, 0, width, height}; }
    Rect GetAvailableArea() const override;   // the system's availableArea
    void SetIcon(int iconId) override { icon = iconId; }
    void AppendSystemMenuItem(unsigned command, std::u16string_view text) override;
    void MessageBox(std::u16string_view text, std::u16string_view caption) override;
    bool MessageBoxYesNo(std::u16string_view text, std::u16string_view caption) override
    {
        questions.push_back({std::u16string(text), std::u16string(caption)});
        if (whileAsking)
            whileAsking();   // the box's own loop: messages and timers come meanwhile
        return answerYes;
    }
    BoxAnswer MessageBoxYesNoCancel(std::u16string_view text, std::u16string_view caption) override
    {
        choices.push_back({std::u16string(text), std::u16string(caption)});
        if (whileAsking)
            whileAsking();
        return choiceAnswer;
    }
    unsigned TrackPopupMenu(const std::vector<PopupItem>& items) override
    {
        popupMenus.push_back(items);
        return popupChoice;
    }
    std::string GetSaveFileName(std::u16string_view, std::u16string_view defaultName, std::u16string_view,
                                std::u16string_view) override
    {
        saveDefaultNames.emplace_back(defaultName);
        return saveFileName;
    }
    std::string GetOpenFileName(std::u16string_view, std::u16string_view, std::u16string_view) override
    {
        ++openBoxes;
        return openFileName;
    }
    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    std::unique_ptr<CMessageChannel> OpenChannel() override;
    void SetTimer(unsigned timerId, unsigned milliseconds) override { timers[timerId] = milliseconds; }
    void KillTimer(unsigned timerId) override { timers.erase(timerId); }
    void EndDialog(int result) override;

    void ComboResetContent(int id) override;
    int ComboAddString(int id, std::u16string_view text) override;
    int ComboGetCount(int id) const override;
    void ComboSetCurSel(int id, int index) override;
    int ComboGetCurSel(int id) const override;

    void ListSetExtendedStyle(int id, unsigned style) override;
    int ListInsertColumn(int id, int column, std::u16string_view heading, int width) override;
    int ListGetColumnCount(int id) const override;
    void ListSetColumnWidth(int id, int column, int width) override;
    int ListGetColumnWidth(int id, int column) const override;
    int ListGetItemCount(int id) const override;
    int ListGetCountPerPage(int id) const override;
    void ListBeginUpdate(int id, int rowsToCome) override;
    void ListEndUpdate(int id) override;
    int ListInsertItem(int id, int index, std::u16string_view text, intptr_t data) override;
    void ListSetItemText(int id, int row, int column, std::u16string_view text) override;
    std::u16string ListGetItemText(int id, int row, int column) const override;
    intptr_t ListGetItemData(int id, int row) const override;
    unsigned ListGetItemState(int id, int row, unsigned mask) const override;
    void ListSetItemState(int id, int row, unsigned state, unsigned mask) override;
    void ListSetItemTip(int id, int row, int column, std::u16string_view tip) override;
    std::u16string ListGetItemTip(int id, int row, int column) const override;
    void ListDeleteAllItems(int id) override;
    void ListSetRows(int id, const CListRows* rows) override;
    void ListRowsReset(int id) override;
    void ListRowInserted(int id, int row) override;
    void ListRowsChanged(int id, int first, int last) override;

    void HeaderSetImageList(int listId, int bitmapId) override;
    void HeaderSetItemImage(int listId, int item, int image) override;
    int HeaderGetItemImage(int listId, int item) const override;
    void HeaderSetSortArrow(int listId, int column, bool descending) override;
    int HeaderSortArrowColumn(int listId, bool* descending) const override;

private:
    friend class FakeChannel;

    struct Row {
        std::vector<std::u16string> texts;   // one per column
        intptr_t data = 0;
        unsigned state = STATE_UNCHECKED;
        std::map<int, std::u16string> tips;   // by column
    };
    struct Column {
        std::u16string heading;
        int width = 0;
    };
    struct Item {
        ControlKind kind = ControlKind::Label;
        std::u16string text;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        bool partlyChecked = false;   // a check box's third state
        bool threeStates = false;     // once partly checked: clicks go round the three
        std::u16string cueText, tip;
        int group = 0;   // radio buttons of one group are exclusive
        Rect rect;
        std::vector<std::u16string> entries;   // combo box
        int curSel = -1;
        unsigned listStyle = 0;   // report list
        std::vector<Column> columns;
        std::vector<Row> rows;
        int headerBitmap = 0;
        std::map<int, int> headerImages;
        int sortColumn = -1;
        bool sortDescending = false;
        // Bound to its owner's rows: them, the count the list was last told of, and the
        // selection and focus bits of rows that have any.
        const CListRows* source = nullptr;
        int toldRows = 0;
        std::map<int, unsigned> marks;
    };
    struct Waiting {
        PostedMessage message;
        const FakeChannel* channel;   // nullptr: PostMessage
    };

    // The item, or nullptr after failing the test: `call` names what was asked.
    Item* Find(int id, const char* call);
    const Item* Find(int id, const char* call) const;
    Item* FindKind(int id, ControlKind kind, const char* call);
    const Item* FindKind(int id, ControlKind kind, const char* call) const;
    Row* FindRow(int listId, int row, const char* call);   // of a list with its own rows
    // Whether the list has the row, in either kind of list; fails the test when not.
    bool HasRow(int listId, int row, const char* call);
    int RowCount(const Item& list) const;
    // A list that reads its owner's rows, after checking that it was told of their count;
    // nullptr for a list of its own rows.
    const CListRows* Source(const Item& list, const char* call) const;
    bool OwnRowsOnly(const Item& list, const char* call) const;   // fails the test for a bound list
    // Sets a row's state; raises OnListItemChanged when it changed.
    void ChangeRowState(int listId, int row, unsigned state, unsigned mask);
    // Whether the user can act on this window at all; fails the test when not.
    bool UserCanAct(const char* action) const;

    void Enqueue(const PostedMessage& message, const FakeChannel* channel) { queue_.push_back({message, channel}); }
    void DropChannel(FakeChannel* channel);

    FakeWindowSystem& system_;
    CWindowEvents& events_;
    FakeWindow* const owner_;
    const int templateId_;
    std::map<int, Item> items_;
    std::deque<Waiting> queue_;
    std::vector<FakeChannel*> channels_;   // open channels to this window
    bool ended_ = false;
    int result_ = 0;
};

class FakeWindowSystem : public CWindowSystem {
public:
    // What the user does while a modal dialog runs; it should end the dialog.
    using Script = std::function<void(FakeWindow&)>;

    FakeWindowSystem() = default;
    // Fails the test for every script that never ran: its dialog never came up.
    ~FakeWindowSystem() override;
    FakeWindowSystem(const FakeWindowSystem&) = delete;
    FakeWindowSystem& operator=(const FakeWindowSystem&) = delete;

    // The next DoModal of `templateId` runs `script` after OnInitDialog; scripts of one
    // template run in the order given. A dialog left open by its script, or run without
    // one, gets Esc (IDCANCEL through the rules) as the user's last action.
    void OnModal(int templateId, Script script);

    // A window the test keeps driving, as the program's main window: made and handed to
    // `events` (OnInitDialog first) like DoModal's, but it stays until Destroy.
    FakeWindow& Open(CWindowEvents& events, int templateId);
    // OnDestroy, then the window is gone: its channels are closed, its queue dropped.
    void Destroy(FakeWindow& window);

    int DoModal(int templateId, CWindowEvents& events, CWindow* parent) override;
    void BeginWaitCursor() override { ++waitCursorDepth; }
    void EndWaitCursor() override;
    void MessageBox(std::u16string_view text, std::u16string_view caption) override
    {
        boxes.push_back({std::u16string(text), std::u16string(caption)});
    }
    void OpenUrl(std::u16string_view url, std::function<void()> failed) override
    {
        openedUrls.emplace_back(url);
        urlFailures.push_back(std::move(failed));
    }
    bool OpenTextFile(const std::string& file) override
    {
        openedFiles.push_back(file);
        return openFileWorks;
    }
    std::string ProgramFolder() const override { return programFolder; }
    InstanceClaim ClaimInstance() override { return InstanceClaim::First; }
    void SetClipboardText(std::u16string_view text) override { clipboard = text; }

    std::vector<ModalRun> modalRuns;
    std::vector<BoxShown> boxes;   // every window's message boxes, in order
    std::vector<std::u16string> openedUrls;
    std::vector<std::string> openedFiles;             // OpenTextFile's, in order
    bool openFileWorks = true;                        // false: as if the desktop had no editor
    std::vector<std::function<void()>> urlFailures;   // each link's: a test calls it when no browser took it
    std::u16string clipboard;
    int waitCursorDepth = 0;
    std::string programFolder = "/nonexistent/vantrel-test-program";   // holds no settings file
    Rect availableArea{0, 0, 1920, 1040};                              // the screen's work area, for every window
    int dpi = BASE_DPI;                                                // the screen's dpi, for windows opened from now

private:
    std::map<int, std::deque<Script>> scripts_;
    std::vector<std::unique_ptr<FakeWindow>> open_;
};
