// The Network command of the main window: the typed login into the checked rows, the
// Result column emptied, and the Network dialog run modally on the window's engine.
// The window runs on a recording engine and an empty adapter list.

#include "CCheckListCtrl.h"
#include "CDialogSetNetwork.h"
#include "CVantrelDlg.h"
#include "DialogTemplate.h"
#include "LocalText.h"
#include "MessageBoxSeam.h"
#include "ModalWatcher.h"
#include "Protocol.h"
#include "RecordingEngine.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The array size is deduced, so a record field can be read only up to its own end and a bare
// pointer does not compile. The result is a copy of the bytes, and an empty field compares equal
// to QByteArray().
template <std::size_t N>
QByteArray Bytes(const char (&field)[N]) {
    const std::string_view text = localtext::ReadField(field, N);
    return QByteArray(text.data(), qsizetype(text.size()));
}

EngineEvent Announcement(int index) {
    EngineEvent event;
    // Login fields are not set below, so the checks that an untouched row has an empty user and
    // password rest on this call.
    ClearEvent(event);
    event.code = SCAN_MSG_DEVICE;
    DeviceRecord& r = event.record;
    localtext::WriteField(r.mac, sizeof r.mac, "00:11:22:33:44:5" + std::to_string(index));
    localtext::WriteField(r.currentIp, sizeof r.currentIp, "10.0.0." + std::to_string(30 + index));
    localtext::WriteField(r.ipAddress, sizeof r.ipAddress, "10.0.0." + std::to_string(30 + index));
    r.addressMode = 1;
    return event;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so every
// case starts with a new window holding three unchecked rows, 0 to 2. The tests type a login,
// check rows, start the command and then read back the records, the Result column and the recorded
// engine calls.
class TestNetworkCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copiesLoginToCheckedRows_data();
    void copiesLoginToCheckedRows();
    void refusesLoginThatDoesNotFit_data();
    void refusesLoginThatDoesNotFit();
    void withoutCheckedRowNoDialogOpens();
    void runsDialogOnCheckedRows_data();
    void runsDialogOnCheckedRows();

private:
    void CheckRows(const QList<int>& rows);
    void TypeLogin(const QString& user, const QString& password);
    QStringList ResultColumn() const;

    std::unique_ptr<CVantrelDlg> window;
    RecordingEngine* engine = nullptr;   // owned by the window
    QStringList messages;
    // Text of a message box goes into the list instead of stopping the test. Being declared after
    // the list, the sink is destroyed before it and cannot write to a dead list.
    const ScopedMessageBoxSink boxSink{[this](QWidget*, const QString& text, const QString&) { messages << text; }};
};

void TestNetworkCommand::init() {
    window = std::make_unique<CVantrelDlg>();
    // Both hooks are set before show(), so whatever the window does on showing already meets the
    // substitutes. The optional holds a value, an empty list, which is different from holding
    // none.
    window->adapterSource = [] { return std::optional<std::vector<AdapterInfo>>(std::vector<AdapterInfo>{}); };
    window->engineFactory = [this](std::u16string_view, std::u16string_view, std::u16string_view) {
        auto made = std::make_unique<RecordingEngine>();
        engine = made.get();
        return std::unique_ptr<CDiscoveryBase>(std::move(made));
    };
    // One test object serves all cases, so without this the check for exactly one message would
    // also count those of earlier cases.
    messages.clear();
    window->show();
    for (int i = 0; i < 3; ++i) window->AddOrUpdateRow(Announcement(i));
    // The column needs some text first; otherwise the checks that it was emptied would pass
    // without anything having been cleared.
    for (int i = 0; i < 3; ++i) window->deviceList->SetItemText(i, RESULT_COLUMN, QStringLiteral("old"));
}

void TestNetworkCommand::cleanup() {
    window.reset();
    // The engine died with the window, so the plain pointer would dangle until the next init().
    engine = nullptr;
}

void TestNetworkCommand::CheckRows(const QList<int>& rows) {
    // The mask limits the change to the check state and leaves the row's other state bits alone.
    for (int row : rows) window->deviceList->SetItemState(row, STATE_CHECKED, LVIS_STATEIMAGEMASK);
}

