#pragma once
// One dialog made from a template, as a QDialog: it carries out the window layer's
// operations on its widgets and passes what happens to them on to its rules
// (CWindowEvents). It decides nothing itself.

#include "QtDialogBuilder.h"

#include "WindowLayer.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QtCheckListView;
class QtSystemMenu;
class QTimer;

class QtWindow : public QDialog, public CWindow {
    Q_OBJECT
public:
    // Builds template `templateId` and hands the window to `events` (events.window), which
    // must outlive it. OnInitDialog follows just before the window first shows.
    QtWindow(int templateId, CWindowEvents& events, QWidget* parent = nullptr);
    // Destroy(), if it has not run yet.
    ~QtWindow() override;

    // The window goes for its rules: OnDestroy, then events.window = nullptr. Once; from
    // the start of it on, the rules hear nothing more.
    void Destroy();

    // Run OnInitDialog once, just before the window first appears (exec, open or show).
    int exec() override;
    void setVisible(bool visible) override;
    // Button 1 and Enter: IDOK for the rules; button 2, Esc and the close box: IDCANCEL.
    // Neither closes the window: only EndDialog does.
    void accept() override;
    void reject() override;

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
    // Qt measures in device-independent pixels: the rules' 96-dpi numbers as they are.
    int GetDpi() const override { return BASE_DPI; }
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

protected:
    bool event(QEvent* e) override;                           // messages from PostMessage
    void resizeEvent(QResizeEvent* e) override;               // then OnSize
    void contextMenuEvent(QContextMenuEvent* e) override;     // the window menu
    bool eventFilter(QObject* watched, QEvent* e) override;   // keys, for OnKeyDown

private:
    // Whether the rules still take events: the window is theirs and not ending.
    bool Live() const { return events_.window == this && !ended_; }
    void Initialise();   // OnInitDialog, the first time only
    // A box the window owns comes after the window: one from OnInitDialog, which runs
    // before the window shows, would otherwise stand alone.
    void ShowBeforeBox();
    void ConnectControls(int templateId);
    void ConnectList(QtCheckListView& list, int id);
    void DeliverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    template <class T = QWidget>
    T* Item(int id) const
    {
        return qobject_cast<T*>(CachedItem(id));
    }
    // Items by id, found once: a table refill asks for the list a hundred thousand times.
    QWidget* CachedItem(int id) const;

    CWindowEvents& events_;
    QtSystemMenu* systemMenu_ = nullptr;   // made with its first appended item
    QHash<unsigned, QTimer*> timers_;
    mutable QHash<int, QPointer<QWidget>> items_;
    bool initialised_ = false;
    bool modal_ = false;   // exec() runs it
    bool ended_ = false;
    int endResult_ = 0;
};
