// A Win32 window made from a template, as its rules see it: the commands its controls
// raise for the user (and none for the program), its items, the combo box, the report
// list with its check boxes and header, posted messages, timers, the system menu and the
// icon.

#include "OwnerRows.h"
#include "Win32TestDialog.h"

#include "Resource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The system keeps the low four bits of a WM_SYSCOMMAND's wParam for itself and its own commands
// start at 0xF000, so a menu item of ours needs those bits clear and a value below that range.
// 0x0010 meets both.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Private messages past the dialog manager's own (DM_GETDEFID, DM_SETDEFID, DM_REPOSITION).
constexpr uint32_t kFirst = WM_USER + 100;
// Differs from kFirst so that the record shows the order of arrival. The dialog manager's three
// messages are WM_USER + 0 to + 2, so an offset of 100 keeps well away from them.
constexpr uint32_t kSecond = WM_USER + 101;

// Posts the key instead of sending it, because Enter and Esc are turned into button presses by the
// dialog handling in the message loop, which sees queued messages alone. Nothing has happened yet
// when this returns: the caller has to pump messages before it looks for an effect.
void PostKey(HWND item, WPARAM key)
{
    // The focus goes first, since Enter presses the focused push button if there is one and the
    // default button otherwise. With the focus in a text field the default button is what gets
    // pressed.
    SetFocus(item);
    PostMessageW(item, WM_KEYDOWN, key, 0);
    PostMessageW(item, WM_KEYUP, key, 0);
}

// --- Commands --------------------------------------------------------------------------

struct UserAction {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    // The identifiers used in act and in expected have to be those of this template's controls.
    int templateId;
    // A plain function pointer, so the lambdas in the table can capture nothing and reach the
    // window through the argument.
    void (*act)(TestDialog&);
    // The whole record is compared with this one command, so a second command fails the case just
    // as a missing one does. The last value is the button's checked state after the action, false
    // for push buttons and the combo box.
    Command expected;
};

// BM_CLICK takes the button through a mouse press and release, so it changes state and notifies
// its parent as for a user, which setting the check state directly does not do. As it is sent, the
// button has handled the click when this returns.
void Click(TestDialog& d, int id) { SendMessageW(d.Item(id), BM_CLICK, 0, 0); }

// clang-format off
const UserAction kUserActions[] = {
    {"RadioButton", IDD_NETWORK, [](TestDialog& d) { Click(d, IDC_NET_DHCP); }, {IDC_NET_DHCP, BN_CLICKED, true}},
    {"CheckBoxOn", IDD_NETWORK, [](TestDialog& d) { Click(d, IDC_NET_SEQUENTIAL); }, {IDC_NET_SEQUENTIAL, BN_CLICKED, true}},
    {"CheckBoxOff", IDD_NETWORK,
     [](TestDialog& d) {
         // The program's own change raises no command, so the record holds just the click that
         // follows. That click finds the box checked and clears it, hence the expected false.
         d.window->CheckDlgButton(IDC_NET_SEQUENTIAL, true);
         Click(d, IDC_NET_SEQUENTIAL);
     },
     {IDC_NET_SEQUENTIAL, BN_CLICKED, false}},
    {"Button1", IDD_NETWORK, [](TestDialog& d) { Click(d, IDOK); }, {IDOK, BN_CLICKED, false}},
    {"Button2", IDD_NETWORK, [](TestDialog& d) { Click(d, IDCANCEL); }, {IDCANCEL, BN_CLICKED, false}},
    {"PushButton", IDD_MAIN, [](TestDialog& d) { Click(d, IDC_SCAN); }, {IDC_SCAN, BN_CLICKED, false}},
    {"EnterIsTheDefaultButton1", IDD_NETWORK, [](TestDialog& d) { PostKey(d.Item(IDC_NET_IP), VK_RETURN); },
     {IDOK, BN_CLICKED, false}},
    // The main window's default button is the hidden Close button.
    {"EnterIsTheHiddenDefaultButton", IDD_MAIN, [](TestDialog& d) { PostKey(d.Item(IDC_USER_ID), VK_RETURN); },
     {IDC_HIDDEN_CLOSE, BN_CLICKED, false}},
    {"Esc", IDD_NETWORK, [](TestDialog& d) { PostKey(d.Item(IDC_NET_IP), VK_ESCAPE); }, {IDCANCEL, BN_CLICKED, false}},
    {"CloseBox", IDD_MAIN, [](TestDialog& d) { PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
     {IDCANCEL, BN_CLICKED, false}},
    // A closed drop-down list takes the arrow keys: the next entry is the user's pick.
    {"ComboPick", IDD_MAIN,
     [](TestDialog& d) {
         d.window->ComboAddString(IDC_INTERFACE, u"eth0 ( 10.0.0.2 ) ");
         d.window->ComboAddString(IDC_INTERFACE, u"eth1 ( 10.9.0.2 ) ");
         // From entry 0 the down arrow has entry 1 to move to. If the last entry were selected,
         // the key would change nothing and the test would wait for a command that doesn't come.
         d.window->ComboSetCurSel(IDC_INTERFACE, 0);
         PostKey(d.Item(IDC_INTERFACE), VK_DOWN);
     },
     {IDC_INTERFACE, CBN_SELCHANGE, false}},
};
// clang-format on

class UserCommands : public testing::TestWithParam<UserAction> {};

// Runs one table entry in a fresh window: act, wait for the first command, drain the queue for any
// further one, then look whether the window is still shown. OK, Cancel and the close box must
// arrive as plain commands and leave the window open.
TEST_P(UserCommands, ReachTheRulesAndLeaveTheWindowOpen)
{
    const UserAction& action = GetParam();
    TestDialog dialog(action.templateId);
    // Starts false so that the last check also fails if the body of Run was not reached.
    bool stillShown = false;
    dialog.Run([&] {
        action.act(dialog);
        // A sent click has left its command already and the wait ends at once. A posted key or
        // close command takes effect while messages are being pumped here.
        EXPECT_TRUE(PumpUntil([&] { return !dialog.commands.empty(); }));
        // Gives a surplus command that is still queued the chance to get into the record, where
        // the exact comparison catches it.
        PumpPending();
        stillShown = IsWindowVisible(dialog.Handle());
    });
    EXPECT_EQ(dialog.commands, std::vector<Command>{action.expected});
    EXPECT_TRUE(stillShown);
}

// The generator puts the entry's name in place of an index, as in
// Win32Window/UserCommands.ReachTheRulesAndLeaveTheWindowOpen/ComboPick, so that one case can be
// picked by name.
INSTANTIATE_TEST_SUITE_P(Win32Window, UserCommands, testing::ValuesIn(kUserActions),
                         [](const testing::TestParamInfo<UserAction>& info) { return std::string(info.param.name); });

// Uses clicks, since it is the click on an automatic radio button that clears the others of its
// group.
TEST(Win32Window, RadioButtonsOfOneGroupClearEachOther)
{
    TestDialog dialog(IDD_NETWORK);
    dialog.Run([&] {
        Click(dialog, IDC_NET_STATIC);
        Click(dialog, IDC_NET_DHCP);
        EXPECT_FALSE(dialog.window->IsDlgButtonChecked(IDC_NET_STATIC));
        EXPECT_TRUE(dialog.window->IsDlgButtonChecked(IDC_NET_DHCP));
    });
    // Two commands for three changes of state: the second click also clears the first button, and
    // that button reports nothing.
    EXPECT_EQ(dialog.commands,
              (std::vector<Command>{{IDC_NET_STATIC, BN_CLICKED, true}, {IDC_NET_DHCP, BN_CLICKED, true}}));
}

// Makes the changes a program can make in two windows, one with an edit box and buttons, the other
// with the combo box. Each window has its own record, so a stray command can be traced to its
// template.
TEST(Win32Window, ProgramChangesRaiseOnlyTheEditBoxsChange)
{
    TestDialog dialog(IDD_NETWORK);
    TestDialog main(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        w.CheckDlgButton(IDC_NET_DHCP, true);
        w.CheckDlgButton(IDC_NET_SEQUENTIAL, true);
        w.SetDlgItemText(IDC_NET_IP, u"10.0.0.9");
        w.SetDlgItemText(IDOK, u"Apply");
        w.EnableDlgItem(IDOK, false);
        // An edit box that gains the focus sends its parent EN_SETFOCUS. The exact comparison
        // below leaves no room for it, so focus notices have to stay out of the record.
        w.SetFocusToItem(IDC_NET_IP);
        // Posted commands have to arrive before the record is compared, or the test could pass too
        // early.
        PumpPending();
    });
    main.Run([&] {
        CWindow& w = *main.window;
        EXPECT_EQ(w.ComboAddString(IDC_INTERFACE, u"eth0"), 0);
        EXPECT_EQ(w.ComboAddString(IDC_INTERFACE, u"eth1"), 1);
        w.ComboSetCurSel(IDC_INTERFACE, 1);
        w.ComboResetContent(IDC_INTERFACE);
        PumpPending();
    });
    // An edit box tells of every change of its text, the program's too (EN_CHANGE), as the
    // filter box needs; buttons and the combo box tell only of the user's.
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{IDC_NET_IP, EN_CHANGE, false}}));
    EXPECT_EQ(main.commands, std::vector<Command>{});
}

