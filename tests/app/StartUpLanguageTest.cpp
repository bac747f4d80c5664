// The language the window starts in, chosen as main() chooses it in a Korean locale, and
// every word of the window on the Qt layer in it: the window menu, the About box, the
// Network dialog's Cancel and the buttons of every kind of message box. The settings
// file is the shipped one with `language = en` added at its end (the shipped one already
// holds `language = auto`), or one saved with a UTF-8 mark and Windows line ends.

#include "FakeEngine.h"
#include "QtSystemMenu.h"
#include "QtWindowKit.h"

#include "LanguageChoice.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

class StartUpLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void everyWordInTheChosenLanguage_data();
    void everyWordInTheChosenLanguage();
};

namespace {

std::string ShippedSettings()
{
    std::ifstream file(VANTREL_SHIPPED_CONFIG, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The words as a user reads them, mnemonic marks included.
struct Words {
    QString aboutItem, restoreItem, aboutCaption, aboutVersion, ok, cancel, yes, no;
};
const Words kKorean{
    "Vantrel 정보(&A)...", "이전 크기로(&R)", "Vantrel 정보", "Vantrel, 버전 1.0", "확인", "취소", "예(&Y)",
    "아니요(&N)"};
const Words kEnglish{
    "&About Vantrel...", "&Restore", "About Vantrel", "Vantrel, version 1.0", "OK", "Cancel", "&Yes", "&No"};

QStringList ButtonTexts(QWidget* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text();
    texts.sort();
    return texts;
}

// The texts of a real message box, read from inside its loop; the box is then closed.
QStringList ButtonsOfBox(const std::function<void()>& show)
{
    QStringList texts;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer.stop();
            texts = ButtonTexts(box);
            box->done(0);
        }
    });
    timer.start(5);
    show();
    return texts;
}

class NoRules : public CWindowEvents {};

}   // namespace

void StartUpLanguageTest::init()
{
    // A Korean user, whose own and system settings are not read.
    static QTemporaryDir homes;
    QVERIFY(homes.isValid());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_STATE_HOME", "HOME"})
        qputenv(name, (homes.path() + "/" + name).toUtf8());
    qunsetenv(DEFAULT_CREDENTIALS_ENV);
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", "ko_KR.UTF-8");
    qputenv("LANG", "ko_KR.UTF-8");
}

void StartUpLanguageTest::everyWordInTheChosenLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("english");
    const QByteArray shipped = QByteArray::fromStdString(ShippedSettings());
    QVERIFY(shipped.contains("\nlanguage = auto"));
    const int automatic = static_cast<int>(LanguagePick::Auto);
    QTest::newRow("the locale's") << shipped << automatic << false;
    QTest::newRow("en added to the shipped file") << shipped + "\nlanguage = en\n" << automatic << true;
    QTest::newRow("en with a UTF-8 mark")
        << QByteArray("\xEF\xBB\xBFlanguage = en\r\nmax_devices = 9\r\n") << automatic << true;
    QTest::newRow("--language en") << shipped << static_cast<int>(LanguagePick::English) << true;
    QTest::newRow("ko added to the shipped file") << shipped + "language = ko\n" << automatic << false;
}

void StartUpLanguageTest::everyWordInTheChosenLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, option);
    QFETCH(bool, english);
    const Words& words = english ? kEnglish : kKorean;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string file = (folder.path() + "/" + CONFIG_FILE_NAME).toStdString();
    std::ofstream(file, std::ios::binary) << settings.toStdString();
    std::string note;
    SetLanguage(StartUpLanguage(static_cast<LanguagePick>(option), file, note));
    QCOMPARE(QString::fromStdString(note), QString());
    QCOMPARE(CurrentLanguage(), english ? Language::English : Language::Korean);

    {
        EngineLog log;
        QtMainWindow w([] { return std::optional(std::vector<AdapterInfo>{}); },
                       [&log](auto, auto, auto) { return std::make_unique<FakeEngine>(log); });
        auto* menu = w.window->findChild<QtSystemMenu*>();
        QVERIFY(menu);
        const QList<QAction*> items = menu->actions();
        QVERIFY(items.size() >= 2);
        QCOMPARE(items.first()->text(), words.restoreItem);
        QCOMPARE(items.last()->text(), words.aboutItem);

        // The About box, from its menu item.
        QString caption;
        QStringList texts;
        ModalWatcher watcher([&](QtWindow& about) {
            caption = about.windowTitle();
            for (QLabel* label : about.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            texts += ButtonTexts(&about);
            about.EndDialog(IDOK);
        });
        items.last()->trigger();
        QCOMPARE(caption, words.aboutCaption);
        QCOMPARE(texts, (QStringList{words.aboutVersion, words.ok}));
    }

    NoRules rules;
    QtWindow network(IDD_NETWORK, rules);
    QCOMPARE(ToQString(network.GetDlgItemText(IDC_NET_CANCEL)), words.cancel);

    QCOMPARE(ButtonsOfBox([] { ShowOkMessageBox(nullptr, QStringLiteral("text")); }), QStringList{words.ok});
    QStringList yesNo{words.yes, words.no};
    yesNo.sort();
    QCOMPARE(ButtonsOfBox([] { AskYesNo(nullptr, QStringLiteral("question")); }), yesNo);
    QStringList yesNoCancel{words.yes, words.no, words.cancel};
    yesNoCancel.sort();
    QCOMPARE(ButtonsOfBox([] { AskYesNoCancel(nullptr, QStringLiteral("question")); }), yesNoCancel);
}

QTEST_MAIN(StartUpLanguageTest)
#include "StartUpLanguageTest.moc"
