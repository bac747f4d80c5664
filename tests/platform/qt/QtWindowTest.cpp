// A Qt window made from a template, as its rules see it: the commands its controls raise
// (and those they must not), its items, posted and channelled messages, timers, the window
// menu and message boxes.

#include "QtDialogBuilder.h"
#include "QtMessageBox.h"
#include "QtSystemMenu.h"
#include "QtText.h"
#include "QtWindow.h"

#include "Resource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One OnCommand call as the rules heard it. The defaulted equality lets a test compare the whole
// list at once, so a missing, extra or misplaced command fails it.
struct Command {
    int id;
    int code;
    bool checked;   // the item's check state when the command came
    bool operator==(const Command&) const = default;
};

// One OnMessage call. The thread flag takes part in the equality, so each expected list that ends
// its entries in true also checks where the message was handled.
struct Message {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool onWindowThread;
    bool operator==(const Message&) const = default;
};

// The rules' side of the windows under test: it writes down each call and ends no dialog itself,
// so a window stays open unless the test does something about it. The window calls back into it
// even while being destroyed, so a recorder has to outlive its window; the tests declare it first
// for that reason.
class Recorder : public CWindowEvents {
public:
    std::vector<Command> commands;
    std::vector<Message> messages;
    std::vector<unsigned> timers;
    std::vector<unsigned> sysCommands;
    int inits = 0;
    QList<QSize> sizes;   // the window's size when OnSize came
    // One entry for each OnDestroy, so a list holding a single true says both that it came once
    // and that the window pointer was still set.
    QList<bool> windowSetAtDestroy;

    int OnInitDialog() override
    {
        // Counts a call only if the window pointer is already set: an OnInitDialog that came too
        // early would leave the count at 0 and fail the test.
        inits += window != nullptr;
        return 1;
    }
    void OnSize() override { sizes << static_cast<QtWindow*>(window)->size(); }
    void OnDestroy() override { windowSetAtDestroy << (window != nullptr); }

    void OnCommand(int id, int notifyCode) override
    {
        // The state is asked for inside the callback, not after it, so it shows whether the button
        // had changed before its command went out. An item with no check state, such as the combo
        // box, is expected to read false.
        commands.push_back({id, notifyCode, window->IsDlgButtonChecked(id)});
    }
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // The application object lives in the thread that runs the tests, which also creates the
        // windows; a message handled on a sender's thread would record false here.
        messages.push_back({message, wParam, lParam, QThread::currentThread() == qApp->thread()});
        return 0;
    }
    void OnTimer(unsigned timerId) override { timers.push_back(timerId); }
    void OnSysCommand(unsigned command) override { sysCommands.push_back(command); }
    // A true result means the rules took the key. With IDD_MAIN that keeps Esc from becoming
    // IDCANCEL, while the Esc row for IDD_NETWORK expects IDCANCEL with this same recorder, so the
    // result cannot be changed for one test without a look at the other.
    bool OnKeyDown(unsigned key, unsigned modifiers, int focusId) override
    {
        keys.push_back({key, modifiers, focusId});
        return key != 'X';   // the rules take every key but X
    }
    void OnContextMenu(int id, int row) override { contextMenus.push_back({id, row}); }

    struct Key {
        unsigned key, modifiers;
        int focusId;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    std::vector<std::pair<int, int>> contextMenus;   // list id, row (-1: below the rows)
};

// The value handed to AppendSystemMenuItem, and the one that must come back through OnSysCommand
// when the item is chosen.
constexpr int kIdAbout = 0x0010;

}   // namespace

// The rows of commandsFromControls_data carry a Command through QVariant, which needs the type
// known to Qt. The macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

class QtWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared. A slot whose name ends in _data is
    // not a test: it fills the table for the slot of the same name, which then runs once per row.
    void lifeCycle();
    void commandsFromControls_data();
    void commandsFromControls();
    void selChangeOnlyFromTheUser();
    void itemTexts_data();
    void itemTexts();
    void itemStateAndPlace();
    void radioButtonsCanBeCleared();
    void partlyCheckedBoxGreyTextAndTips();
    void postedMessagesArriveInOrder();
    void channelDeliversToTheWindow();
    void timersRepeatUntilKilled();
    void windowMenu_data();
    void windowMenu();
    void messageBoxIsOwnedByTheWindow();
    void messageBoxComesAfterItsWindow();
    void keysReachTheRulesWithTheFocusedItem();
    void listRowsMenuAndMarks();
    void listCountPerPageAndUpdateBatch();
    void popupMenuReturnsTheChosenCommand();
    void windowSizeKeepsItsMinimum();
    void availableAreaIsTheScreensLessTheFrame();

private:
    // For tests that need a window really on screen, for focus, clicks or menus. It gives nullptr
    // if the window is not exposed in time, which the caller must check before using it. The other
    // tests build a QtWindow directly and mostly leave it hidden.
    std::unique_ptr<QtWindow> Show(int templateId, Recorder& events)
    {
        auto window = std::make_unique<QtWindow>(templateId, events);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }
};

void QtWindowTest::lifeCycle()
{
    Recorder events;
    // Held by pointer so that the test can destroy the window midway and still look at what the
    // recorder heard.
    auto window = std::make_unique<QtWindow>(IDD_MAIN, events);
    QCOMPARE(events.window, window.get());
    QCOMPARE(events.inits, 0);   // not before it shows
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Hiding and showing again must not initialise the dialog a second time, hence the count of 1
    // below.
    window->hide();
    window->show();
    QCOMPARE(events.inits, 1);

    // OnSize comes once the window has its new size.
    events.sizes.clear();
    // The platform may pass through other sizes on the way, so only the last one recorded is
    // compared.
    window->resize(900, 500);
    QTRY_VERIFY(!events.sizes.isEmpty());
    QCOMPARE(events.sizes.last(), QSize(900, 500));

    // The outer rectangle holds the client area, whatever frame this platform draws.
    const Rect outer = window->GetOuterRectInClient();
    // In client coordinates the client area starts at 0,0, so a frame reaches into negative
    // numbers and no frame leaves 0. A frame 4 pixels wide on each side would give left -4, right
    // 904 and a width of 908.
    QVERIFY(outer.left <= 0 && outer.top <= 0);
    QCOMPARE(outer.Width(), window->frameGeometry().width());
    QVERIFY(outer.right >= 900 && outer.bottom >= 500);

    // Destruction has an order to keep: OnDestroy first, with the window still reachable, and only
    // then is the recorder's pointer cleared.
    window.reset();
    QCOMPARE(events.windowSetAtDestroy, QList<bool>{true});
    QCOMPARE(events.window, nullptr);
}

void QtWindowTest::commandsFromControls_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("how");   // click, enter, escape or close
    QTest::addColumn<int>("target");
    QTest::addColumn<Command>("command");
    // A click changes the button before the command is raised, so the command for 1171 already
    // finds it checked. The same holds for the check box in the next row.
    QTest::newRow("radio button") << IDD_NETWORK << "click" << 1171 << Command{1171, BN_CLICKED, true};
    QTest::newRow("check box") << IDD_NETWORK << "click" << 1188 << Command{1188, BN_CLICKED, true};
    QTest::newRow("button 1") << IDD_NETWORK << "click" << 1 << Command{IDOK, BN_CLICKED, false};
    QTest::newRow("button 2") << IDD_NETWORK << "click" << 2 << Command{IDCANCEL, BN_CLICKED, false};
    QTest::newRow("Enter in an edit box") << IDD_NETWORK << "enter" << 1175 << Command{IDOK, BN_CLICKED, false};
    QTest::newRow("Esc") << IDD_NETWORK << "escape" << 1175 << Command{IDCANCEL, BN_CLICKED, false};
    // The close box belongs to no item, so the target of 0 is not looked up.
    QTest::newRow("close box") << IDD_NETWORK << "close" << 0 << Command{IDCANCEL, BN_CLICKED, false};
    QTest::newRow("other push button") << IDD_MAIN << "click" << 1001 << Command{1001, BN_CLICKED, false};
}