// A setting the checked devices differ in: the HTTPS box partly checked, the user's clicks
// taking it round checked, clear and back, each a BN_CLICKED; an empty box's grey text;
// an item's tooltip, set, replaced and taken away.
TEST(Win32Window, PartlyCheckedBoxGreyTextAndTips)
{
    TestDialog dialog(IDD_NETWORK);
    std::vector<bool> partly;
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        w.SetDlgButtonPartlyChecked(IDC_NET_HTTPS);
        EXPECT_TRUE(w.IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
        // The two queries exclude each other: a partly checked box does not count as checked, so
        // code that has three states to tell apart must ask both.
        EXPECT_FALSE(w.IsDlgButtonChecked(IDC_NET_HTTPS));
        // Three clicks make one full round from partly checked. An automatic three-state button
        // left to itself would go from partly checked to clear, so the first click giving checked
        // is an order the window has to bring about itself.
        for (int i = 0; i < 3; ++i) {
            Click(dialog, IDC_NET_HTTPS);
            partly.push_back(w.IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
        }
        // The last click left the box partly checked, so this also covers a program's write that
        // ends that state.
        w.CheckDlgButton(IDC_NET_HTTPS, true);
        EXPECT_TRUE(w.IsDlgButtonChecked(IDC_NET_HTTPS));

        w.SetDlgItemCueText(IDC_NET_DNS2, u"varies (3 values)");
        EXPECT_EQ(w.GetDlgItemCueText(IDC_NET_DNS2), u"varies (3 values)");
        EXPECT_EQ(w.GetDlgItemText(IDC_NET_DNS2), u"");   // grey text is no text

        w.SetDlgItemTip(IDC_NET_DNS2, u"three values");
        w.SetDlgItemTip(IDC_NET_HTTPS, u"on in 1");
        // The first item's tip is replaced after another item has got one, which shows that the
        // new text takes the old one's place and leaves the neighbour's tip as it was.
        w.SetDlgItemTip(IDC_NET_DNS2, u"three values: 8.8.8.8, 1.1.1.1, (none)");
        EXPECT_EQ(w.GetDlgItemTip(IDC_NET_DNS2), u"three values: 8.8.8.8, 1.1.1.1, (none)");
        EXPECT_EQ(w.GetDlgItemTip(IDC_NET_HTTPS), u"on in 1");
        w.SetDlgItemTip(IDC_NET_DNS2, u"");
        EXPECT_EQ(w.GetDlgItemTip(IDC_NET_DNS2), u"");
    });
    // Checked, clear, partly checked again: the Qt layer's order.
    EXPECT_EQ(partly, (std::vector<bool>{false, false, true}));
    // The flag says checked or not, so the second and third commands look the same although one
    // leaves the box clear and the other partly checked. Rules that need the difference have to
    // query the item.
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{IDC_NET_HTTPS, BN_CLICKED, true},
                                                     {IDC_NET_HTTPS, BN_CLICKED, false},
                                                     {IDC_NET_HTTPS, BN_CLICKED, false}}));
}

// --- Items -----------------------------------------------------------------------------

