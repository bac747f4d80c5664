// The fake window: its items, the window's own calls, its message queue and channels.
// Combo boxes and report lists are in FakeWindowLists.cpp, the user in FakeWindowUser.cpp.

#include "FakeWindowLayer.h"

#include "LocalText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

// A channel to one fake window. Posts wait in the window's queue tagged with the channel,
// so that closing the channel takes back what it had not delivered; sends run the
// handler at once, as the real layer does for a listener that waits.
class FakeChannel : public CMessageChannel {
public:
    explicit FakeChannel(FakeWindow& window) : window_(&window) {}
    // Destroying a channel closes it, so posts it still has waiting in the window's queue are
    // never delivered.
    ~FakeChannel() override { Close(); }

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // After Close or the end of the window the post is silently dropped, and the caller is not
        // told.
        if (window_)
            window_->Enqueue({message, wParam, lParam}, this);
    }
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam, std::stop_token abandon) override
    {
        // False means the handler did not run. The stop token is looked at just once, before the
        // call: a stop requested while the handler runs changes nothing.
        if (!window_ || abandon.stop_requested())
            return false;
        // Runs on the caller's stack, so a send overtakes posts still waiting in the queue.
        window_->events_.OnMessage(message, wParam, lParam);
        return true;
    }
    bool Exists() const override { return window_ != nullptr; }
    void Close() override
    {
        // window_ is cleared before the window is called, so a second Close, such as the
        // destructor's after an explicit one, does nothing.
        if (window_)
            std::exchange(window_, nullptr)->DropChannel(this);
    }
    // Called while the window walks its channel list in its destructor. It only clears the
    // pointer: going through DropChannel would erase from that list during the walk.
    void WindowGone() { window_ = nullptr; }

private:
    // Not owned; nullptr once the channel is closed or the window is gone.
    FakeWindow* window_;
};

namespace {

// Dialog units of a 6 x 13 pixel font, as the platform converts them.
Rect Pixels(int x, int y, int width, int height)
{
    // The edges are converted, not the sizes, and each division drops the fraction. With x 7 and
    // width 5 the left edge is 42 / 4 = 10 and the right 72 / 4 = 18: 8 pixels wide, where
    // converting the width alone gives 7. Items that touch in the template therefore still touch
    // in pixels.
    return {x * 6 / 4, y * 13 / 8, (x + width) * 6 / 4, (y + height) * 13 / 8};
}

std::u16string FromUtf8(const char* text)
{
    std::u16string out;
    localtext::FromLocal8(text, out);
    return out;
}

// Enough for any test; more means handlers that keep posting to each other.
constexpr int MAX_PUMPED = 10000;

}   // namespace

// Only stores `events` and calls no handler, so the rules are not entered while the items are
// still being built.
FakeWindow::FakeWindow(FakeWindowSystem& system, const DialogTemplate& dialog, CWindowEvents& events, FakeWindow* owner)
    : dpi(system.dpi), system_(system), events_(events), owner_(owner), templateId_(dialog.id)
{
    int group = 0;
    for (const ControlSpec& control : dialog.controls) {
        if (control.flags & CF_GROUP)
            ++group;
        // Items with a negative id cannot be looked up and are not kept. The group is counted
        // before this test, so such an item can still start a new radio group.
        if (control.id < 0)
            continue;
        Item item;
        item.kind = control.kind;
        item.text = FromUtf8(control.text);
        item.enabled = !(control.flags & CF_DISABLED);
        item.visible = !(control.flags & CF_HIDDEN);
        item.group = group;
        item.rect = Pixels(control.x, control.y, control.width, control.height);
        // On a duplicate id emplace keeps the first item and the test fails.
        const bool added = items_.emplace(control.id, std::move(item)).second;
        EXPECT_TRUE(added) << "template " << dialog.id << " has item " << control.id << " twice";
    }
    const Rect client = Pixels(0, 0, dialog.width, dialog.height);
    // Relative to the client area's origin, hence the negative left and top. A dialog of 200 x 100
    // units has a client area of 300 x 162 and gives {-8, -31, 308, 170}.
    outerRect = {-8, -31, client.right + 8, client.bottom + 8};
}

FakeWindow::~FakeWindow()
{
    // A channel belongs to whoever opened it and may outlive the window; without this its later
    // Close would call into a destroyed window.
    for (FakeChannel* channel : channels_)
        channel->WindowGone();
}

// --- Finding items ---------------------------------------------------------------------