void QtWindowTest::commandsFromControls()
{
    QFETCH(int, templateId);
    QFETCH(QString, how);
    QFETCH(int, target);
    QFETCH(Command, command);
    Recorder events;
    auto window = Show(templateId, events);
    QVERIFY(window);

    // Each way ends in the same place, OnCommand, which is what lets Enter, Esc and the close box
    // be compared with plain button clicks.
    if (how == "click")
        DlgItemAs<QAbstractButton>(*window, target)->click();
    else if (how == "enter")
        QTest::keyClick(DlgItem(*window, target), Qt::Key_Enter);
    else if (how == "escape")
        QTest::keyClick(DlgItem(*window, target), Qt::Key_Escape);
    else
        window->close();

    // The whole list is compared, so one action raises exactly one command; a second one, say for
    // a radio button that goes out, would fail the row.
    QCOMPARE(events.commands, std::vector<Command>{command});
    QVERIFY(window->isVisible());   // only EndDialog closes it
}

void QtWindowTest::selChangeOnlyFromTheUser()
{
    constexpr int kCombo = 1041;
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);

    // ComboAddString returns the index of the new entry: 0, 1 and 2 for eth0, eth1 and eth2.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(window->ComboAddString(kCombo, ToU16(QStringLiteral("eth%1").arg(i))), i);
    QCOMPARE(window->ComboGetCount(kCombo), 3);
    QCOMPARE(window->ComboGetCurSel(kCombo), -1);   // adding selects nothing
    // The program's own selection is silent. If it raised CBN_SELCHANGE, rules that set the
    // selection would be called back by their own change.
    window->ComboSetCurSel(kCombo, 1);
    QCOMPARE(window->ComboGetCurSel(kCombo), 1);
    QVERIFY(events.commands.empty());

    // Down moves the selection from 1 to 2, which is eth2, and as the user did it, one
    // CBN_SELCHANGE comes.
    QTest::keyClick(DlgItem(*window, kCombo), Qt::Key_Down);
    QCOMPARE(events.commands, (std::vector<Command>{{kCombo, CBN_SELCHANGE, false}}));
    QCOMPARE(window->ComboGetCurSel(kCombo), 2);
    QCOMPARE(window->GetDlgItemText(kCombo), std::u16string(u"eth2"));

    // Emptying the box takes the selection from 2 to -1. That is again the program's doing, so the
    // command count below stays at the 1 from the key press.
    window->ComboResetContent(kCombo);
    QCOMPARE(window->ComboGetCount(kCombo), 0);
    QCOMPARE(window->ComboGetCurSel(kCombo), -1);
    QCOMPARE(events.commands.size(), size_t{1});
}

void QtWindowTest::itemTexts_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("id");
    QTest::newRow("label") << IDD_MAIN << 1003;
    QTest::newRow("edit box") << IDD_MAIN << 1094;
    QTest::newRow("password box") << IDD_MAIN << 1095;
    QTest::newRow("push button") << IDD_MAIN << 1001;
    QTest::newRow("check box") << IDD_NETWORK << 1188;
    QTest::newRow("radio button") << IDD_NETWORK << 1170;
}

void QtWindowTest::itemTexts()
{
    QFETCH(int, templateId);
    QFETCH(int, id);
    Recorder events;
    QtWindow window(templateId, events);
    // Digits and Korean together, so that a conversion between UTF-16 and QString that loses
    // anything outside ASCII shows up.
    const std::u16string text = u"192.168.0.10 정보";
    window.SetDlgItemText(id, text);
    QCOMPARE(window.GetDlgItemText(id), text);
    // Labels, edit boxes and buttons share no base class with a text method, but each has a Qt
    // property called text, so one line reads them all.
    QCOMPARE(DlgItem(window, id)->property("text").toString(), ToQString(text));   // on screen too
    // An edit box reports its new text, as the platform's does; nothing else raises a command.
    const bool edit = qobject_cast<QLineEdit*>(DlgItem(window, id)) != nullptr;
    // The password box is a QLineEdit too, so it counts as an edit box here and reports its
    // change.
    QCOMPARE(events.commands.size(), std::size_t{edit ? 1u : 0u});
    if (edit)
        QCOMPARE(events.commands[0].code, EN_CHANGE);
}