TEST(Win32Window, ItemsKeepTheirTextsAndStates)
{
    TestDialog dialog(IDD_MAIN);
    dialog.onInit = [&] {
        // Before the window first shows: an item is visible when the dialog will be.
        EXPECT_TRUE(dialog.window->IsDlgItemVisible(IDC_SCAN));
        // IsWindowVisible is false for every child of a hidden window and could not tell these two
        // items apart here. The pair of checks therefore calls for an answer from the item's own
        // visible state.
        EXPECT_FALSE(dialog.window->IsDlgItemVisible(IDC_HIDDEN_CLOSE));
    };
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        // The Hangul needs wide text all the way, and the ampersand has to come back as it was
        // set, even from a button, which draws it as an accelerator mark.
        const std::u16string text = u"취소 & 10.0.0.2";
        for (int id : {IDC_STATUS, IDC_USER_ID, IDC_PASSWORD, IDC_SCAN}) {
            w.SetDlgItemText(id, text);
            EXPECT_EQ(w.GetDlgItemText(id), text) << id;
        }
        // No item has this identifier; the query answers with an empty text.
        EXPECT_EQ(w.GetDlgItemText(-1), u"");

        w.ShowDlgItem(IDC_HIDDEN_CLOSE, true);
        w.ShowDlgItem(IDC_SCAN, false);
        EXPECT_TRUE(w.IsDlgItemVisible(IDC_HIDDEN_CLOSE));
        EXPECT_FALSE(w.IsDlgItemVisible(IDC_SCAN));
        // Hiding an item leaves it enabled: the two states are kept apart, and code that wants
        // both has to set both.
        EXPECT_TRUE(w.IsDlgItemEnabled(IDC_SCAN));
        w.EnableDlgItem(IDC_SCAN, false);
        EXPECT_FALSE(w.IsDlgItemEnabled(IDC_SCAN));

        w.SetFocusToItem(IDC_PASSWORD);
        EXPECT_EQ(GetFocus(), dialog.Item(IDC_PASSWORD));

        // The four values are edges and not a size: from 12 to 412 is 400 wide, from 75 to 275 is
        // 200 high.
        const Rect moved{12, 75, 412, 275};
        w.MoveDlgItem(IDC_DEVICE_LIST, moved);
        EXPECT_EQ(w.GetDlgItemRect(IDC_DEVICE_LIST), moved);
        // The move leaves parts of the list to be painted. RedrawDlgItem has to paint before it
        // returns, so no update area may be left, and no messages are pumped in between that could
        // do the painting instead.
        w.RedrawDlgItem(IDC_DEVICE_LIST);
        EXPECT_FALSE(GetUpdateRect(dialog.Item(IDC_DEVICE_LIST), nullptr, FALSE)) << "painted at once";

        // Frame and caption lie left of and above the client area.
        const Rect outer = w.GetOuterRectInClient();
        RECT window{};
        GetWindowRect(dialog.Handle(), &window);
        EXPECT_LE(outer.left, 0);
        // The caption adds to the frame at the top, so top is the more negative of the two. With a
        // frame of 8 and a caption of 23, left is -8 and top is -31.
        EXPECT_LT(outer.top, outer.left);
        // Client coordinates are screen coordinates moved by an offset, so width and height must
        // equal those of the window's screen rectangle.
        EXPECT_EQ(outer.Width(), window.right - window.left);
        EXPECT_EQ(outer.Height(), window.bottom - window.top);
    });
}

// The room a remembered size may take: on the test display's one screen, the work area.
TEST(Win32Window, AvailableAreaIsTheScreensWorkArea)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        RECT work{};
        // Stops here on failure, since the comparison below would otherwise be made with a zero
        // rectangle.
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        // The answer is a size placed at the origin, wherever the work area lies. A work area from
        // (0, 40) to (1920, 1080) gives {0, 0, 1920, 1040}.
        EXPECT_EQ(dialog.window->GetAvailableArea(), (Rect{0, 0, work.right - work.left, work.bottom - work.top}));
        // Keeps the comparison above from passing on two empty rectangles.
        EXPECT_GT(work.right - work.left, 0);
    });
}

TEST(Win32Window, CheckDlgButtonSetsAndClears)
{
    TestDialog dialog(IDD_NETWORK);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        // Each button is cleared before the next one is set, so the two radio buttons do not
        // depend on their group's clearing each other.
        for (int id : {IDC_NET_STATIC, IDC_NET_DHCP, IDC_NET_SEQUENTIAL}) {
            w.CheckDlgButton(id, true);
            EXPECT_TRUE(w.IsDlgButtonChecked(id)) << id;
            w.CheckDlgButton(id, false);
            EXPECT_FALSE(w.IsDlgButtonChecked(id)) << id;
        }
    });
}

TEST(Win32Window, ComboBoxEntriesAndSelection)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        EXPECT_EQ(w.ComboGetCurSel(IDC_INTERFACE), -1);
        // The returned index equals i as long as entries stay in the order they were added. The
        // last character is '0' + i, giving eth0 to eth2.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.ComboAddString(IDC_INTERFACE, u"eth" + std::u16string(1, u'0' + i)), i);
        EXPECT_EQ(w.ComboGetCount(IDC_INTERFACE), 3);
        EXPECT_EQ(w.ComboGetCurSel(IDC_INTERFACE), -1) << "adding selects nothing";
        w.ComboSetCurSel(IDC_INTERFACE, 1);
        EXPECT_EQ(w.ComboGetCurSel(IDC_INTERFACE), 1);
        EXPECT_EQ(w.GetDlgItemText(IDC_INTERFACE), u"eth1");
        // Three entries make 0 to 2 the valid indexes. One past the end clears the selection
        // instead of keeping entry 1.
        w.ComboSetCurSel(IDC_INTERFACE, 7);
        EXPECT_EQ(w.ComboGetCurSel(IDC_INTERFACE), -1);
        w.ComboResetContent(IDC_INTERFACE);
        EXPECT_EQ(w.ComboGetCount(IDC_INTERFACE), 0);
        // No item has this identifier. The failure is -1 and so can be told from the index 0 of a
        // first entry.
        EXPECT_EQ(w.ComboAddString(IDC_SCAN + 999, u"nowhere"), -1);
    });
}

// --- Report list -----------------------------------------------------------------------

const unsigned kListStyle = LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES;

// Fills a list that has no columns yet, from left to right, with one column for each width. The
// heading's number is a single character, '0' + column, so it reads properly for up to ten
// columns.
void AddColumns(CWindow& w, std::initializer_list<int> widths)
{
    int column = 0;
    for (int width : widths) {
        EXPECT_EQ(w.ListInsertColumn(IDC_DEVICE_LIST, column, u"Column " + std::u16string(1, u'0' + column), width),
                  column);
        ++column;
    }
}