void TestNetworkCommand::TypeLogin(const QString& user, const QString& password) {
    DlgItemAs<QLineEdit>(*window, CVantrelDlg::IDC_USER_ID)->setText(user);
    DlgItemAs<QLineEdit>(*window, CVantrelDlg::IDC_PASSWORD)->setText(password);
}

// There is one entry per row, so comparing with a list of three also checks that no row was added
// or lost.
QStringList TestNetworkCommand::ResultColumn() const {
    QStringList texts;
    for (int i = 0; i < window->deviceList->GetItemCount(); ++i) texts << window->deviceList->GetItemText(i, RESULT_COLUMN);
    return texts;
}

void TestNetworkCommand::copiesLoginToCheckedRows_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("storedUser");
    QTest::addColumn<QByteArray>("storedPassword");
    QTest::newRow("plain") << "admin" << "secret" << QByteArray("admin") << QByteArray("secret");
    QTest::newRow("40 characters: first 31") << QString(40, QLatin1Char('u')) << QString(35, QLatin1Char('p'))
                                             << QByteArray(31, 'u') << QByteArray(31, 'p');
    // These texts would come out changed if they were ever used as a format string.
    QTest::newRow("percent signs literal") << "%s%d" << "50%off%%" << QByteArray("%s%d") << QByteArray("50%off%%");
    QTest::newRow("empty") << "" << "" << QByteArray() << QByteArray();
    // 16 Hangul syllables are 48 bytes: they fit the 50-byte field whole.
    const QString hangul16 = QString(16, QChar(0xAC00));
    // U+AC00 takes three bytes in UTF-8, so 16 of them make 48 bytes, 49 with the NUL. The
    // expected value is UTF-8, so the case assumes that as the 8-bit set.
    QTest::newRow("Hangul, 48 bytes") << hangul16 << "x" << hangul16.toUtf8() << QByteArray("x");
}

void TestNetworkCommand::copiesLoginToCheckedRows() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, storedUser);
    QFETCH(QByteArray, storedPassword);
    // Row 1 stays unchecked between two checked ones, to show that the copy skips it.
    CheckRows({0, 2});
    TypeLogin(user, password);
    // The result 1 means success and is not a row count, as two rows are checked here.
    QCOMPARE(window->CopyCredentialsToChecked(), 1);
    for (int row : {0, 2}) {
        const DeviceRecord* record = window->deviceList->GetItemData(row);
        QCOMPARE(Bytes(record->userId), storedUser);
        QCOMPARE(Bytes(record->password), storedPassword);
    }
    QCOMPARE(Bytes(window->deviceList->GetItemData(1)->userId), QByteArray());
    QCOMPARE(Bytes(window->deviceList->GetItemData(1)->password), QByteArray());
    // The column is emptied in row 1 as well, although it is not checked.
    QCOMPARE(ResultColumn(), (QStringList{"", "", ""}));
    QVERIFY(messages.isEmpty());
}

void TestNetworkCommand::refusesLoginThatDoesNotFit_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("named");
    // 17 Hangul syllables are 51 bytes: one more than the field takes with its NUL.
    const QString hangul17 = QString(17, QChar(0xAC00));
    // Each case makes just one text too long. 17 characters are well below the 31 that are kept,
    // so it is the byte length that causes the refusal.
    QTest::newRow("User ID") << hangul17 << "secret" << "User ID";
    QTest::newRow("Password") << "admin" << hangul17 << "Password";
}

void TestNetworkCommand::refusesLoginThatDoesNotFit() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, named);
    CheckRows({0, 1});
    TypeLogin(user, password);
    QCOMPARE(window->CopyCredentialsToChecked(), 0);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("The " + named + " is too long"), qPrintable(messages[0]));
    // In the Password case the user "admin" would fit, yet it must not be stored either: both
    // texts have to be tested before the first record is written.
    for (int row : {0, 1}) {
        QCOMPARE(Bytes(window->deviceList->GetItemData(row)->userId), QByteArray());
        QCOMPARE(Bytes(window->deviceList->GetItemData(row)->password), QByteArray());
    }
    QCOMPARE(ResultColumn(), (QStringList{"", "", ""}));

    // Network then opens nothing.
    bool opened = false;
    // Should a dialog open after all, it is closed here, since the modal loop would otherwise hold
    // up the test.
    ModalWatcher watcher([&opened](QWidget* modal) {
        opened = true;
        modal->close();
    });
    window->OnNetwork();
    QVERIFY(!opened);
}

