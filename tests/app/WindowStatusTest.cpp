// What the main window shows around its table, from what it knows: one table of states,
// each with its status line, Scan, and the Network button.

#include "FieldText.h"
#include "StatusLine.h"
#include "StringIds.h"
#include "Strings.h"
#include "WindowStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds WindowFacts by hand, passes them to StatusOf and compares the status text and the three
// button flags it returns, so no window is needed. The first test walks a table whose rows begin
// from the same base facts and change a few of them; the second changes one WindowFacts step by
// step and watches the end of the line. Expected texts are made with FormatString and StatusText
// from the string ids, so rewording a string does not break a case.
struct Case {
    const char* what;
    WindowFacts facts;
    std::u16string status;
    bool scan, network, stop;
};

// The numbers come in the order sent, then total: Progress(1, 4) is the expected line after one of
// four.
std::u16string Progress(int sent, int total)
{
    return FormatString(IDS_SENDING_PROGRESS, {DecimalText(sent), DecimalText(total)});
}

TEST(WindowStatus, OneStateOneLookOfTheWindow)
{
    const std::u16string bind = u"bound at 10.0.0.1";
    const std::u16string note = u"max_devices: not a number";
    // The 3 has to agree with the maxDevices set in `facts`, since the expected notice names the
    // limit.
    const std::u16string full = FormatString(IDS_LIST_FULL, {DecimalText(3)});
    // The change runs last, so a row can also undo the base: "started, settings fine" clears the
    // note again. Whatever a row leaves alone keeps the default of WindowFacts.
    const auto facts = [&](auto change) {
        WindowFacts f;
        f.note = note;
        f.maxDevices = 3;
        change(f);
        return f;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"started, nothing bound", facts([](WindowFacts&) {}), note, false, false, false},
        {"started, settings fine", facts([](WindowFacts& f) { f.note = {}; }), u"", false, false, false},
        {"bound, nothing heard", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; }),
         StatusText(bind, 0, 0, 0, note), true, false, false},
        {"rows, none checked", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.shown = f.total = 2; }),
         StatusText(bind, 2, 2, 0, note), true, false, false},
        {"filtered, one checked", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.shown = 1; f.total = 2; f.checked = 1; }),
         StatusText(bind, 1, 2, 1, note), true, true, false},
        {"rows heard before the bind text", facts([](WindowFacts& f) { f.bound = true; f.shown = f.total = 1; }),
         StatusText(u"", 1, 1, 0, note), true, false, false},
        {"sending", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.sending = true; f.sent = 1; f.toSend = 4; f.shown = f.total = 4; f.checked = 4; }),
         Progress(1, 4), false, true, true},
        {"sending, checks gone", facts([&](WindowFacts& f) { f.bound = true; f.sending = true; f.toSend = 2; f.shown = f.total = 2; }),
         Progress(0, 2), false, true, true},
        {"sending while the listener is down", facts([](WindowFacts& f) { f.sending = true; f.toSend = 1; f.total = 1; }),
         Progress(0, 1), false, true, true},
        {"full, notice shown", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.shown = f.total = 3; f.full = FullNotice::Shown; }),
         full, true, false, false},
        {"full, bind text written since", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.shown = f.total = 3; f.checked = 2; f.full = FullNotice::Replaced; }),
         bind, true, true, false},
        {"full while sending: the progress keeps the line, the notice after it", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.sending = true; f.sent = 2; f.toSend = 3; f.total = 3; f.full = FullNotice::Shown; }),
         Progress(2, 3) + u"   \u00B7   " + full, false, true, true},
        {"full before the change, bind text written since", facts([&](WindowFacts& f) { f.bound = true; f.boundText = bind; f.sending = true; f.sent = 1; f.toSend = 3; f.total = 3; f.full = FullNotice::Replaced; }),
         Progress(1, 3), false, true, true},
        {"rebinding after the interface changed", facts([&](WindowFacts& f) { f.boundText = bind; }),
         StatusText(bind, 0, 0, 0, note), false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The checks below do not stop at a failure and do not name their row; the trace adds the
        // row's name to each message.
        SCOPED_TRACE(c.what);
        const WindowStatus s = StatusOf(c.facts);
        EXPECT_EQ(s.status, c.status);
        // In the table Scan is on exactly where the listener is bound and nothing is being sent.
        // The rebinding row still has its bind text but not `bound`, and so expects it off.
        EXPECT_EQ(s.scanEnabled, c.scan);
        // On where a row is checked or a send is under way; "sending, checks gone" has nothing
        // checked and still expects it on, because the button is then Stop.
        EXPECT_EQ(s.networkEnabled, c.network);
        EXPECT_EQ(s.networkIsStop, c.stop);
    }
}

// Answers the system dropped are said after whatever else the line says, in every state.
TEST(WindowStatus, DroppedAnswersFollowTheRestOfTheLine)
{
    const std::u16string bind = u"bound at 10.0.0.1";
    const std::u16string dropped = FormatString(IDS_ANSWERS_DROPPED, {DecimalText(7)});
    // Made without the `facts` helper, so the note is empty and the first expectation is the
    // dropped text alone, with no separator in front.
    WindowFacts f;
    f.droppedAnswers = 7;
    EXPECT_EQ(StatusOf(f).status, dropped);   // nothing else to say
    f.bound = true;
    f.boundText = bind;
    f.shown = f.total = 2;
    EXPECT_EQ(StatusOf(f).status, StatusText(bind, 2, 2, 0) + u"   \u00B7   " + dropped);
    f.sending = true;
    f.toSend = 2;
    // `sent` was never set, so the progress reads 0 of 2; it takes the place of the bind text, and
    // the dropped text still follows it.
    EXPECT_EQ(StatusOf(f).status, Progress(0, 2) + u"   \u00B7   " + dropped);
    // A count of zero takes away the separator along with the text.
    f.droppedAnswers = 0;
    EXPECT_EQ(StatusOf(f).status, Progress(0, 2));
}

}   // namespace