TEST(Win32Window, ListColumns)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        // Without a column there is nowhere to put a row, and the insert must report -1. Callers
        // have to add their columns first.
        EXPECT_EQ(w.ListInsertItem(IDC_DEVICE_LIST, 0, u"no columns", 1), -1);
        EXPECT_EQ(w.ListGetColumnCount(IDC_DEVICE_LIST), 0);
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);
        // With the styles and the image list of the cells' marks, from now on: the rows
        // are as high before the first mark as after.
        constexpr unsigned kMarkStyles = LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP;
        EXPECT_EQ(SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
                  LPARAM{kListStyle | kMarkStyles});
        EXPECT_NE(SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);   // set again, the marks' stay
        EXPECT_EQ(SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
                  LPARAM{kListStyle | kMarkStyles});

        AddColumns(w, {60, 80, 100});
        EXPECT_EQ(w.ListGetColumnCount(IDC_DEVICE_LIST), 3);
        EXPECT_EQ(w.ListGetColumnWidth(IDC_DEVICE_LIST, 1), 80);
        // Three columns have the indexes 0 to 2; asking for index 3 gives width 0 and no error.
        EXPECT_EQ(w.ListGetColumnWidth(IDC_DEVICE_LIST, 3), 0);
        LVCOLUMNW format{};
        // The mask names the fields the control is to fill in; without LVCF_FMT the format would
        // not be delivered.
        format.mask = LVCF_FMT;
        // Asks about column 2 because a list view keeps its leftmost column left-aligned, so
        // column 0 could not show the centring.
        SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&format));
        EXPECT_EQ(format.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);

        w.ListSetColumnWidth(IDC_DEVICE_LIST, 0, 70);
        EXPECT_EQ(w.ListGetColumnWidth(IDC_DEVICE_LIST, 0), 70);
        // The last column takes the rest of the list's width.
        w.ListSetColumnWidth(IDC_DEVICE_LIST, 2, LVSCW_AUTOSIZE_USEHEADER);
        RECT client{};
        GetClientRect(dialog.Item(IDC_DEVICE_LIST), &client);
        // Column 0 is 70 wide by now and column 1 still 80, so a client area 400 wide leaves 250
        // for the last column.
        EXPECT_EQ(w.ListGetColumnWidth(IDC_DEVICE_LIST, 2), client.right - 70 - 80);
    });
}

TEST(Win32Window, ListRowsTextsDataAndStateChanges)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);
        AddColumns(w, {60, 80, 100});

        // Each new row: its state image goes from none to the empty box, one notice.
        const intptr_t data[] = {0x1234'5678'9ABCLL, 7, -3};
        for (int row = 0; row < 3; ++row) {
            // Starts each row with an empty record, so that the comparison below covers this one
            // insert and a notice for another row would show.
            dialog.itemChanges.clear();
            EXPECT_EQ(w.ListInsertItem(IDC_DEVICE_LIST, row, u"10.0.0." + std::u16string(1, u'1' + row), data[row]),
                      row);
            EXPECT_EQ(dialog.itemChanges, (std::vector<ItemChange>{{IDC_DEVICE_LIST, row, false}}));
            EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, row, LVIS_STATEIMAGEMASK), STATE_UNCHECKED);
        }
        EXPECT_EQ(w.ListGetItemCount(IDC_DEVICE_LIST), 3);
        // The first value needs more than 32 bits and would come back as 0x56789ABC if it were cut
        // short; the third is negative and checks that the sign is kept.
        EXPECT_EQ(w.ListGetItemData(IDC_DEVICE_LIST, 0), data[0]);
        EXPECT_EQ(w.ListGetItemData(IDC_DEVICE_LIST, 2), data[2]);
        // A row past the end answers 0, which is also a possible value of a real row, so the count
        // has to be checked where the difference matters.
        EXPECT_EQ(w.ListGetItemData(IDC_DEVICE_LIST, 3), 0);
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 1, 0), u"10.0.0.2");

        // Longer than the common text buffers of 256 or 512 characters, so a reader with a fixed
        // buffer of that size would return a shortened text.
        const std::u16string longText(600, u'가');
        w.ListSetItemText(IDC_DEVICE_LIST, 1, 2, longText);
        w.ListSetItemText(IDC_DEVICE_LIST, 1, 1, u"N/A");
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 1, 2), longText);
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 1, 1), u"N/A");
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 9, 1), u"");

        struct Change {
            int row;
            unsigned state;
            // Names the state bits that are written. The check afterwards reads with the same
            // mask, so the row's other bits play no part.
            unsigned mask;
            // The last value of a notice is the row's checked state, so selecting an unchecked row
            // reports false.
            std::vector<ItemChange> expected;
        };
        const Change changes[] = {
            {1, STATE_CHECKED, LVIS_STATEIMAGEMASK, {{IDC_DEVICE_LIST, 1, true}}},
            {1, STATE_CHECKED, LVIS_STATEIMAGEMASK, {}},   // no change, no notice
            {2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, {{IDC_DEVICE_LIST, 2, false}}},
            {1, STATE_UNCHECKED, LVIS_STATEIMAGEMASK, {{IDC_DEVICE_LIST, 1, false}}},
        };
        // The steps build on each other. The second repeats the first to show that no change gives
        // no notice, the third sets two bits and gives a single notice, and the fourth undoes the
        // first. The third also leaves row 2 focused for the space bar below.
        for (const Change& change : changes) {
            dialog.itemChanges.clear();
            w.ListSetItemState(IDC_DEVICE_LIST, change.row, change.state, change.mask);
            EXPECT_EQ(dialog.itemChanges, change.expected) << change.row << " " << change.state;
            EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, change.row, change.mask), change.state);
        }

        // The user's space bar flips the focused row's box.
        dialog.itemChanges.clear();
        SetFocus(dialog.Item(IDC_DEVICE_LIST));
        // Sent straight to the list, since it is the list itself that handles the space bar. The
        // effect is there on return and no messages need pumping, unlike with the keys of PostKey.
        SendMessageW(dialog.Item(IDC_DEVICE_LIST), WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(dialog.Item(IDC_DEVICE_LIST), WM_KEYUP, VK_SPACE, 0);
        EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, 2, LVIS_STATEIMAGEMASK), STATE_CHECKED);
        EXPECT_EQ(dialog.itemChanges, (std::vector<ItemChange>{{IDC_DEVICE_LIST, 2, true}}));

        dialog.itemChanges.clear();
        // Row 2 is selected, focused and checked at this point. Its state goes with it, and the
        // rules must hear nothing of that, not even from a notice still in the queue.
        w.ListDeleteAllItems(IDC_DEVICE_LIST);
        PumpPending();
        EXPECT_EQ(dialog.itemChanges, std::vector<ItemChange>{});
        EXPECT_EQ(w.ListGetItemCount(IDC_DEVICE_LIST), 0);
        EXPECT_EQ(w.ListGetItemData(IDC_DEVICE_LIST, 0), 0);
    });
}

