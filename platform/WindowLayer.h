#pragma once
// The window system as the window rules use it, and nothing more: a dialog made from a
// template in res/, the texts, states and check marks of its items, a combo box, a
// report list with check boxes and its header image, message boxes, messages posted to
// the window, timers, the busy cursor and opening a link. The names are the platform's
// own (SetDlgItemText, ListInsertItem, HeaderSetItemImage, ...), so that the rules read
// like the window procedures they are.
//
// One implementation per toolkit sits below this folder (qt/, later win32/); tests use a
// recording one. Everything here is called on the UI thread, except where a comment
// says otherwise.

#include "DpiScale.h"
#include "NotifyWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Standard command ids: button 1 (and Enter) is OK, button 2 (and Esc, the close box)
// is Cancel.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Notification codes of OnCommand.
inline constexpr int BN_CLICKED = 0;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int EN_CHANGE = 0x0300;   // an edit box's text changed (typed or set)

// Virtual keys and modifiers of OnKeyDown.
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_F5 = 0x74;
inline constexpr unsigned MK_CONTROL_KEY = 0x1;
inline constexpr unsigned MK_SHIFT_KEY = 0x2;
inline constexpr unsigned MK_ALT_KEY = 0x4;

// List-view item states (ListGetItemState / ListSetItemState).
inline constexpr unsigned LVIS_FOCUSED = 0x0001;
inline constexpr unsigned LVIS_SELECTED = 0x0002;
inline constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr unsigned STATE_UNCHECKED = 0x1000;   // state image 1
inline constexpr unsigned STATE_CHECKED = 0x2000;     // state image 2
// Whether a row in `state` shows its check box ticked: its state image is not the empty box.
inline bool StateChecked(unsigned state) { return ((state & LVIS_STATEIMAGEMASK) >> 12) - 1 != 0; }

// List-view extended styles (ListSetExtendedStyle).
inline constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
inline constexpr unsigned LVS_EX_CHECKBOXES = 0x0004;
inline constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;

// ListSetColumnWidth: the last column takes the rest of the list's width.
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// A rectangle in pixels.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// One item of a menu from TrackPopupMenu: command 0 is a separator.
struct PopupItem {
    unsigned command = 0;
    std::u16string text;
    bool enabled = true;
    bool operator==(const PopupItem&) const = default;
};

// The answer to a box with Yes, No and Cancel.
enum class BoxAnswer { Yes, No, Cancel };

class CWindow;

// The rows of a report list as its owner keeps them: a list bound to them holds no copy,
// and asks for the cells of the rows it draws, when it draws them. Row numbers are the
// list's, 0 at the top. Called on the UI thread.
class CListRows {
public:
    virtual ~CListRows() = default;
    virtual int RowCount() const = 0;
    virtual std::u16string_view RowText(int row, int column) const = 0;
    virtual bool RowChecked(int row) const = 0;
    // The tooltip of a cell's warning mark; empty: the cell has no mark.
    virtual std::u16string_view RowTip(int row, int column) const = 0;
    virtual intptr_t RowData(int row) const = 0;
};

// What a window tells its rules. The layer calls these on the UI thread; `window` is set
// before OnInitDialog and cleared after OnDestroy.
class CWindowEvents {
public:
    virtual ~CWindowEvents() = default;