void QtWindowTest::itemStateAndPlace()
{
    Recorder events;
    // The window is never shown in this test. QWidget::isVisible is false for every child of a
    // hidden window, so IsDlgItemVisible cannot simply pass that on.
    QtWindow window(IDD_MAIN, events);
    // Visible means visible once the dialog is, shown or not yet.
    QVERIFY(window.IsDlgItemVisible(1001));
    QVERIFY(!window.IsDlgItemVisible(1005));   // hidden by its template
    window.ShowDlgItem(1005, true);
    window.ShowDlgItem(1001, false);
    QVERIFY(window.IsDlgItemVisible(1005));
    QVERIFY(!window.IsDlgItemVisible(1001));

    QVERIFY(window.IsDlgItemEnabled(1096));
    window.EnableDlgItem(1096, false);
    QVERIFY(!window.IsDlgItemEnabled(1096));
    QVERIFY(!DlgItem(window, 1096)->isEnabled());

    // Rect holds edges and QRect holds a position and a size: from 5 to 105 is a width of 100, and
    // from 6 to 46 a height of 40.
    const Rect place{5, 6, 105, 46};
    window.MoveDlgItem(1000, place);
    QCOMPARE(window.GetDlgItemRect(1000), place);
    QCOMPARE(DlgItem(window, 1000)->geometry(), QRect(5, 6, 100, 40));

    // Ids the template does not have change nothing and read as nothing.
    window.SetDlgItemText(4242, u"x");
    QCOMPARE(window.GetDlgItemText(4242), std::u16string());
    QVERIFY(!window.IsDlgItemEnabled(4242));
    QCOMPARE(window.ComboGetCurSel(4242), -1);
    QCOMPARE(window.ListGetItemCount(4242), 0);
}

void QtWindowTest::radioButtonsCanBeCleared()
{
    Recorder events;
    QtWindow window(IDD_NETWORK, events);
    window.CheckDlgButton(1170, true);
    QVERIFY(window.IsDlgButtonChecked(1170));
    window.CheckDlgButton(1171, true);   // one group: the other goes out
    QVERIFY(window.IsDlgButtonChecked(1171));
    QVERIFY(!window.IsDlgButtonChecked(1170));
    // Qt keeps one button of an exclusive group checked and ignores a plain setChecked(false) on
    // it, so CheckDlgButton needs more than that call. Clearing 1171 must not bring 1170 back
    // either.
    window.CheckDlgButton(1171, false);
    QVERIFY(!window.IsDlgButtonChecked(1171));
    QVERIFY(!window.IsDlgButtonChecked(1170));
    window.CheckDlgButton(1188, true);
    QVERIFY(window.IsDlgButtonChecked(1188));
    QVERIFY(events.commands.empty());   // the program's own changes raise no command
}

