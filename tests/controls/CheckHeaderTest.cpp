// The check list's header rules: the click zone of the check-all box, check-all setting
// every row once, and the message an ordinary header click posts with its alternating
// direction flag. On the recording window layer, in the device table of template 102.

#include "CCheckListCtrl.h"
#include "FakeWindowLayer.h"
#include "WindowMessages.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each test builds a list with a header check box on a fake window, clicks the header through that
// window, and reads the outcome from four places. Clicks go from the fake window to TableWindow
// and on to the list's header, which either sets the rows or posts a message. Row changes come
// back to TableWindow, while state writes and posted messages are kept by the fake window. These
// records pile up, so they must be emptied before the step under test for exact comparisons to
// hold.
constexpr int LIST = 1000;

// Stands in for the main window: hands header clicks to the header as the window does,
// and keeps the rows whose state changed.
class TableWindow : public CWindowEvents {
public:
    void OnHeaderItemClick(int listId, int column, int cursorX) override
    {
        if (listId == LIST)
            list.header.OnHeaderItemClick(column, cursorX);
    }
    // Rows are appended in the order reported, so a row reported twice would show up twice and
    // fail the comparisons.
    void OnListItemChanged(int, int row, bool) override { changedRows.push_back(row); }

    CCheckListCtrl list;
    std::vector<int> changedRows;
};

class CheckHeader : public testing::Test {
protected:
    CheckHeader()
    {
        list.Attach(&window, LIST);
        // Three columns let the tests click both the column with the box and ordinary ones.
        for (int column = 0; column < 3; ++column)
            list.InsertColumn(column, u"heading", column == 0 ? 60 : 120);
        // EXPECT and not ASSERT, since ASSERT returns from the function and GoogleTest does not
        // allow that in a constructor.
        EXPECT_EQ(list.InitHeaderCheck(), 1);
    }
    // The body runs before any member is destroyed, so the window goes while the table and the
    // window system still exist.
    ~CheckHeader() override { system.Destroy(window); }

    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            list.InsertItem(list.GetItemCount(), u"row", nullptr);
        // Drops whatever the inserts recorded, so that a test sees only the effects of its own
        // clicks.
        table.changedRows.clear();
        window.listStateWrites.clear();
    }
    std::vector<bool> Checks() const
    {
        std::vector<bool> checks;
        for (int row = 0; row < list.GetItemCount(); ++row)
            checks.push_back(list.GetCheck(row));
        return checks;
    }

    // Order matters here: members are built as declared, and opening the window needs both the
    // system and the table.
    FakeWindowSystem system;
    TableWindow table;
    FakeWindow& window = system.Open(table, IDD_MAIN);
    CCheckListCtrl& list = table.list;
};

TEST_F(CheckHeader, StartsWithTheEmptyBox)
{
    EXPECT_EQ(window.HeaderImageList(LIST), IDB_HEADER_CHECKS);
    EXPECT_EQ(list.header.ItemImage(), 1);
    EXPECT_EQ(list.header.allChecked, 0);
    EXPECT_EQ(list.header.directionFlag, 0);
    EXPECT_EQ(list.header.lastColumn, -1);
}