    // WM_INITDIALOG: every control of the template exists. Returns 1.
    virtual int OnInitDialog() { return 1; }
    // WM_COMMAND: BN_CLICKED from a button (IDOK for button 1 and Enter, IDCANCEL for
    // button 2, Esc and the close box) or CBN_SELCHANGE from a combo box the user changed.
    virtual void OnCommand(int id, int notifyCode) { (void)id, (void)notifyCode; }
    // LVN_ITEMCHANGED with changed = LVIF_STATE: one per row whose state (check box,
    // selection or focus) changed, also for a row just inserted (its state image goes
    // from none to the empty box), sent while the change is being made; `checked`: the
    // row's check box as it now is (StateChecked).
    virtual void OnListItemChanged(int listId, int row, bool checked) { (void)listId, (void)row, (void)checked; }
    // NM_DBLCLK on a list: the row, or -1 below the last row.
    virtual void OnListDoubleClick(int listId, int row) { (void)listId, (void)row; }
    // HDN_ITEMCLICK from a list's header: the column, and the cursor's x in the header's
    // client coordinates read when the click is handled.
    virtual void OnHeaderItemClick(int listId, int column, int cursorX) { (void)listId, (void)column, (void)cursorX; }
    // A private window message (WM_USER and up), posted with PostMessage or through a
    // channel, or sent through a channel. Returns the message's result.
    virtual intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
    {
        (void)message, (void)wParam, (void)lParam;
        return 0;
    }
    // WM_SIZE, after the window's default processing.
    virtual void OnSize() {}
    // WM_DPICHANGED: the window moved to a screen of another density. Its controls have
    // the template's font and places at the new dpi; the window still has its old size,
    // and the system's suggested one comes next, with an OnSize.
    virtual void OnDpiChanged(int oldDpi, int newDpi) { (void)oldDpi, (void)newDpi; }
    // WM_SYSCOMMAND for an item added with AppendSystemMenuItem.
    virtual void OnSysCommand(unsigned command) { (void)command; }
    // WM_TIMER for a timer started with SetTimer.
    virtual void OnTimer(unsigned timerId) { (void)timerId; }
    // A key pressed in the window, before the focused item or the window handle it:
    // `key` a virtual key (letters as upper-case ASCII), `modifiers` MK_*_KEY bits,
    // `focusId` the focused item's id (0 none). True when the rules took it.
    virtual bool OnKeyDown(unsigned key, unsigned modifiers, int focusId)
    {
        (void)key, (void)modifiers, (void)focusId;
        return false;
    }
    // WM_CONTEXTMENU on a list: the row under the cursor, or -1 below the rows. (On the
    // window's background the layer shows the window menu itself.)
    virtual void OnContextMenu(int id, int row) { (void)id, (void)row; }
    // WM_DESTROY: the window is going; its controls still exist.
    virtual void OnDestroy() {}

    CWindow* window = nullptr;
};

// A window's message channel for a thread that is not the window's (the engine's
// listener): Post and Send as CNotifyWindow promises, each delivered to the window's
// OnMessage. Close (or destroying the channel) drops everything not yet delivered, so
// that what a replaced engine left in flight goes with its channel.
class CMessageChannel : public CNotifyWindow {
public:
    virtual void Close() = 0;
};

// One dialog made from a template, and its controls, reached by their template ids.
class CWindow {
public:
    virtual ~CWindow() = default;

    // Items.
    virtual void SetDlgItemText(int id, std::u16string_view text) = 0;
    virtual std::u16string GetDlgItemText(int id) const = 0;
    virtual void EnableDlgItem(int id, bool enable) = 0;
    virtual bool IsDlgItemEnabled(int id) const = 0;
    virtual void ShowDlgItem(int id, bool show) = 0;
    virtual bool IsDlgItemVisible(int id) const = 0;         // visible when the dialog is
    virtual void CheckDlgButton(int id, bool checked) = 0;   // check box or radio button
    virtual bool IsDlgButtonChecked(int id) const = 0;
    // A check box's third state, partly checked (IsDlgButtonChecked is false then). From
    // then on the user's clicks take the box round through checked and clear back to it.
    virtual void SetDlgButtonPartlyChecked(int id) = 0;
    virtual bool IsDlgButtonPartlyChecked(int id) const = 0;
    // The grey text an edit box shows while it is empty; empty: none.
    virtual void SetDlgItemCueText(int id, std::u16string_view text) = 0;
    virtual std::u16string GetDlgItemCueText(int id) const = 0;
    // The tooltip of an item; empty: none.
    virtual void SetDlgItemTip(int id, std::u16string_view tip) = 0;
    virtual std::u16string GetDlgItemTip(int id) const = 0;
    virtual void SetFocusToItem(int id) = 0;
    // Moves an item (pixels, in the dialog's client coordinates) and repaints it.
    virtual void MoveDlgItem(int id, const Rect& rect) = 0;
    virtual Rect GetDlgItemRect(int id) const = 0;
    // Repaints an item at once, not at the next paint cycle.
    virtual void RedrawDlgItem(int id) = 0;