// A settings box the checked devices differ in: the HTTPS box partly checked, clicks
// taking it round its three states and raising BN_CLICKED each; a grey text in an empty
// box that goes once something is typed; tooltips set and taken away.
void QtWindowTest::partlyCheckedBoxGreyTextAndTips()
{
    Recorder events;
    QtWindow window(IDD_NETWORK, events);
    window.show();
    // Checked first, so that the next call has something to change: a partly checked box must no
    // longer read as checked.
    window.CheckDlgButton(IDC_NET_HTTPS, true);
    window.SetDlgButtonPartlyChecked(IDC_NET_HTTPS);
    QVERIFY(window.IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
    QVERIFY(!window.IsDlgButtonChecked(IDC_NET_HTTPS));
    auto* https = DlgItemAs<QAbstractButton>(window, IDC_NET_HTTPS);
    // The three clicks go from partly checked to checked, to unchecked and back to partly checked.
    // The three commands counted afterwards are theirs alone; the two calls that set the state
    // before them raised none.
    https->click();
    QVERIFY(window.IsDlgButtonChecked(IDC_NET_HTTPS));
    https->click();
    QVERIFY(!window.IsDlgButtonChecked(IDC_NET_HTTPS));
    QVERIFY(!window.IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
    https->click();
    QVERIFY(window.IsDlgButtonPartlyChecked(IDC_NET_HTTPS));
    QCOMPARE(events.commands.size(), size_t{3});
    // The program can also leave the partly checked state directly, without going round the
    // others.
    window.CheckDlgButton(IDC_NET_HTTPS, false);
    QVERIFY(!window.IsDlgButtonPartlyChecked(IDC_NET_HTTPS));

    window.SetDlgItemCueText(IDC_NET_DNS2, u"varies (3 values)");
    QCOMPARE(window.GetDlgItemCueText(IDC_NET_DNS2), std::u16string(u"varies (3 values)"));
    QCOMPARE(DlgItemAs<QLineEdit>(window, IDC_NET_DNS2)->placeholderText(), QStringLiteral("varies (3 values)"));
    QCOMPARE(window.GetDlgItemText(IDC_NET_DNS2), std::u16string());   // grey text is no text

    window.SetDlgItemTip(IDC_NET_DNS2, u"three values");
    window.SetDlgItemTip(IDC_NET_HTTPS, u"on in 1");
    QCOMPARE(window.GetDlgItemTip(IDC_NET_DNS2), std::u16string(u"three values"));
    QCOMPARE(DlgItemAs<QWidget>(window, IDC_NET_HTTPS)->toolTip(), QStringLiteral("on in 1"));
    // An empty text is how a tip is taken away; there is no separate call for it.
    window.SetDlgItemTip(IDC_NET_DNS2, u"");
    QCOMPARE(window.GetDlgItemTip(IDC_NET_DNS2), std::u16string());
}

void QtWindowTest::postedMessagesArriveInOrder()
{
    Recorder events;
    QtWindow window(IDD_MAIN, events);
    // The negative lParam checks that the sign survives the queue.
    window.PostMessage(0x0401, 7, -3);
    window.PostMessage(0x0402, 0, 0);
    QVERIFY(events.messages.empty());   // queued, not called
    QTRY_COMPARE(events.messages.size(), size_t{2});
    QCOMPARE(events.messages, (std::vector<Message>{{0x0401, 7, -3, true}, {0x0402, 0, 0, true}}));
}

void QtWindowTest::channelDeliversToTheWindow()
{
    Recorder events;
    auto window = std::make_unique<QtWindow>(IDD_MAIN, events);
    std::unique_ptr<CMessageChannel> channel = window->OpenChannel();
    // Only the address of this value matters: it travels as lParam and is compared as a number,
    // never read through.
    int value = 41;
    const auto lParam = reinterpret_cast<intptr_t>(&value);
    std::promise<bool> sent;
    std::future<bool> result = sent.get_future();
    // Post and then Send from a thread that is not the window's. The list below expects them in
    // that order and both handled on the window's thread.
    std::thread sender([&] {
        channel->Post(0x0403, 1, 2);
        sent.set_value(channel->Send(0x0404, 3, lParam, {}));
    });
    // The messages are handled on this thread, so its event loop has to run while the sender
    // works. Calling join() or get() first would block that loop, and a Send that waits for its
    // message to be handled would never return.
    QTRY_VERIFY(result.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    sender.join();
    QVERIFY(result.get());
    QCOMPARE(events.messages, (std::vector<Message>{{0x0403, 1, 2, true}, {0x0404, 3, lParam, true}}));

    // A channel that outlives its window delivers to no one.
    window.reset();
    // Cleared after the window has gone, so whatever turns up from here on can only come from the
    // late Post.
    events.messages.clear();
    channel->Post(0x0405, 0, 0);
    // Delivers what is still queued at once; without it the empty list could just mean that the
    // message had not arrived yet.
    QCoreApplication::sendPostedEvents();
    QVERIFY(events.messages.empty());
}

void QtWindowTest::timersRepeatUntilKilled()
{
    Recorder events;
    QtWindow window(IDD_MAIN, events);
    window.SetTimer(7, 5);
    window.SetTimer(9, 5);
    // Two calls for timer 7 are the least that shows it repeats and does not fire only once.
    QTRY_VERIFY(std::count(events.timers.begin(), events.timers.end(), 7u) >= 2);
    window.KillTimer(7);
    window.KillTimer(9);
    // Lets pending events through before the count is taken. The 50 ms wait after it covers about
    // ten periods of a 5 ms timer, so one still running would be noticed.
    QCoreApplication::processEvents();
    const size_t fired = events.timers.size();
    QTest::qWait(50);
    QCOMPARE(events.timers.size(), fired);
    QVERIFY(std::all_of(events.timers.begin(), events.timers.end(), [](unsigned id) { return id == 7 || id == 9; }));
}

void QtWindowTest::windowMenu_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<bool>("sizable");
    QTest::newRow("main window") << IDD_MAIN << true;
    QTest::newRow("fixed frame") << IDD_NETWORK << false;
}

void QtWindowTest::windowMenu()
{
    QFETCH(int, templateId);
    QFETCH(bool, sizable);
    Recorder events;
    auto window = Show(templateId, events);
    QVERIFY(window);
    // The menu object is made when the first item is appended; a window whose rules add nothing
    // has none.
    QVERIFY(!window->findChild<QtSystemMenu*>());   // nothing to offer yet
    window->AppendSystemMenuItem(kIdAbout, u"Vantrel 정보(&A)...");
    auto* menu = window->findChild<QtSystemMenu*>();
    QVERIFY(menu);

    // The event needs the same point twice, in the window's coordinates and in the screen's, as
    // the menu opens at a place on the screen.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), window->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(window.get(), &click);
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // In the program's language (Korean, as nothing chose another), as the appended item.
    QCOMPARE(texts,
             (QStringList{"이전 크기로(&R)", "최소화(&N)", "최대화(&X)", "닫기(&C)", "-", "Vantrel 정보(&A)..."}));
    // The positions used here follow the list above: 0 restores, 2 maximises, 3 closes, 4 is the
    // separator and 5 the appended item. Maximising is offered only where the template's frame can
    // be sized.
    QCOMPARE(menu->actions().at(0)->isEnabled(), false);   // not minimised or maximised
    QCOMPARE(menu->actions().at(2)->isEnabled(), sizable);
    menu->hide();

    // An appended item goes to OnSysCommand and raises no OnCommand; the last comparison, which
    // finds only the IDCANCEL from Close, depends on that.
    menu->actions().last()->trigger();
    QCOMPARE(events.sysCommands, std::vector<unsigned>{kIdAbout});
    // Close goes the way of the close box.
    menu->actions().at(3)->trigger();
    QCOMPARE(events.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, false}}));
}

