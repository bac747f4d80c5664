// The default text of the login boxes: the shipped setting, a file of one's own, and the
// environment variable that overrides both.

#include "DefaultCredentials.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

class DefaultCredentialsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and after each data row, so a value set by one row
    // cannot override the file of the next.
    void cleanup() { qunsetenv(DEFAULT_CREDENTIALS_ENV); }
    void shippedSetting();
    void readsFileAndEnvironment_data();
    void readsFileAndEnvironment();
};

void DefaultCredentialsTest::shippedSetting()
{
    QCOMPARE(ReadDefaultCredentials(QStringLiteral(VANTREL_SHIPPED_CONFIG)), QStringLiteral("wrelk"));
}

void DefaultCredentialsTest::readsFileAndEnvironment_data()
{
    QTest::addColumn<std::optional<QByteArray>>("file");   // none: no file
    QTest::addColumn<std::optional<QByteArray>>("env");    // none: not set
    QTest::addColumn<QString>("expected");

    using Text = std::optional<QByteArray>;
    // An empty optional means the file or variable does not exist. That differs from Text(""),
    // which creates it with no content.
    const Text none;
    QTest::newRow("file") << Text("default_credentials = site-7\n") << none << "site-7";
    QTest::newRow("environment wins") << Text("default_credentials = site-7\n") << Text("other") << "other";
    // A variable that is set but empty still wins: the result is "" and not "site-7", so unset and
    // empty must be told apart.
    QTest::newRow("environment set empty") << Text("default_credentials = site-7\n") << Text("") << "";
    QTest::newRow("no file") << none << none << "";
    QTest::newRow("no file, environment") << none << Text("other") << "other";
    // The commented entry is skipped, blanks around key and value are dropped, and the value runs
    // on past its own blank and second equals sign, giving "a b=c".
    QTest::newRow("comments, other keys, blanks around")
        << Text("# default_credentials = commented\n\nlanguage = ko\n  default_credentials  =  a b=c  \n") << none << "a b=c";
    QTest::newRow("no entry") << Text("language = ko\n") << none << "";
    QTest::newRow("hangul") << Text("default_credentials = 설치\n") << none << "설치";
}

void DefaultCredentialsTest::readsFileAndEnvironment()
{
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(std::optional<QByteArray>, env);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    // Without a file column nothing is created here, and the reader gets a path that does not
    // exist.
    const QString path = dir.filePath(QStringLiteral("vantrel.conf"));
    if (file) {
        // The file object ends with this block, which closes it and flushes its buffer before the
        // path is read below.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(*file);
    }
    if (env)
        qputenv(DEFAULT_CREDENTIALS_ENV, *env);

    QCOMPARE(ReadDefaultCredentials(path), expected);
}

QTEST_GUILESS_MAIN(DefaultCredentialsTest)
#include "DefaultCredentialsTest.moc"
