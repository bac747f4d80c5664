#pragma once
// One dialog made from a template by the platform's dialog manager: it carries out the
// window layer's operations on the real controls and passes their notifications on to
// its rules (CWindowEvents). It decides nothing itself.

#include "Win32Api.h"

#include <map>
#include <memory>
#include <vector>

class Win32ChannelQueue;

class Win32Window : public CWindow {
public:
    // `events` must outlive the window.
    explicit Win32Window(CWindowEvents& events);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Runs template `templateId` modally over `owner` (none: a top-level window) until
    // EndDialog and returns its result. The window is its rules' from WM_INITDIALOG
    // (OnInitDialog) to WM_DESTROY (OnDestroy).
    int RunModal(int templateId, HWND owner);
    HWND Handle() const { return hwnd_; }

    // Items.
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

    // The window itself.
    int GetDpi() const override { return dpi_; }
    Rect GetOuterRectInClient() const override;
    Rect GetWindowSize() const override;
    void SetWindowSize(int width, int height) override;
    void SetMinimumWindowSize(int width, int height) override;
    Rect GetAvailableArea() const override;
    void SetIcon(int iconId) override;
    void AppendSystemMenuItem(unsigned command, std::u16string_view text) override;
    void MessageBox(std::u16string_view text, std::u16string_view caption) override;
    bool MessageBoxYesNo(std::u16string_view text, std::u16string_view caption) override;
    BoxAnswer MessageBoxYesNoCancel(std::u16string_view text, std::u16string_view caption) override;
    unsigned TrackPopupMenu(const std::vector<PopupItem>& items) override;
    std::string GetSaveFileName(std::u16string_view title, std::u16string_view defaultName,
                                std::u16string_view filterName, std::u16string_view pattern) override;
    std::string GetOpenFileName(std::u16string_view title, std::u16string_view filterName,
                                std::u16string_view pattern) override;
    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    std::unique_ptr<CMessageChannel> OpenChannel() override;
    void SetTimer(unsigned timerId, unsigned milliseconds) override;
    void KillTimer(unsigned timerId) override;
    void EndDialog(int result) override;

    // Combo box.
    void ComboResetContent(int id) override;
    int ComboAddString(int id, std::u16string_view text) override;
    int ComboGetCount(int id) const override;
    void ComboSetCurSel(int id, int index) override;
    int ComboGetCurSel(int id) const override;

    // Report list with check boxes, and its header.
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
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // True when the message was handled, with its result in `result`.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool HandleNotify(const NMHDR& notice);
    int Initialise(HWND dialog);   // WM_INITDIALOG
    void Destroy();                // WM_DESTROY: OnDestroy, then the rules let go
    // Whether the rules still take events: the window is theirs and not ending.
    bool Live() const { return events_.window == this && !ended_; }
    void DeliverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // Id -1 marks the labels, which are no one item.
    HWND Item(int id) const;
    LRESULT SendToItem(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND Header(int listId) const;

    // Keys for OnKeyDown, taken before the dialog manager sees them (a message filter
    // hook of the thread, while any window of it lives).
    static LRESULT CALLBACK KeyFilter(int code, WPARAM wParam, LPARAM lParam);
    bool OnKey(const MSG& message);
    void HookKeys(bool on);
    bool OnContextMenu(HWND from, LPARAM at);   // WM_CONTEXTMENU on a list
    bool GetInfoTip(NMLVGETINFOTIPW& tip) const;
    // The screen's density: the window's at WM_INITDIALOG, and each new one of
    // WM_DPICHANGED, where the window takes the font, places and size the template has at
    // the new dpi and the system's suggested rectangle (Win32WindowDpi.cpp).
    static int DpiOf(HWND window);
    void PrepareForDpi(HWND dialog);   // WM_INITDIALOG
    void ChangeDpi(int newDpi, const RECT& suggested);
    void PlaceControlsForDpi(HFONT font);
    // Image lists at the size of the window's dpi: a header's frames of bitmap `bitmapId`,
    // the marks of a list's cells (blank, warning). The list takes its marks' image list
    // when it is given its styles, so that its rows are as high from the first.
    HIMAGELIST LoadHeaderImages(int bitmapId) const;
    void SetTipImages(int listId);

    // The modal loop shows the window only once its queue is first empty; a box it owns
    // before then (an engine error at start-up) would stand alone: the window shows first.
    void ShowBeforeBox();
    void HoldListRedraw(int id);   // before a change to a list, within an update batch

    // A list bound to its owner's rows (Win32WindowListRows.cpp): an owner-data list view,
    // which keeps selection and focus only and asks for what it draws.
    const CListRows* RowsOf(int id) const;
    HWND RemakeList(int id, bool ownerData);   // the list again, with or without LVS_OWNERDATA
    bool GetRowDisplay(NMLVDISPINFOW& display) const;
    void AskCheck(int id, int row, bool checked);   // the user's click, Space or a state write
    void RedrawRows(int id, int first, int last);   // those of them on screen
    void SetRowCount(int id, int count);            // the list's count of its owner's rows
    static LRESULT CALLBACK OwnerDataListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclass,
                                              DWORD_PTR window);

    CWindowEvents& events_;
    std::map<int, const CListRows*> rowSources_;             // by list: the owners' rows it shows
    std::map<intptr_t, std::map<int, std::wstring>> tips_;   // by item data, then column
    HWND itemTips_ = nullptr;                                // the tooltip of the items' tips ...
    std::map<int, std::wstring> itemTipTexts_;               // ... by item id
    std::vector<int> threeStates_;                           // check boxes that go round three states
    HIMAGELIST tipImages_ = nullptr;                         // blank, warning ...
    int tipList_ = -1;                                       // ... of this list
    HWND hwnd_ = nullptr;
    bool ended_ = false;
    bool mainWindow_ = false;       // the program's main window (its template has a taskbar button)
    bool deletingRows_ = false;     // emptying a list raises no state change
    bool insertingRows_ = false;    // a row is being inserted ...
    bool insertNotified_ = false;   // ... and the list has reported a state change meanwhile
    int updateList_ = -1;           // the list between ListBeginUpdate and ListEndUpdate ...
    int updateRows_ = 0;            // ... the rows it may make room for ...
    bool updateHeld_ = false;       // ... and whether a change has stopped its redrawing yet
    bool updateCount_ = false;      // ... whether its owner's rows came meanwhile ...
    int updateFirst_ = 0;           // ... and the span of them to draw again (last -1: none)
    int updateLast_ = -1;
    std::vector<unsigned> sysCommands_;
    POINT minimumSize_{};   // WM_GETMINMAXINFO's least tracking size; 0: the system's
    std::vector<unsigned> timers_;
    std::map<int, HIMAGELIST> headerImages_;   // by list: the header image lists loaded here
    std::map<int, int> headerBitmaps_;         // by list: the bitmap they were loaded from
    int templateId_ = 0;
    int dpi_ = BASE_DPI;
    HFONT dpiFont_ = nullptr;             // the template's font at a dpi the window moved to; none before
    mutable std::map<int, HWND> items_;   // by id: the controls Item found
    std::vector<HWND> controls_;          // the template's controls, in its order (not the stacking order)
    std::map<WPARAM, std::weak_ptr<Win32ChannelQueue>> channels_;   // by the number in their wake message
    WPARAM lastChannel_ = 0;
};