void QtWindowTest::messageBoxIsOwnedByTheWindow()
{
    Recorder events;
    QtWindow window(IDD_MAIN, events);
    struct Box {
        QWidget* parent;
        QString text, caption;
    };
    std::vector<Box> boxes;
    // While the sink lives it receives what a message box would have shown, so no real box waits
    // for a click that nobody gives.
    ScopedMessageBoxSink sink([&](QWidget* parent, const QString& text, const QString& caption) {
        boxes.push_back({parent, text, caption});
    });
    window.MessageBox(u"IP 주소를 확인하세요", u"Vantrel");
    QCOMPARE(boxes.size(), size_t{1});
    QCOMPARE(boxes[0].parent, &window);
    QCOMPARE(boxes[0].text, QStringLiteral("IP 주소를 확인하세요"));
    QCOMPARE(boxes[0].caption, QStringLiteral("Vantrel"));
}

// A box from OnInitDialog (before the window shows) and one from a message posted then
// (an engine error at start-up): the window is on screen behind each.
void QtWindowTest::messageBoxComesAfterItsWindow()
{
    struct StartUp : Recorder {
        int OnInitDialog() override
        {
            // Posted before the box is raised, so the message is already queued while OnInitDialog
            // is still running. Its box must nevertheless come second, as the expected list says.
            window->PostMessage(0x0401, 0, 0);
            window->MessageBox(u"from OnInitDialog", u"Vantrel");
            return 1;
        }
        intptr_t OnMessage(uint32_t, uintptr_t, intptr_t) override
        {
            window->MessageBox(u"posted", u"Vantrel");
            // Ends the exec() below; without it the test would never return.
            window->EndDialog(IDOK);
            return 0;
        }
    } events;
    QtWindow window(IDD_MAIN, events);
    QStringList boxes;
    ScopedMessageBoxSink sink([&](QWidget* parent, const QString& text, const QString&) {
        // Visibility is taken at the moment of each box, since by the time exec() returns the
        // window has closed.
        boxes << text + (parent && parent->isVisible() ? QStringLiteral(": shown") : QStringLiteral(": hidden"));
    });
    QCOMPARE(window.exec(), int(IDOK));
    QCOMPARE(boxes, (QStringList{QStringLiteral("from OnInitDialog: shown"), QStringLiteral("posted: shown")}));
}

