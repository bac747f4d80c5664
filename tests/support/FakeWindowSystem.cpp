// The fake window system: modal runs driven by the test's scripts, windows a test keeps
// open, the busy cursor and links; and how the fake's records print in a failure.

#include "FakeWindowLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

// Fails the test for scripts still queued, since the checks inside a script that never ran would
// otherwise be skipped in silence.
FakeWindowSystem::~FakeWindowSystem()
{
    // DoModal leaves an empty queue behind for a template whose scripts have all run, or that had
    // none, so the entry alone proves nothing.
    for (const auto& [templateId, scripts] : scripts_)
        if (!scripts.empty())
            ADD_FAILURE() << scripts.size() << " script(s) for template " << templateId
                          << " never ran: the dialog did not come up";
    // Windows still open go without OnDestroy: their rules may be gone already.
}

void FakeWindowSystem::OnModal(int templateId, Script script) { scripts_[templateId].push_back(std::move(script)); }

// The window is held by pointer, so the returned reference stays valid while other windows open,
// until Destroy. No script runs for it; the test acts on it directly.
FakeWindow& FakeWindowSystem::Open(CWindowEvents& events, int templateId)
{
    open_.push_back(std::make_unique<FakeWindow>(*this, TemplateById(templateId), events, nullptr));
    FakeWindow& window = *open_.back();
    // Set before OnInitDialog, whose handler may already need its window.
    events.window = &window;
    events.OnInitDialog();
    return window;
}

// Takes only windows from Open; one run by DoModal is not in open_ and fails the test.
void FakeWindowSystem::Destroy(FakeWindow& window)
{
    const auto found = std::find_if(open_.begin(), open_.end(), [&](const auto& w) { return w.get() == &window; });
    if (found == open_.end()) {
        ADD_FAILURE() << "Destroy: template " << window.TemplateId() << " was not opened with Open";
        return;
    }
    CWindowEvents& events = window.Events();
    // The handler runs while the window still exists and is still attached. The pointer is cleared
    // next, before erase frees the window.
    events.OnDestroy();
    events.window = nullptr;
    open_.erase(found);
}

// Runs the whole life of a dialog inside one call: init, at most one script, closing, OnDestroy.
// The window lives on the stack, so no script may keep a reference to it.
int FakeWindowSystem::DoModal(int templateId, CWindowEvents& events, CWindow* parent)
{
    FakeWindow* owner = dynamic_cast<FakeWindow*>(parent);
    EXPECT_EQ(owner == nullptr, parent == nullptr) << "DoModal: the owner is not a fake window";

    FakeWindow window(*this, TemplateById(templateId), events, owner);
    events.window = &window;
    events.OnInitDialog();

    auto& scripts = scripts_[templateId];
    // A dialog that ends itself in OnInitDialog uses up no script, which then stays queued for the
    // next run.
    if (!window.Ended() && !scripts.empty()) {
        // Taken off the queue before it runs, so a script that opens the same template again gets
        // the next script and not itself.
        const Script script = std::move(scripts.front());
        scripts.pop_front();
        script(window);
    }
    // Without a script, or after one that leaves the dialog open, the run is cancelled so that the
    // call can return.
    if (!window.Ended())
        window.Close();
    EXPECT_TRUE(window.Ended()) << "template " << templateId << " is still open after Esc";

    events.OnDestroy();
    events.window = nullptr;
    const int result = window.Ended() ? window.Result() : IDCANCEL;
    // Added once the run is over, so a dialog opened from within another is listed before its
    // owner. Owner 0 means there was none.
    modalRuns.push_back({templateId, owner ? owner->TemplateId() : 0, result});
    return result;
}

void FakeWindowSystem::EndWaitCursor()
{
    EXPECT_GT(waitCursorDepth, 0) << "EndWaitCursor without BeginWaitCursor";
    // The depth stays at 0 after a surplus call, so one mismatch does not shift the later counts.
    if (waitCursorDepth > 0)
        --waitCursorDepth;
}

// --- Printing the records --------------------------------------------------------------

using testing::PrintToString;

// GoogleTest calls a matching PrintTo to show a value in a failed assertion; without one it may
// print just the raw bytes.
void PrintTo(const Rect& value, std::ostream* out)
{
    *out << "{" << value.left << ", " << value.top << ", " << value.right << ", " << value.bottom << "}";
}

void PrintTo(const PostedMessage& value, std::ostream* out)
{
    *out << "{message " << value.message << ", wParam " << value.wParam << ", lParam " << value.lParam << "}";
}

void PrintTo(const BoxShown& value, std::ostream* out)
{
    *out << "{text " << PrintToString(value.text) << ", caption " << PrintToString(value.caption) << "}";
}

// The text goes through PrintToString because a standard narrow stream has no output operator for
// UTF-16 strings.
void PrintTo(const ListTextWrite& value, std::ostream* out)
{
    *out << "{list " << value.listId << ", row " << value.row << ", column " << value.column << ", "
         << PrintToString(value.text) << "}";
}

void PrintTo(const ListRowsNotice& value, std::ostream* out)
{
    static const char* const kinds[] = {"reset", "inserted", "changed"};
    *out << "{list " << value.listId << ", " << kinds[value.kind] << " " << value.first << ".." << value.last << "}";
}

void PrintTo(const ListStateWrite& value, std::ostream* out)
{
    *out << "{list " << value.listId << ", row " << value.row << ", state 0x" << std::hex << value.state << ", mask 0x"
         << value.mask << std::dec << "}";
}

void PrintTo(const ColumnWidthSet& value, std::ostream* out)
{
    *out << "{list " << value.listId << ", column " << value.column << ", width " << value.width << "}";
}

void PrintTo(const ItemMove& value, std::ostream* out)
{
    *out << "{item " << value.id << ", ";
    // Reuses the Rect overload, giving for example {item 5, {0, 0, 10, 20}}.
    PrintTo(value.rect, out);
    *out << "}";
}

void PrintTo(const MenuItem& value, std::ostream* out)
{
    *out << "{command " << value.command << ", " << PrintToString(value.text) << "}";
}

void PrintTo(const ModalRun& value, std::ostream* out)
{
    *out << "{template " << value.templateId << ", owner " << value.ownerTemplateId << ", result " << value.result
         << "}";
}