FakeWindow::Item* FakeWindow::Find(int id, const char* call)
{
    const auto found = items_.find(id);
    if (found == items_.end()) {
        ADD_FAILURE() << call << ": template " << templateId_ << " has no item " << id;
        return nullptr;
    }
    return &found->second;
}

const FakeWindow::Item* FakeWindow::Find(int id, const char* call) const
{
    // The cast lets both overloads share one lookup; Find itself changes nothing in the window.
    return const_cast<FakeWindow*>(this)->Find(id, call);
}

FakeWindow::Item* FakeWindow::FindKind(int id, ControlKind kind, const char* call)
{
    // When the item is missing Find has already failed the test, so nullptr is passed on without a
    // second report.
    Item* item = Find(id, call);
    if (item && item->kind != kind) {
        ADD_FAILURE() << call << ": item " << id << " of template " << templateId_ << " is of another kind";
        return nullptr;
    }
    return item;
}

const FakeWindow::Item* FakeWindow::FindKind(int id, ControlKind kind, const char* call) const
{
    return const_cast<FakeWindow*>(this)->FindKind(id, kind, call);
}

bool FakeWindow::HasRow(int listId, int row, const char* call)
{
    const Item* list = FindKind(listId, ControlKind::ListView, call);
    // A bound list has to pass the check in Source before its rows are counted.
    if (!list || (list->source && !Source(*list, call)))
        return false;
    if (row >= 0 && row < RowCount(*list))
        return true;
    ADD_FAILURE() << call << ": list " << listId << " has no row " << row << " (" << RowCount(*list) << " rows)";
    return false;
}

FakeWindow::Row* FakeWindow::FindRow(int listId, int row, const char* call)
{
    Item* list = FindKind(listId, ControlKind::ListView, call);
    if (!list || !OwnRowsOnly(*list, call))
        return nullptr;
    if (row < 0 || row >= static_cast<int>(list->rows.size())) {
        ADD_FAILURE() << call << ": list " << listId << " has no row " << row << " (" << list->rows.size() << " rows)";
        return nullptr;
    }
    // Points into the list's vector, so it must not be kept across an insertion or a clearing of
    // the rows.
    return &list->rows[static_cast<std::size_t>(row)];
}

// --- Items -----------------------------------------------------------------------------

void FakeWindow::SetDlgItemText(int id, std::u16string_view text)
{
    if (Item* item = Find(id, "SetDlgItemText")) {
        // Stored before the notice goes out, so a handler that reads the box back gets the new
        // text. The notice comes even when the text is the same, and a handler that sets this box
        // again re-enters here.
        item->text = text;
        if (item->kind == ControlKind::Edit && !ended_)   // as the platform's edit box does
            events_.OnCommand(id, EN_CHANGE);
    }
}

std::u16string FakeWindow::GetDlgItemText(int id) const
{
    const Item* item = Find(id, "GetDlgItemText");
    // A missing item fails the test but does not stop it, so the getters still answer with an
    // empty value.
    return item ? item->text : std::u16string();
}

void FakeWindow::EnableDlgItem(int id, bool enable)
{
    if (Item* item = Find(id, "EnableDlgItem"))
        item->enabled = enable;
}

bool FakeWindow::IsDlgItemEnabled(int id) const
{
    const Item* item = Find(id, "IsDlgItemEnabled");
    return item && item->enabled;
}

void FakeWindow::ShowDlgItem(int id, bool show)
{
    if (Item* item = Find(id, "ShowDlgItem"))
        item->visible = show;
}

bool FakeWindow::IsDlgItemVisible(int id) const
{
    const Item* item = Find(id, "IsDlgItemVisible");
    return item && item->visible;
}

void FakeWindow::CheckDlgButton(int id, bool checked)
{
    Item* item = Find(id, "CheckDlgButton");
    if (!item)
        return;
    if (item->kind != ControlKind::CheckBox && item->kind != ControlKind::RadioButton) {
        ADD_FAILURE() << "CheckDlgButton: item " << id << " is neither a check box nor a radio button";
        return;
    }
    item->checked = checked;
    item->partlyChecked = false;
    // Checking one radio button clears the others of its group. Unchecking one selects no other,
    // so a group can be left with none checked.
    if (item->kind == ControlKind::RadioButton && checked)
        for (auto& [otherId, other] : items_)
            if (otherId != id && other.kind == ControlKind::RadioButton && other.group == item->group)
                other.checked = false;
}

bool FakeWindow::IsDlgButtonChecked(int id) const
{
    const Item* item = Find(id, "IsDlgButtonChecked");
    return item && item->checked;
}