    // The window itself.
    // The dots per inch of the window's pixels: the screen's on a platform that measures
    // in device pixels (Win32), BASE_DPI where the toolkit measures device-independent
    // pixels (Qt). Every pixel number of the rules is at BASE_DPI and scales with this.
    virtual int GetDpi() const = 0;
    // The outer rectangle (frame and caption included) in the window's own client
    // coordinates: left and top are minus the left frame and the caption.
    virtual Rect GetOuterRectInClient() const = 0;
    // The window's size in pixels as the platform measures it (Win32: the outer rectangle;
    // Qt: the client area), changing it, and the least the user can make it.
    virtual Rect GetWindowSize() const = 0;   // left and top are 0
    virtual void SetWindowSize(int width, int height) = 0;
    virtual void SetMinimumWindowSize(int width, int height) = 0;
    // The most room the window can have on the screen it is on: the screen's work area
    // (without task bars and docks), less the frame where the window's size leaves it out.
    // Left and top are 0; in the measure of GetWindowSize.
    virtual Rect GetAvailableArea() const = 0;
    virtual void SetIcon(int iconId) = 0;   // large and small icon
    // A separator, then an item with `text` that raises OnSysCommand(command); on a
    // platform without a system menu, the window's own context menu takes it.
    virtual void AppendSystemMenuItem(unsigned command, std::u16string_view text) = 0;
    // A modal box with an OK button only, owned by this window; returns when closed.
    virtual void MessageBox(std::u16string_view text, std::u16string_view caption) = 0;
    // The same with Yes and No; true for Yes.
    virtual bool MessageBoxYesNo(std::u16string_view text, std::u16string_view caption) = 0;
    // The same with Yes, No and Cancel, No the default button; Esc and the close box are
    // Cancel.
    virtual BoxAnswer MessageBoxYesNoCancel(std::u16string_view text, std::u16string_view caption) = 0;
    // A pop-up menu at the cursor; returns the chosen item's command, 0 when none was.
    virtual unsigned TrackPopupMenu(const std::vector<PopupItem>& items) = 0;
    // The save-file box, opening in the user's documents folder: the chosen file's name
    // in UTF-8 (FilePath.h opens it), empty when cancelled. `filter`: a description and a
    // pattern ("CSV files", "*.csv").
    virtual std::string GetSaveFileName(std::u16string_view title, std::u16string_view defaultName,
                                        std::u16string_view filterName, std::u16string_view pattern) = 0;
    // The open-file box, for a file that exists: its name in UTF-8 as above, empty when
    // cancelled; the same filter, its patterns joined by ';' ("*.csv;*.txt").
    virtual std::string GetOpenFileName(std::u16string_view title, std::u16string_view filterName,
                                        std::u16string_view pattern) = 0;
    // Queues a message to this window's OnMessage and returns at once.
    virtual void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // A new channel to this window for another thread.
    virtual std::unique_ptr<CMessageChannel> OpenChannel() = 0;
    // OnTimer(timerId) every `milliseconds` until KillTimer; SetTimer again restarts it.
    virtual void SetTimer(unsigned timerId, unsigned milliseconds) = 0;
    virtual void KillTimer(unsigned timerId) = 0;
    // Ends a modal dialog: DoModal returns `result` once the current handler is done.
    virtual void EndDialog(int result) = 0;

    // Combo box (drop-down list). Neither call raises CBN_SELCHANGE.
    virtual void ComboResetContent(int id) = 0;
    virtual int ComboAddString(int id, std::u16string_view text) = 0;   // the new entry's index
    virtual int ComboGetCount(int id) const = 0;
    virtual void ComboSetCurSel(int id, int index) = 0;
    virtual int ComboGetCurSel(int id) const = 0;   // -1 when nothing is selected

    // Report list with check boxes. Item data is the caller's; the list never frees it.
    virtual void ListSetExtendedStyle(int id, unsigned style) = 0;
    virtual int ListInsertColumn(int id, int column, std::u16string_view heading, int width) = 0;   // centred
    virtual int ListGetColumnCount(int id) const = 0;
    virtual void ListSetColumnWidth(int id, int column, int width) = 0;   // or LVSCW_AUTOSIZE_USEHEADER
    virtual int ListGetColumnWidth(int id, int column) const = 0;
    virtual int ListGetItemCount(int id) const = 0;
    // The rows the list shows whole without scrolling (its height, less the header's).
    virtual int ListGetCountPerPage(int id) const = 0;
    // Around a batch of row inserts and writes: the list is not redrawn in between and
    // may make room for `rowsToCome` more rows at once; one redraw at the end. Calls do
    // not nest.
    virtual void ListBeginUpdate(int id, int rowsToCome) = 0;
    virtual void ListEndUpdate(int id) = 0;
    // Inserts a row with the text of column 0 and the item data in one step; the row is
    // unchecked. Returns its index, -1 when the list has no columns.
    virtual int ListInsertItem(int id, int index, std::u16string_view text, intptr_t data) = 0;
    virtual void ListSetItemText(int id, int row, int column, std::u16string_view text) = 0;
    virtual std::u16string ListGetItemText(int id, int row, int column) const = 0;
    virtual intptr_t ListGetItemData(int id, int row) const = 0;   // 0 when there is no such row
    virtual unsigned ListGetItemState(int id, int row, unsigned mask) const = 0;
    virtual void ListSetItemState(int id, int row, unsigned state, unsigned mask) = 0;
    // A warning mark in a cell with `tip` as its tooltip; an empty tip takes both away.
    // The mark follows the row's item data, not its index.
    virtual void ListSetItemTip(int id, int row, int column, std::u16string_view tip) = 0;
    virtual std::u16string ListGetItemTip(int id, int row, int column) const = 0;
    // Deletes every row in one step; raises no OnListItemChanged.
    virtual void ListDeleteAllItems(int id) = 0;