// The list bound to its owner's rows: made anew as an owner-data list view in the
// template's place, with its columns and header images; texts, marks and boxes asked for
// as they are drawn (also by another program's LVM_GETITEMTEXT); the box's click, Space
// and a state write ask the owner, and the list shows what the owner keeps.
TEST(Win32Window, BoundListShowsItsOwnersRowsAndAsksForChecks)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);
        AddColumns(w, {60, 80, 100});
        w.HeaderSetImageList(IDC_DEVICE_LIST, IDB_HEADER_CHECKS);
        // Set before the list is bound, so that the check for image 1 further down shows the
        // header's images being carried over to the new window.
        w.HeaderSetItemImage(IDC_DEVICE_LIST, 0, 1);
        RECT place{};
        GetWindowRect(dialog.Item(IDC_DEVICE_LIST), &place);

        OwnerRows owner;
        owner.rows = {{u" 1", u"first"}, {u" 2", u"second", true, u"Outside this PC's subnet"}};
        // The list reads the rows through this pointer: later changes to owner.rows are seen
        // without binding again, once the list has been told of them.
        w.ListSetRows(IDC_DEVICE_LIST, &owner);
        // Fetched after the binding, because the list is now another window and a handle taken
        // earlier would no longer be valid.
        const HWND list = dialog.Item(IDC_DEVICE_LIST);
        ASSERT_NE(list, nullptr);
        // A list view takes this style when it is created and cannot be switched to it later,
        // which is why the window has to be made anew.
        EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDATA);
        RECT now{};
        GetWindowRect(list, &now);
        EXPECT_TRUE(EqualRect(&now, &place));
        EXPECT_EQ(w.ListGetColumnCount(IDC_DEVICE_LIST), 3);
        EXPECT_EQ(w.ListGetColumnWidth(IDC_DEVICE_LIST, 1), 80);
        EXPECT_EQ(w.HeaderGetItemImage(IDC_DEVICE_LIST, 0), 1);
        // The list may carry the styles for the cells' marks as well, so the result is cut down to
        // the requested bits before it is compared.
        EXPECT_EQ(static_cast<unsigned>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)) & kListStyle,
                  kListStyle);

        EXPECT_EQ(w.ListGetItemCount(IDC_DEVICE_LIST), 2);
        // Asks the control itself too: the window's own query could be answered from the owner
        // while the control still held another count.
        EXPECT_EQ(int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 2);
        wchar_t text[32] = {};
        LVITEMW item{};
        item.iSubItem = 1;
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));   // as another program asks
        EXPECT_EQ(std::wstring(text), L"second");
        EXPECT_EQ(w.ListGetItemData(IDC_DEVICE_LIST, 1), 101);
        EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, 1, LVIS_STATEIMAGEMASK), STATE_CHECKED);
        EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, 0, LVIS_STATEIMAGEMASK), STATE_UNCHECKED);
        EXPECT_EQ(w.ListGetItemTip(IDC_DEVICE_LIST, 1, 2), u"Outside this PC's subnet");

        // A state write, as the user's click goes: asked of the owner, which keeps it.
        dialog.itemChanges.clear();
        w.ListSetItemState(IDC_DEVICE_LIST, 0, STATE_CHECKED, LVIS_STATEIMAGEMASK);
        EXPECT_EQ(dialog.itemChanges, (std::vector<ItemChange>{{IDC_DEVICE_LIST, 0, true}}));
        EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, 0, LVIS_STATEIMAGEMASK), STATE_UNCHECKED);   // not kept yet
        // The test plays the owner here. The flag changes before the list is told, since the list
        // shows whatever the owner answers when it is asked.
        owner.rows[0].checked = true;
        w.ListRowsChanged(IDC_DEVICE_LIST, 0, 0);
        EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, 0, LVIS_STATEIMAGEMASK), STATE_CHECKED);

        // A click on a row's box.
        RECT box{};
        ListView_GetItemRect(list, 1, &box, LVIR_BOUNDS);
        RECT icon{};
        ListView_GetItemRect(list, 1, &icon, LVIR_ICON);
        dialog.itemChanges.clear();
        LVHITTESTINFO hit{};
        // No item rectangle covers the check box alone, so the test tries one pixel after another
        // along the row's middle until a hit test names the box. The limit of 40 pixels past the
        // icon's left edge ends the search if there is no box. The point that hit stays in hit.pt,
        // as x moves on but hit is not filled again.
        for (int x = box.left; x < icon.left + 40 && !(hit.flags & LVHT_ONITEMSTATEICON); ++x) {
            hit = {};
            hit.pt = {x, (box.top + box.bottom) / 2};
            SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        }
        ASSERT_TRUE(hit.flags & LVHT_ONITEMSTATEICON);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
        // Row 1 is checked at its owner, so the click asks for the opposite, false.
        EXPECT_EQ(dialog.itemChanges, (std::vector<ItemChange>{{IDC_DEVICE_LIST, 1, false}}));

        // Space on the focused row.
        w.ListSetItemState(IDC_DEVICE_LIST, 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        // Giving the row focus and selection is a change of state with notices of its own; they
        // are dropped so that just the space bar's remains.
        dialog.itemChanges.clear();
        SetFocus(list);
        SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(list, WM_KEYUP, VK_SPACE, 0);
        // Asks for false a second time: the owner did not carry out the click's request, so row 1
        // is still checked when Space flips it.
        EXPECT_EQ(dialog.itemChanges, (std::vector<ItemChange>{{IDC_DEVICE_LIST, 1, false}}));

        // A row the owner adds, and a new order: no notice, read at once.
        dialog.itemChanges.clear();
        // The owner's rows change first and the list is told second. Inserting at the front moves
        // the others down by one, so "first" is now found in row 1.
        owner.rows.insert(owner.rows.begin(), {u" 3", u"third"});
        w.ListRowInserted(IDC_DEVICE_LIST, 0);
        EXPECT_EQ(int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 3);
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 1, 1), u"first");
        EXPECT_EQ(dialog.itemChanges, std::vector<ItemChange>{});
        // Takes the last row away, leaving "third" and "first". A reset has to bring the control's
        // count down to 2 as well.
        owner.rows.pop_back();
        w.ListRowsReset(IDC_DEVICE_LIST);
        EXPECT_EQ(int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 2);
        PumpPending();

        // A batch of new rows: the list counts them at its end, and scrolls over them all.
        w.ListBeginUpdate(IDC_DEVICE_LIST, 200);
        for (int n = 0; n < 200; ++n) {
            // Each row is added to the owner before it is announced, and its index is the new size
            // less one: 2 for the first of the batch, 201 for the last.
            owner.rows.push_back({u" 9", u"more"});
            w.ListRowInserted(IDC_DEVICE_LIST, static_cast<int>(owner.rows.size()) - 1);
        }
        w.ListEndUpdate(IDC_DEVICE_LIST);
        PumpPending();
        // The two rows from before and the 200 new ones.
        EXPECT_EQ(int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 202);
        SCROLLINFO scroll{};
        scroll.cbSize = sizeof scroll;
        scroll.fMask = SIF_RANGE | SIF_PAGE;
        ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &scroll));
        // The range includes both ends, so 202 rows run from 0 to 201 and the difference needs one
        // added.
        EXPECT_EQ(scroll.nMax - scroll.nMin + 1, 202);
        EXPECT_TRUE(ListView_EnsureVisible(list, 201, FALSE));
        // With the last row in full view it stands at the bottom of the page. At 10 rows to a page
        // the top row is 192, and 192 + 10 = 202.
        EXPECT_EQ(ListView_GetTopIndex(list) + ListView_GetCountPerPage(list), 202);

        // Its own rows again: none, and inserts work as before.
        w.ListSetRows(IDC_DEVICE_LIST, nullptr);
        // The handle is fetched anew, because giving up the owner's rows replaces the window again
        // and the one in list is out of date.
        EXPECT_FALSE(GetWindowLongW(dialog.Item(IDC_DEVICE_LIST), GWL_STYLE) & LVS_OWNERDATA);
        EXPECT_EQ(w.ListGetItemCount(IDC_DEVICE_LIST), 0);
        EXPECT_EQ(w.ListGetColumnCount(IDC_DEVICE_LIST), 3);
        EXPECT_EQ(w.ListInsertItem(IDC_DEVICE_LIST, 0, u" 1", 7), 0);
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 0, 0), u" 1");
    });
}