void FakeWindow::SetDlgButtonPartlyChecked(int id)
{
    Item* item = FindKind(id, ControlKind::CheckBox, "SetDlgButtonPartlyChecked");
    if (!item)
        return;
    item->checked = false;
    item->partlyChecked = true;
    // Stays set when CheckDlgButton later ends the third state.
    item->threeStates = true;
}

bool FakeWindow::IsDlgButtonPartlyChecked(int id) const
{
    const Item* item = Find(id, "IsDlgButtonPartlyChecked");
    return item && item->partlyChecked;
}

void FakeWindow::SetDlgItemCueText(int id, std::u16string_view text)
{
    if (Item* item = FindKind(id, ControlKind::Edit, "SetDlgItemCueText"))
        item->cueText = text;
}

std::u16string FakeWindow::GetDlgItemCueText(int id) const
{
    const Item* item = Find(id, "GetDlgItemCueText");
    return item ? item->cueText : std::u16string();
}

void FakeWindow::SetDlgItemTip(int id, std::u16string_view tip)
{
    if (Item* item = Find(id, "SetDlgItemTip"))
        item->tip = tip;
}

std::u16string FakeWindow::GetDlgItemTip(int id) const
{
    const Item* item = Find(id, "GetDlgItemTip");
    return item ? item->tip : std::u16string();
}

void FakeWindow::SetFocusToItem(int id)
{
    if (Find(id, "SetFocusToItem"))
        focus = id;
}

void FakeWindow::MoveDlgItem(int id, const Rect& rect)
{
    if (Item* item = Find(id, "MoveDlgItem")) {
        item->rect = rect;
        moves.push_back({id, rect});
    }
}

Rect FakeWindow::GetDlgItemRect(int id) const
{
    const Item* item = Find(id, "GetDlgItemRect");
    return item ? item->rect : Rect{};
}

Rect FakeWindow::GetAvailableArea() const { return system_.availableArea; }

void FakeWindow::RedrawDlgItem(int id)
{
    if (Find(id, "RedrawDlgItem"))
        redraws.push_back(id);
}

// --- The window itself -----------------------------------------------------------------

void FakeWindow::AppendSystemMenuItem(unsigned command, std::u16string_view text)
{
    systemMenu.push_back({command, std::u16string(text)});
}

void FakeWindow::MessageBox(std::u16string_view text, std::u16string_view caption)
{
    system_.boxes.push_back({std::u16string(text), std::u16string(caption)});
}

void FakeWindow::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The nullptr tag matches no channel, so closing a channel never takes these messages back.
    Enqueue({message, wParam, lParam}, nullptr);
}

std::unique_ptr<CMessageChannel> FakeWindow::OpenChannel()
{
    auto channel = std::make_unique<FakeChannel>(*this);
    // The window keeps a plain pointer and the caller owns the channel; Close removes the pointer
    // again through DropChannel.
    channels_.push_back(channel.get());
    return channel;
}

void FakeWindow::DropChannel(FakeChannel* channel)
{
    std::erase(channels_, channel);
    // The other messages keep their order: with A1, B1, A2 waiting, closing channel A leaves B1.
    std::erase_if(queue_, [channel](const Waiting& queued) { return queued.channel == channel; });
}

void FakeWindow::EndDialog(int result)
{
    // Only marks the window: the calling handler runs on, and the queue and timers stay as they
    // are. A second call replaces the result.
    ended_ = true;
    result_ = result;
}

int FakeWindow::Pump()
{
    int delivered = 0;
    while (!queue_.empty()) {
        // Tested only while messages remain, so exactly MAX_PUMPED deliveries that empty the queue
        // pass. Beyond that the rest stays queued.
        if (delivered == MAX_PUMPED) {
            ADD_FAILURE() << "Pump: still messages after " << MAX_PUMPED;
            break;
        }
        // Copied and removed before the handler runs, because the handler may post more or close a
        // channel, and both change queue_.
        const PostedMessage next = queue_.front().message;
        queue_.pop_front();
        events_.OnMessage(next.message, next.wParam, next.lParam);
        ++delivered;
    }
    return delivered;
}

std::vector<PostedMessage> FakeWindow::Queued() const
{
    std::vector<PostedMessage> messages;
    for (const auto& queued : queue_)
        messages.push_back(queued.message);
    return messages;
}

void FakeWindow::FireTimer(unsigned timerId)
{
    // Firing does not remove the timer: it can be fired again until the rules call KillTimer.
    if (!timers.contains(timerId)) {
        ADD_FAILURE() << "FireTimer: timer " << timerId << " is not running";
        return;
    }
    events_.OnTimer(timerId);
}