void QtWindowTest::keysReachTheRulesWithTheFocusedItem()
{
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);
    auto* user = DlgItemAs<QLineEdit>(*window, 1094);
    auto* list = DlgItem(*window, 1000);
    QVERIFY(user && list);
    user->setFocus();
    // The rules answer true for Esc, so no IDCANCEL follows, which the empty command list
    // confirms.
    QTest::keyClick(user, Qt::Key_Escape);   // taken by the rules: the window stays
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_F5);
    using Key = Recorder::Key;
    // Each entry carries the id of the item that had the focus: Esc from the edit box 1094, the
    // other two from the list 1000. Ctrl is reported as a modifier of F, not as a key of its own.
    QCOMPARE(events.keys, (std::vector<Key>{{VK_ESCAPE, 0, 1094}, {'F', MK_CONTROL_KEY, 1000}, {VK_F5, 0, 1000}}));
    QVERIFY(events.commands.empty());
    QVERIFY(window->isVisible());
}

void QtWindowTest::listRowsMenuAndMarks()
{
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);
    constexpr int LIST = 1000;
    for (int c = 0; c < 9; ++c)
        window->ListInsertColumn(LIST, c, u"c", 60);
    // The last argument is the row's own data, the value ListGetItemData returns.
    window->ListInsertItem(LIST, 0, u" 1", 11);
    window->ListInsertItem(LIST, 1, u" 2", 12);

    auto* view = qobject_cast<QTableView*>(DlgItem(*window, LIST));
    QVERIFY(view);
    // The signal is emitted by hand with a point in the list's viewport. The centre of a cell in
    // row 1 must give row 1; a point 2 pixels above the viewport's bottom lies below both rows and
    // must give -1.
    emit view->customContextMenuRequested(view->visualRect(view->model()->index(1, 0)).center());
    emit view->customContextMenuRequested(QPoint(5, view->viewport()->height() - 2));
    QCOMPARE(events.contextMenus, (std::vector<std::pair<int, int>>{{LIST, 1}, {LIST, -1}}));

    window->ListSetItemTip(LIST, 1, 6, u"Same address as 02:56:44:00:00:01");
    QCOMPARE(window->ListGetItemTip(LIST, 1, 6), u"Same address as 02:56:44:00:00:01");
    // A tip also puts a mark in its cell, drawn through the decoration role; clearing the tip has
    // to remove the mark as well.
    QVERIFY(!view->model()->index(1, 6).data(Qt::DecorationRole).isNull());
    QCOMPARE(window->ListGetItemTip(LIST, 0, 6), u"");
    window->ListSetItemTip(LIST, 1, 6, u"");
    QVERIFY(view->model()->index(1, 6).data(Qt::DecorationRole).isNull());
}