void TestNetworkCommand::withoutCheckedRowNoDialogOpens() {
    TypeLogin("admin", "secret");
    bool opened = false;
    ModalWatcher watcher([&opened](QWidget* modal) {
        opened = true;
        modal->close();
    });
    // Qt ignores click() on a disabled button, and the test would then pass without running the
    // command.
    DlgItemAs<QAbstractButton>(*window, CVantrelDlg::IDC_NETWORK)->setEnabled(true);   // as after a Clear
    DlgItemAs<QAbstractButton>(*window, CVantrelDlg::IDC_NETWORK)->click();
    QVERIFY(!opened);
    QCOMPARE(window->settingsDialog, nullptr);
    QCOMPARE(ResultColumn(), (QStringList{"", "", ""}));
    QVERIFY(engine->calls.empty());
}

void TestNetworkCommand::runsDialogOnCheckedRows_data() {
    QTest::addColumn<bool>("apply");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Apply") << true;
}

void TestNetworkCommand::runsDialogOnCheckedRows() {
    QFETCH(bool, apply);
    CheckRows({1, 2});
    TypeLogin("installer", "pa%ss");
    // QPointer turns null when the dialog is destroyed, which makes the later check for that
    // possible; a plain pointer would dangle.
    QPointer<CDialogSetNetwork> seen;
    bool wiredToWindow = false;
    QStringList resultsWhileOpen;
    // The callback runs while the click on the Network button is still inside the modal loop. It
    // only collects values, because a failing QVERIFY in it would merely leave the lambda, with
    // the dialog still open.
    ModalWatcher watcher([&](QWidget* modal) {
        seen = qobject_cast<CDialogSetNetwork*>(modal);
        // Another kind of modal window is closed too, and wiredToWindow stays false, so the test
        // fails instead of hanging.
        if (!seen) {
            modal->close();
            return;
        }
        wiredToWindow = window->settingsDialog == seen && seen->checkList == window->deviceList &&
                        seen->engine == window->engine.get() && seen->parentWidget() == window.get();
        resultsWhileOpen = ResultColumn();
        DlgItemAs<QAbstractButton>(*seen, apply ? IDC_NET_APPLY : IDC_NET_CANCEL)->click();
    });
    DlgItemAs<QAbstractButton>(*window, CVantrelDlg::IDC_NETWORK)->click();

    QVERIFY(wiredToWindow);
    QCOMPARE(resultsWhileOpen, (QStringList{"", "", ""}));   // emptied before the dialog came up
    // A dialog that never appeared would also give null here; the check of wiredToWindow above
    // rules that out.
    QVERIFY(seen.isNull());   // destroyed after it closed
    QCOMPARE(window->settingsDialog, nullptr);
    // The login stays in the checked rows' records either way.
    QCOMPARE(Bytes(window->deviceList->GetItemData(2)->userId), QByteArray("installer"));
    QCOMPARE(Bytes(window->deviceList->GetItemData(2)->password), QByteArray("pa%ss"));
    if (!apply) {
        QVERIFY(engine->calls.empty());
        QCOMPARE(ResultColumn(), (QStringList{"", "", ""}));
        return;
    }
    QCOMPARE(int(engine->calls.size()), 2);
    // Requests go out in row order: row 1 has the MAC ending in 51, row 2 the one ending in 52.
    QCOMPARE(Bytes(engine->calls[0].device.mac), QByteArray("00:11:22:33:44:51"));
    QCOMPARE(Bytes(engine->calls[1].device.mac), QByteArray("00:11:22:33:44:52"));
    QCOMPARE(Bytes(engine->calls[1].settings.userId), QByteArray("installer"));
    QCOMPARE(Bytes(engine->calls[1].settings.currentIp), QByteArray("10.0.0.31"));
    QCOMPARE(ResultColumn(), (QStringList{"", "Sending...", "Sending..."}));
}

QTEST_MAIN(TestNetworkCommand)
#include "tst_networkcommand.moc"