// A new count of a bound list's rows: the list stays shown, the rows that were due for a
// paint stay due, a new order of as many rows is drawn again, and the scroll bar covers
// the rows once they overflow the list.
TEST(Win32Window, BoundListCountChangeKeepsTheListShownAndItsPaintsDue)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);
        AddColumns(w, {60, 80, 100});
        OwnerRows owner;
        owner.rows = {{u" 1", u"first"}, {u" 2", u"second"}};
        w.ListSetRows(IDC_DEVICE_LIST, &owner);
        const HWND list = dialog.Item(IDC_DEVICE_LIST);
        // Brings the list to a state with no paint due: queued messages are handled, the list
        // paints, and whatever area is left is declared valid. What due() finds afterwards comes
        // from the calls made since.
        const auto drawn = [&] {
            PumpPending();
            UpdateWindow(list);
            ValidateRect(list, nullptr);
        };
        // Tells whether the middle of a row lies in the area waiting for a paint. It uses the
        // region and not its bounding rectangle, which for rows 0 and 2 would take in row 1 as
        // well. Pumping messages before the question could paint the row and turn the answer to
        // false.
        const auto due = [&](int row) {
            RECT box{};
            ListView_GetItemRect(list, row, &box, LVIR_BOUNDS);
            // GetUpdateRgn copies into a region that must already exist, so an empty one is made
            // for it and deleted again below.
            const HRGN region = CreateRectRgn(0, 0, 0, 0);
            GetUpdateRgn(list, region, FALSE);
            const bool inside = PtInRegion(region, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
            DeleteObject(region);
            return inside;
        };

        drawn();
        owner.rows[0].checked = true;
        w.ListRowsChanged(IDC_DEVICE_LIST, 0, 0);
        // The rest of this step shows that this pending paint outlives the change of count, so
        // there is no point in going on without it.
        ASSERT_TRUE(due(0));
        owner.rows.push_back({u" 3", u"third"});
        w.ListRowInserted(IDC_DEVICE_LIST, 2);
        EXPECT_EQ(int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), 3);
        EXPECT_TRUE(IsWindowVisible(list));
        EXPECT_TRUE(due(0)) << "the row changed before the count";
        EXPECT_TRUE(due(2)) << "the new row";

        drawn();
        // The count stays at 3, so the control can't notice a difference by itself. ListRowsReset
        // has to ask for the paint even then.
        std::swap(owner.rows[0], owner.rows[1]);
        w.ListRowsReset(IDC_DEVICE_LIST);
        EXPECT_TRUE(due(0) && due(1)) << "a new order of as many rows";
        EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, 0, 1), u"second");

        drawn();
        const int page = w.ListGetCountPerPage(IDC_DEVICE_LIST);
        // Runs until there are six rows more than fit on a page: with 10 to a page it stops at 16.
        // That is enough to need the scroll bar.
        while (static_cast<int>(owner.rows.size()) <= page + 5)
            owner.rows.push_back({u" 9", u"more"});
        w.ListRowsReset(IDC_DEVICE_LIST);
        EXPECT_TRUE(IsWindowVisible(list));
        EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
        SCROLLINFO scroll{};
        scroll.cbSize = sizeof scroll;
        scroll.fMask = SIF_RANGE;
        ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &scroll));
        EXPECT_EQ(scroll.nMax - scroll.nMin + 1, static_cast<int>(owner.rows.size()));
        EXPECT_TRUE(due(0));
    });
}

TEST(Win32Window, SortArrowFollowsTheLastCall)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        AddColumns(w, {60, 80, 100});
        const HWND header = ListView_GetHeader(dialog.Item(IDC_DEVICE_LIST));
        // Reads a header item's format and keeps the two arrow bits, so 0 means no arrow and other
        // format bits don't disturb the comparison.
        const auto format = [&](int item) {
            HDITEMW h{};
            h.mask = HDI_FORMAT;
            SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&h));
            return h.fmt & (HDF_SORTUP | HDF_SORTDOWN);
        };
        bool descending = true;
        EXPECT_EQ(w.HeaderSortArrowColumn(IDC_DEVICE_LIST, &descending), -1);
        w.HeaderSetSortArrow(IDC_DEVICE_LIST, 2, false);
        EXPECT_EQ(format(2), HDF_SORTUP);
        // Another column takes the arrow over: column 2 loses it without a call of its own, so
        // that one column at a time is marked.
        w.HeaderSetSortArrow(IDC_DEVICE_LIST, 1, true);
        EXPECT_EQ(format(1), HDF_SORTDOWN);
        EXPECT_EQ(format(2), 0);
        EXPECT_EQ(w.HeaderSortArrowColumn(IDC_DEVICE_LIST, &descending), 1);
        EXPECT_TRUE(descending);
        // Column -1 stands for none and takes the arrow away.
        w.HeaderSetSortArrow(IDC_DEVICE_LIST, -1, false);
        EXPECT_EQ(format(1), 0);
        EXPECT_EQ(w.HeaderSortArrowColumn(IDC_DEVICE_LIST, &descending), -1);
    });
}