struct ZoneCase {
    const char* name;
    int dpi;   // the window's
    int x;
    bool checkBoxClick;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class HeaderClickZone : public CheckHeader, public testing::WithParamInterface<ZoneCase> {};

// x <= 21 at 96 dpi, as much wider as the box is drawn on a denser screen.
TEST_P(HeaderClickZone, BoxUpToX21At96Dpi)
{
    const auto [name, dpi, x, checkBoxClick] = GetParam();
    AddRows(3);
    // Set after InitHeaderCheck has run, so the zone has to follow the dpi at the time of the
    // click.
    window.dpi = dpi;

    window.ClickHeader(LIST, 0, x);

    EXPECT_EQ(Checks(), std::vector<bool>(3, checkBoxClick));
    EXPECT_EQ(list.header.allChecked, checkBoxClick ? 1 : 0);
    EXPECT_EQ(list.header.ItemImage(), checkBoxClick ? 2 : 1);
    EXPECT_EQ(list.header.lastColumn, checkBoxClick ? -1 : 0);
    // The message carries the column, then the direction flag, which is already flipped from 0 to
    // 1 by the first click.
    const std::vector<PostedMessage> posted = {{WM_HEADER_CLICK, 0, 1}};
    EXPECT_EQ(window.Queued(), checkBoxClick ? std::vector<PostedMessage>{} : posted);
}

// The last pixel is 21 * dpi / 96, rounded to nearest: 26.25 gives 26 at 120 dpi, 31.5 gives 32 at
// 144, and 192 gives 42.
INSTANTIATE_TEST_SUITE_P(Table, HeaderClickZone,
                         testing::Values(ZoneCase{"left_edge", 96, 0, true},
                                         ZoneCase{"last_pixel_of_the_box_zone", 96, 21, true},
                                         ZoneCase{"first_pixel_after_it", 96, 22, false},
                                         ZoneCase{"on_the_heading_text", 96, 40, false},
                                         ZoneCase{"last_pixel_at_125_percent", 120, 26, true},
                                         ZoneCase{"first_after_it_at_125_percent", 120, 27, false},
                                         ZoneCase{"last_pixel_at_150_percent", 144, 32, true},
                                         ZoneCase{"first_after_it_at_150_percent", 144, 33, false},
                                         ZoneCase{"last_pixel_at_200_percent", 192, 42, true},
                                         ZoneCase{"first_after_it_at_200_percent", 192, 43, false}));

TEST_F(CheckHeader, OrdinaryClicksAlternateDirection)
{
    AddRows(2);
    window.ClickHeader(LIST, 0, 22);
    window.ClickHeader(LIST, 2, 300);
    // Had this call flipped the flag, the click after it would post 0 and not 1.
    list.header.OnHeaderItemClick(-1, 300);   // no column: ignored
    window.ClickHeader(LIST, 1, 150);

    EXPECT_EQ(window.Queued(),
              (std::vector<PostedMessage>{{WM_HEADER_CLICK, 0, 1}, {WM_HEADER_CLICK, 2, 0}, {WM_HEADER_CLICK, 1, 1}}));
    EXPECT_EQ(list.header.lastColumn, 1);
    EXPECT_EQ(list.header.directionFlag, 1);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(window.listStateWrites.empty());
}

// The column is remembered even when there is no window to post to, but the flag flips only along
// with a post.
TEST_F(CheckHeader, WithoutAWindowNothingIsPostedAndTheDirectionStays)
{
    CCheckListCtrl orphan;   // bound to no window
    orphan.header.list = &orphan;
    orphan.header.OnHeaderItemClick(1, 150);
    EXPECT_EQ(orphan.header.lastColumn, 1);
    EXPECT_EQ(orphan.header.directionFlag, 0);
}

struct CheckAllCase {
    const char* name;
    // Ticked row by row before the header click; this leaves the header's own allChecked at 0.
    std::vector<int> checkedByHand;
    // Rows expected to report a change: those not ticked already, so ticking 1 and 3 leaves 0 and
    // 2.
    std::vector<int> changedByCheckAll;
};
void PrintTo(const CheckAllCase& c, std::ostream* os) { *os << c.name; }

class CheckAll : public CheckHeader, public testing::WithParamInterface<CheckAllCase> {};

TEST_P(CheckAll, SetsEveryRowOnce)
{
    AddRows(4);
    for (int row : GetParam().checkedByHand)
        window.UserCheckRow(LIST, row, true);
    // Only the change reports are emptied. The exact match on state writes below also relies on
    // ticks by hand not being recorded there.
    table.changedRows.clear();

    window.ClickHeader(LIST, 0, 10);
    EXPECT_EQ(Checks(), std::vector<bool>(4, true));
    EXPECT_EQ(table.changedRows, GetParam().changedByCheckAll);
    // One write per row in row order, expected even for rows already in that state, which get a
    // write but report no change.
    const auto everyRow = [](unsigned state) {
        std::vector<ListStateWrite> writes;
        for (int row = 0; row < 4; ++row)
            writes.push_back({LIST, row, state, LVIS_STATEIMAGEMASK});
        return writes;
    };
    EXPECT_EQ(window.listStateWrites, everyRow(STATE_CHECKED));

    // The second click unchecks every row, whichever were checked before.
    table.changedRows.clear();
    window.listStateWrites.clear();
    window.ClickHeader(LIST, 0, 10);
    EXPECT_EQ(Checks(), std::vector<bool>(4, false));
    EXPECT_EQ(table.changedRows, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(window.listStateWrites, everyRow(STATE_UNCHECKED));
    EXPECT_EQ(list.header.ItemImage(), 1);
    EXPECT_TRUE(window.Queued().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CheckAll,
                         testing::Values(CheckAllCase{"none_checked", {}, {0, 1, 2, 3}},
                                         CheckAllCase{"some_checked", {1, 3}, {0, 2}},
                                         CheckAllCase{"all_checked_header_still_clear", {0, 1, 2, 3}, {}}));

TEST_F(CheckHeader, CheckBoxClickOnEmptyTableFlipsImageOnly)
{
    window.ClickHeader(LIST, 0, 21);
    EXPECT_EQ(list.header.allChecked, 1);
    EXPECT_EQ(list.header.ItemImage(), 2);
    window.ClickHeader(LIST, 0, 21);
    EXPECT_EQ(list.header.allChecked, 0);
    EXPECT_EQ(list.header.ItemImage(), 1);
    EXPECT_TRUE(table.changedRows.empty());
    EXPECT_TRUE(window.listStateWrites.empty());
    EXPECT_EQ(list.GetItemCount(), 0);

    // A second set-up leaves the header as it is.
    list.header.allChecked = 1;
    // Flag and image are put in the checked state by hand, so a set-up that started over would
    // show as 0 and 1.
    list.header.SetItemImage(2);
    EXPECT_EQ(list.InitHeaderCheck(), 1);
    EXPECT_EQ(list.header.allChecked, 1);
    EXPECT_EQ(list.header.ItemImage(), 2);
}

// A row is checked when its state image is the ticked box, whatever else its state holds.
TEST_F(CheckHeader, GetCheckReadsTheStateImage)
{
    AddRows(1);
    struct Case {
        unsigned state;
        bool checked;
    };
    for (const Case c :
         {Case{STATE_UNCHECKED, false}, Case{STATE_CHECKED, true},
          Case{STATE_UNCHECKED | LVIS_SELECTED | LVIS_FOCUSED, false}, Case{STATE_CHECKED | LVIS_SELECTED, true}}) {
        SCOPED_TRACE(c.state);
        // The mask names the selected and focused bits too, so each case clears what the one
        // before it left set.
        list.SetItemState(0, c.state, LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(list.GetCheck(0), c.checked);
    }
}

}   // namespace