// The rows the list shows whole follow its height; rows inserted in an update batch are
// all there, and the list is painted again afterwards.
void QtWindowTest::listCountPerPageAndUpdateBatch()
{
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);
    constexpr int LIST = 1000;
    for (int c = 0; c < 9; ++c)
        window->ListInsertColumn(LIST, c, u"c", 60);
    auto* view = qobject_cast<QTableView*>(DlgItem(*window, LIST));
    QVERIFY(view);
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    for (const int rows : {3, 7}) {
        // Exactly the height for the wanted rows: the header, the rows and the frame above and
        // below. With a header of 24, rows of 20 and a frame of 1, three rows need 24 + 60 + 2 =
        // 86 pixels.
        window->MoveDlgItem(
            LIST, {0, 0, 600, view->horizontalHeader()->height() + rows * rowHeight + 2 * view->frameWidth()});
        QCOMPARE(window->ListGetCountPerPage(LIST), rows);
    }

    window->ListBeginUpdate(LIST, 50);
    // Each insert returns the row it took even inside the batch, and the data is row + 1, so row
    // 49 holds 50.
    for (int row = 0; row < 50; ++row)
        QCOMPARE(window->ListInsertItem(LIST, row, u"r", row + 1), row);
    window->ListEndUpdate(LIST);
    QCOMPARE(window->ListGetItemCount(LIST), 50);
    QCOMPARE(window->ListGetItemData(LIST, 49), intptr_t{50});
    // Painting may be switched on again a little after ListEndUpdate returns, so this waits
    // instead of checking once.
    QTRY_VERIFY(view->viewport()->updatesEnabled());
}

void QtWindowTest::popupMenuReturnsTheChosenCommand()
{
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);
    QStringList shown;
    QList<bool> enabled;
    // TrackPopupMenu does not return until the menu closes, so the choice has to come from a timer
    // started beforehand, which runs inside the menu's own event loop.
    QTimer picker;   // once the menu is up, as the user would
    QObject::connect(&picker, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before anything is recorded, so that a later tick cannot add the same actions
        // again.
        picker.stop();
        for (QAction* action : menu->actions()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled << action->isEnabled();
        }
        // The separator counts as an action, so position 2 is the third entry given, Export list…,
        // whose command is 0x102.
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    picker.start(10);
    // The entry with command 0 and no text becomes the separator; the false in the last entry
    // greys it, while entries without it are enabled.
    const unsigned chosen =
        window->TrackPopupMenu({{0x101, u"Copy MAC"}, {0, u""}, {0x102, u"Export list…"}, {0x103, u"Off", false}});
    QCOMPARE(chosen, 0x102u);
    QCOMPARE(shown, (QStringList{"Copy MAC", "-", "Export list…", "Off"}));
    QCOMPARE(enabled, (QList<bool>{true, true, true, false}));
}

void QtWindowTest::windowSizeKeepsItsMinimum()
{
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);
    window->SetMinimumWindowSize(700, 400);
    // Smaller than the minimum both ways, so each side is raised to it: 500 by 300 becomes 700 by
    // 400. The larger size after it is taken as given.
    window->SetWindowSize(500, 300);
    QCOMPARE(window->GetWindowSize(), (Rect{0, 0, 700, 400}));
    window->SetWindowSize(1000, 640);
    QCOMPARE(window->GetWindowSize(), (Rect{0, 0, 1000, 640}));
}

// The room a remembered size may take: the work area of the window's screen, less what
// the frame takes of it, as the window's size is its client area's.
void QtWindowTest::availableAreaIsTheScreensLessTheFrame()
{
    Recorder events;
    auto window = Show(IDD_MAIN, events);
    QVERIFY(window);
    const QtWindow& shown = *window;
    QVERIFY(shown.screen());
    const QRect work = shown.screen()->availableGeometry();
    // What the frame adds in each direction. With a work area of 1920 by 1040 and a frame adding 8
    // and 32, the room left is 1912 by 1008; on a platform that draws no frame it is the whole
    // work area.
    const QSize frame = shown.frameGeometry().size() - shown.geometry().size();
    const Rect area = window->GetAvailableArea();
    QCOMPARE(area, (Rect{0, 0, work.width() - frame.width(), work.height() - frame.height()}));
    QVERIFY(area.Width() > 0 && area.Height() > 0);
}

// Supplies main() with a QApplication, which widgets need before the first one is made, and runs
// the slots. The moc file is included after it because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(QtWindowTest)
#include "QtWindowTest.moc"