// A batch of inserts between ListBeginUpdate and ListEndUpdate: the list is not drawn in
// between, but every row is there as an insert of its own leaves it (text, data, the
// empty box and its notice), and the list is drawn again afterwards.
TEST(Win32Window, ListUpdateBatchKeepsEveryRowAndRedrawsAfterwards)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        const HWND list = dialog.Item(IDC_DEVICE_LIST);
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);
        AddColumns(w, {60, 80, 100});
        EXPECT_EQ(w.ListGetCountPerPage(IDC_DEVICE_LIST), int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)));
        EXPECT_GT(w.ListGetCountPerPage(IDC_DEVICE_LIST), 0);

        constexpr int rows = 200;
        dialog.itemChanges.clear();
        w.ListBeginUpdate(IDC_DEVICE_LIST, rows);
        for (int row = 0; row < rows; ++row) {
            // The letter repeats after 26 rows: row 77 gives 77 % 26 = 25 and so Z, row 199 gives
            // 17 and so R. The data is row + 1 and thus not 0, which is what the query returns for
            // a row that isn't there.
            EXPECT_EQ(w.ListInsertItem(IDC_DEVICE_LIST, row, u"row " + std::u16string(1, u'A' + row % 26), row + 1),
                      row);
            w.ListSetItemText(IDC_DEVICE_LIST, row, 2, u"x");
        }
        w.ListEndUpdate(IDC_DEVICE_LIST);
        ASSERT_EQ(w.ListGetItemCount(IDC_DEVICE_LIST), rows);
        // One notice for each row, as for single inserts: drawing is held back during a batch, the
        // notices are not.
        EXPECT_EQ(dialog.itemChanges.size(), std::size_t(rows));
        for (int row : {0, 77, rows - 1}) {
            EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, row, 0), u"row " + std::u16string(1, u'A' + row % 26));
            EXPECT_EQ(w.ListGetItemText(IDC_DEVICE_LIST, row, 2), u"x");
            EXPECT_EQ(w.ListGetItemData(IDC_DEVICE_LIST, row), row + 1);
            EXPECT_EQ(w.ListGetItemState(IDC_DEVICE_LIST, row, LVIS_STATEIMAGEMASK), STATE_UNCHECKED);
        }
        // A batch that changes nothing draws nothing.
        EXPECT_TRUE(IsWindowVisible(list));
        // Paints what the first batch left due and clears the rest, so that any area found after
        // the empty batch must come from that batch.
        UpdateWindow(list);
        ValidateRect(list, nullptr);
        w.ListBeginUpdate(IDC_DEVICE_LIST, 10);
        w.ListEndUpdate(IDC_DEVICE_LIST);
        EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
        // Drawn again: a row inserted now is drawn at the next paint.
        EXPECT_EQ(w.ListInsertItem(IDC_DEVICE_LIST, 0, u"after", 0), 0);
        // While drawing is switched off an insert leaves no area to paint, so this shows that
        // ListEndUpdate has switched it on again.
        EXPECT_TRUE(GetUpdateRect(list, nullptr, FALSE));
        EXPECT_EQ(w.ListGetItemCount(IDC_DEVICE_LIST), rows + 1);
    });
}

TEST(Win32Window, ListDoubleClickOnARowAndBelowTheRows)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        w.ListSetExtendedStyle(IDC_DEVICE_LIST, kListStyle);
        AddColumns(w, {100, 100});
        w.ListInsertItem(IDC_DEVICE_LIST, 0, u"10.0.0.1", 0);
        w.ListInsertItem(IDC_DEVICE_LIST, 1, u"10.0.0.2", 0);
        RECT row{};
        // LVM_GETITEMRECT reads from left which part of the row is wanted and then overwrites it
        // with the result, so it must be set before the call.
        row.left = LVIR_LABEL;
        SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
        const HWND list = dialog.Item(IDC_DEVICE_LIST);
        const int x = (row.left + row.right) / 2;
        // The first point lies in the middle of row 1. The second is 40 pixels below the last row,
        // where there is no row, and has to be reported as -1 instead of being dropped.
        for (int y : {static_cast<int>((row.top + row.bottom) / 2), static_cast<int>(row.bottom + 40)}) {
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
            SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        }
        PumpPending();
    });
    EXPECT_EQ(dialog.doubleClicks, (std::vector<ListEvent>{{IDC_DEVICE_LIST, 1}, {IDC_DEVICE_LIST, -1}}));
}

// --- The list's header -----------------------------------------------------------------

TEST(Win32Window, HeaderImagesFromBitmap140)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        AddColumns(w, {100, 100});
        const HWND header = reinterpret_cast<HWND>(SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETHEADER, 0, 0));
        // Before an image is set the answer is 0, the same as for image 0.
        EXPECT_EQ(w.HeaderGetItemImage(IDC_DEVICE_LIST, 0), 0);
        w.HeaderSetImageList(IDC_DEVICE_LIST, IDB_HEADER_CHECKS);
        const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(images), 3);
        int width = 0, height = 0;
        ImageList_GetIconSize(images, &width, &height);
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 16);

        // Frame 0 is all magenta in the bitmap, which the mask leaves out: drawn on white
        // it leaves white.
        const HDC screen = GetDC(nullptr);
        const HDC canvas = CreateCompatibleDC(screen);
        // Made to match the screen and not the memory context, which starts out with a monochrome
        // bitmap and would pass that on.
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        const HGDIOBJ before = SelectObject(canvas, bitmap);
        const RECT all{0, 0, 16, 16};
        FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(images, 0, canvas, 0, 0, ILD_TRANSPARENT);
        // The middle of the frame would show magenta, RGB(255, 0, 255), if the mask did not leave
        // it out.
        EXPECT_EQ(GetPixel(canvas, 8, 8), RGB(255, 255, 255));
        // A bitmap can't be deleted while it is selected into a device context, so the earlier one
        // goes back in first.
        SelectObject(canvas, before);
        DeleteObject(bitmap);
        DeleteDC(canvas);
        ReleaseDC(nullptr, screen);

        // Ends with 0 so that going back to the first image from another one is covered too.
        for (int image : {1, 2, 0}) {
            w.HeaderSetItemImage(IDC_DEVICE_LIST, 0, image);
            EXPECT_EQ(w.HeaderGetItemImage(IDC_DEVICE_LIST, 0), image);
        }
        // Setting column 0's image must leave its neighbour alone.
        EXPECT_EQ(w.HeaderGetItemImage(IDC_DEVICE_LIST, 1), 0);
    });
}

// A cell's mark gives the list a small image list, which the list hands to its header as
// well (the header's column images come from it): the header's check box would then show
// the warning sign for "unchecked" and nothing for "checked".
TEST(Win32Window, HeaderKeepsBitmap140WhenCellsGetMarks)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        AddColumns(w, {100, 100});
        const HWND list = dialog.Item(IDC_DEVICE_LIST);
        const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        // Set before the cell gets its mark: the order matters, as it is the later image list of
        // the cells that could push this one out of the header.
        w.HeaderSetImageList(IDC_DEVICE_LIST, IDB_HEADER_CHECKS);
        const auto headerImages = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
        ASSERT_NE(headerImages, nullptr);
        w.ListInsertItem(IDC_DEVICE_LIST, 0, u"1", 7);
        // The tip is what gives the cell its mark, and the mark is what calls for the cells' image
        // list.
        w.ListSetItemTip(IDC_DEVICE_LIST, 0, 1, u"outside the subnet");

        const auto cellImages = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        ASSERT_NE(cellImages, nullptr);
        EXPECT_NE(cellImages, headerImages);
        // The header must hold the very same image list as before and not just one that looks like
        // it.
        EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0)), headerImages);
        for (int image : {0, 1, 2}) {
            w.HeaderSetItemImage(IDC_DEVICE_LIST, 0, image);
            EXPECT_EQ(w.HeaderGetItemImage(IDC_DEVICE_LIST, 0), image);
        }
    });
}