    // A list that shows `rows` from now on, read when drawn (nullptr: its own items
    // again, none). The reads above then answer from them; the owner says what changed
    // with the three calls below, each before the list next draws or is read; a row it
    // adds raises no OnListItemChanged. A check the user (or ListSetItemState) asks for
    // raises OnListItemChanged with the asked-for state, which the owner keeps: the list
    // keeps no check of its own. Rows are neither inserted, written nor deleted through
    // the list then.
    virtual void ListSetRows(int id, const CListRows* rows) = 0;
    virtual void ListRowsReset(int id) = 0;                          // new count, order or rows: every row anew
    virtual void ListRowInserted(int id, int row) = 0;               // a new row at `row`, those after it one down
    virtual void ListRowsChanged(int id, int first, int last) = 0;   // texts, checks or marks of rows first..last

    // The list's header: its image list (a bitmap resource of 16 x 16 frames) and the
    // image of one header item (0 none).
    virtual void HeaderSetImageList(int listId, int bitmapId) = 0;
    virtual void HeaderSetItemImage(int listId, int item, int image) = 0;
    virtual int HeaderGetItemImage(int listId, int item) const = 0;
    // The sort arrow in the heading of `column` (-1: none), as the toolkit draws ascending
    // or descending.
    virtual void HeaderSetSortArrow(int listId, int column, bool descending) = 0;
    virtual int HeaderSortArrowColumn(int listId, bool* descending) const = 0;   // -1: none
};

// What a start of the window program finds (CWindowSystem::ClaimInstance).
enum class InstanceClaim {
    First,            // no other window program of this user runs: this one goes on
    BroughtForward,   // one runs, and its window was brought forward: this one ends
    NotReached,       // one runs, but its window could not be found: this one ends
};

// The process's window system.
class CWindowSystem {
public:
    virtual ~CWindowSystem() = default;

    // Creates the dialog of template `templateId` owned by `parent` (none: a top-level
    // window), hands it to `events` (OnInitDialog first), runs it modally until
    // EndDialog, then OnDestroy. Returns EndDialog's result.
    virtual int DoModal(int templateId, CWindowEvents& events, CWindow* parent) = 0;
    // The busy cursor, counted: shown from the first Begin until the matching End.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // A modal box with an OK button only, owned by no window (before any window exists).
    virtual void MessageBox(std::u16string_view text, std::u16string_view caption) = 0;
    // The verb "open" on a link: the desktop's default browser shows it. When none takes
    // it, `failed` runs on the UI thread: at once, or once the system's opener has said so.
    virtual void OpenUrl(std::u16string_view url, std::function<void()> failed) = 0;
    // The same verb on a text file of the user's (UTF-8 name): the desktop's editor for
    // it, a plain text editor where its type has none. False when none could be started.
    virtual bool OpenTextFile(const std::string& file) = 0;
    // Puts the text on the clipboard, replacing what was there.
    virtual void SetClipboardText(std::u16string_view text) = 0;
    // The folder of the running program, in UTF-8 (FilePath.h opens what is in it).
    virtual std::string ProgramFolder() const = 0;
    // One window program per user. The first start claims it, and from then on brings its
    // main window forward whenever a later start asks; a later start asks and ends.
    virtual InstanceClaim ClaimInstance() = 0;
};

// The toolkit's window system for this process, made once by main().
std::unique_ptr<CWindowSystem> CreateWindowSystem(int& argc, char** argv);