TEST(Win32Window, HeaderClickGivesTheColumnAndTheCursorX)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        CWindow& w = *dialog.window;
        AddColumns(w, {100, 100});
        const HWND header = reinterpret_cast<HWND>(SendMessageW(dialog.Item(IDC_DEVICE_LIST), LVM_GETHEADER, 0, 0));
        // With two columns of 100 pixels, 10 falls into column 0 and 150 into column 1. The
        // reported x counts from the header's left edge, so the second click gives 150 and not 50.
        for (int x : {10, 150}) {
            POINT at{x, 5};
            POINT screen = at;
            ClientToScreen(header, &screen);
            // A header's click notice carries no position, so x has to come from the cursor. The
            // cursor is therefore really moved, to the same point the sent mouse messages name.
            SetCursorPos(screen.x, screen.y);
            SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        }
        PumpPending();
    });
    EXPECT_EQ(dialog.headerClicks, (std::vector<HeaderClick>{{IDC_DEVICE_LIST, 0, 10}, {IDC_DEVICE_LIST, 1, 150}}));
}

// --- Messages, timers, the system menu, the icon ---------------------------------------

TEST(Win32Window, PostedMessagesArriveInOrderAfterTheCurrentHandler)
{
    TestDialog dialog(IDD_MAIN);
    LRESULT sentResult = 0;
    LRESULT defaultButton = 0;
    dialog.Run([&] {
        dialog.window->PostMessage(kFirst, 1, 2);
        dialog.window->PostMessage(kSecond, 3, 4);
        // No messages have been pumped since the two posts, so a record that is not empty would
        // mean that PostMessage called the handler directly.
        EXPECT_TRUE(dialog.messages.empty()) << "queued, not called";
        EXPECT_TRUE(PumpUntil([&] { return dialog.messages.size() == 2; }));
        // A sent private message returns what the rules answer.
        sentResult = SendMessageW(dialog.Handle(), kFirst + 5, 5, 6);
        // The dialog manager's own messages stay its own.
        defaultButton = SendMessageW(dialog.Handle(), DM_GETDEFID, 0, 0);
    });
    EXPECT_EQ(dialog.messages,
              (std::vector<Message>{{kFirst, 1, 2, true}, {kSecond, 3, 4, true}, {kFirst + 5, 5, 6, true}}));
    // The expected answer is the message's number plus one, a value the default 0 of an unhandled
    // message could not be mistaken for.
    EXPECT_EQ(sentResult, LRESULT{kFirst + 5 + 1});
    // The answer holds the default button's identifier in its low word and DC_HASDEFID in its high
    // word.
    EXPECT_EQ(defaultButton, MAKELRESULT(IDC_HIDDEN_CLOSE, DC_HASDEFID));
}

TEST(Win32Window, TimersTickUntilKilled)
{
    TestDialog dialog(IDD_MAIN);
    // The tick is already in the record when this runs, so a size of 3 means the third tick. Timer
    // 3 stops itself there and starts timer 4, whose single tick ends the wait below.
    dialog.onTimer = [&](unsigned timerId) {
        if (timerId == 3 && dialog.timers.size() == 3) {
            dialog.window->KillTimer(3);
            dialog.window->SetTimer(4, 50);   // long after timer 3 would have ticked again
        } else if (timerId == 4) {
            // Without this, timer 4 would go on every 50 milliseconds and could add another 4 to
            // the record.
            dialog.window->KillTimer(4);
        }
    };
    dialog.Run([&] {
        dialog.window->SetTimer(3, 5);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.timers.empty() && dialog.timers.back() == 4; }));
    });
    EXPECT_EQ(dialog.timers, (std::vector<unsigned>{3, 3, 3, 4}));
}

TEST(Win32Window, SystemMenuItemRaisesOnSysCommand)
{
    TestDialog dialog(IDD_MAIN);
    const std::u16string about = u"Vantrel 정보(&A)...";
    dialog.Run([&] {
        dialog.window->AppendSystemMenuItem(IDM_ABOUTBOX, about);
        const HMENU menu = GetSystemMenu(dialog.Handle(), FALSE);
        const int count = GetMenuItemCount(menu);
        // The checks below look at the last entry and the one before it, so fewer than two would
        // give a negative position.
        ASSERT_GE(count, 2);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
        wchar_t text[64] = {};
        GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
        // Copies the text unit by unit, which is right on Windows, where char16_t and wchar_t both
        // hold UTF-16 units.
        EXPECT_EQ(std::wstring(text), std::wstring(about.begin(), about.end()));
        MENUITEMINFOW separator{};
        separator.cbSize = sizeof separator;
        separator.fMask = MIIM_FTYPE;
        // TRUE makes count - 2 a position; a separator has no identifier of interest to look it up
        // by.
        GetMenuItemInfoW(menu, count - 2, TRUE, &separator);
        EXPECT_TRUE(separator.fType & MFT_SEPARATOR);

        SendMessageW(dialog.Handle(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        // The system's own commands stay the system's: the window minimises and its size changes.
        const int sizes = dialog.sizes;
        SendMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(IsIconic(dialog.Handle()));
        SendMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_GT(dialog.sizes, sizes);
    });
    // Minimising and restoring were commands of the same message and must not turn up here: the
    // rules hear of the added item alone.
    EXPECT_EQ(dialog.sysCommands, std::vector<unsigned>{IDM_ABOUTBOX});
}

TEST(Win32Window, IconLargeAndSmallFromIcon128)
{
    TestDialog dialog(IDD_MAIN);
    dialog.Run([&] {
        const auto icon = [&](WPARAM which) {
            return reinterpret_cast<HICON>(SendMessageW(dialog.Handle(), WM_GETICON, which, 0));
        };
        // The window starts without a big icon, so the one found below must have come from
        // SetIcon.
        EXPECT_EQ(icon(ICON_BIG), nullptr);
        dialog.window->SetIcon(IDI_MAINFRAME);
        // Compares each icon with the system's size for its kind, so one picture used for both
        // would fail wherever the two sizes differ.
        for (auto [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon(which), &info)) << which;
            BITMAP colour{};
            GetObjectW(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, GetSystemMetrics(metric));
            // GetIconInfo makes copies of both bitmaps, which the caller has to delete. The icon
            // itself is still in use by the window and is left alone.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
    });
}

}   // namespace
