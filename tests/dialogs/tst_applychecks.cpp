// The pieces Apply reads the boxes with: the lenient address reader that decides what
// is sent, the strict start-address check in front of it, the port reader, and the cut
// of a box to a number of UTF-16 units.

#include "ApplyChecks.h"
#include "FieldText.h"
#include "ParseDottedAddress.h"

#include <QtTest>

// Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner runs
// once for each row. The column names must match the QFETCH names and types, which are only
// checked at run time.
class TestApplyChecks : public QObject {
    Q_OBJECT
private slots:
    void parseDottedAddress_data();
    void parseDottedAddress();
    void plainStartAddress_data();
    void plainStartAddress();
    void readPortNumber_data();
    void readPortNumber();
    void leadingUnits_data();
    void leadingUnits();
};

static uint32_t Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

void TestApplyChecks::parseDottedAddress_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint32_t>("expected");
    QTest::newRow("plain") << QByteArray("192.168.0.250") << Quad(192, 168, 0, 250);
    QTest::newRow("leading zeros") << QByteArray("192.168.001.010") << Quad(192, 168, 1, 10);
    // 300 is 256 + 44: the 256 adds one to the third part and 44 remains.
    QTest::newRow("part above 255 carries") << QByteArray("10.0.0.300") << Quad(10, 0, 1, 44);
    QTest::newRow("negative part borrows") << QByteArray("10.0.1.-1") << Quad(10, 0, 0, 255);
    // Missing parts are zeros at the end. The classic inet_aton reads the same text as 10.0.0.1.
    QTest::newRow("two parts") << QByteArray("10.1") << Quad(10, 1, 0, 0);
    QTest::newRow("empty") << QByteArray("") << 0u;
    // An empty part is skipped and not counted as zero, so the 2 is still the second part.
    QTest::newRow("doubled dots") << QByteArray("1..2.3.4") << Quad(1, 2, 3, 4);
    QTest::newRow("leading and trailing dots") << QByteArray(".1.2.3.4.") << Quad(1, 2, 3, 4);
    QTest::newRow("fifth part ignored") << QByteArray("1.2.3.4.5") << Quad(1, 2, 3, 4);
    QTest::newRow("space and sign") << QByteArray(" 1.+2.3x.4") << Quad(1, 2, 3, 4);
    QTest::newRow("no digits") << QByteArray("a.b.c.d") << 0u;
    // Only 19 characters are read: the fourth part is cut to "12".
    QTest::newRow("cut at 19") << QByteArray("0001.0002.0003.00123") << Quad(1, 2, 3, 12);
    // atoi saturates at INT_MAX (0x7FFFFFFF); the combination then wraps.
    QTest::newRow("saturates") << QByteArray("0.0.0.99999999999") << 0x7FFFFFFFu;
    // The lower limit, -2147483648, has the bit pattern 0x80000000, and the three zero parts leave
    // it unchanged.
    QTest::newRow("saturates negative") << QByteArray("0.0.0.-99999999999") << 0x80000000u;
}

void TestApplyChecks::parseDottedAddress() {
    QFETCH(QByteArray, text);
    QFETCH(uint32_t, expected);
    QCOMPARE(ParseDottedAddress(text.constData()), expected);
}

void TestApplyChecks::plainStartAddress_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QByteArray("192.168.0.250") << true;
    QTest::newRow("all zero") << QByteArray("0.0.0.0") << true;
    QTest::newRow("255 everywhere") << QByteArray("255.255.255.255") << true;
    QTest::newRow("leading zeros") << QByteArray("192.168.001.010") << true;
    QTest::newRow("doubled dots") << QByteArray("1..2.3.4") << true;
    QTest::newRow("19 characters") << QByteArray("0001.0002.0003.0004") << true;
    QTest::newRow("part above 255") << QByteArray("10.0.0.300") << false;
    QTest::newRow("two parts") << QByteArray("10.1") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("dots only") << QByteArray("...") << false;
    QTest::newRow("five parts") << QByteArray("1.2.3.4.5") << false;
    QTest::newRow("sign") << QByteArray("1.2.3.+4") << false;
    QTest::newRow("space") << QByteArray("1.2.3.4 ") << false;
    QTest::newRow("letter") << QByteArray("1.2.3.4a") << false;
    // The text is exactly 19 characters, so its length is allowed; it fails because the last part
    // is 256.
    QTest::newRow("long run of digits") << QByteArray("1.2.3.0000000000256") << false;
    // Longer than the field: it would be cut to 0001.0002.0003.000 before it is read.
    QTest::newRow("20 characters") << QByteArray("0001.0002.0003.00004") << false;
}

void TestApplyChecks::plainStartAddress() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QCOMPARE(IsPlainStartAddress(std::string_view(text.constData(), text.size())), accepted);
}

// Two outcomes are kept apart: no value for a number above 65535, and 0 for a box that is empty or
// holds no number.
void TestApplyChecks::readPortNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << QByteArray("") << true << 0;
    QTest::newRow("80") << QByteArray("80") << true << 80;
    QTest::newRow("65535") << QByteArray("65535") << true << 65535;
    // Six digits are fine, since the value is judged and not the length. The zeros do not make it
    // octal, which would give 291.
    QTest::newRow("leading zeros") << QByteArray("000443") << true << 443;
    QTest::newRow("not a number") << QByteArray("8a") << true << 0;
    // One above the largest 16-bit value. The 0 in the last column is only a filler, not compared
    // when fits is false.
    QTest::newRow("65536") << QByteArray("65536") << false << 0;
    QTest::newRow("70000") << QByteArray("70000") << false << 0;
    // Too large even for 64 bits, so a reader that wrapped around could wrongly arrive at a valid
    // port.
    QTest::newRow("many digits") << QByteArray("99999999999999999999999") << false << 0;
}

void TestApplyChecks::readPortNumber() {
    QFETCH(QByteArray, text);
    QFETCH(bool, fits);
    QFETCH(int, value);
    const std::optional<uint16_t> port = ReadPortNumber(std::string_view(text.constData(), text.size()));
    QCOMPARE(port.has_value(), fits);
    // The value is read only where one is expected; dereferencing an empty optional is undefined.
    if (fits) QCOMPARE(int(*port), value);
}

void TestApplyChecks::leadingUnits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("expected");
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");   // one character, two UTF-16 units
    QTest::newRow("short") << QStringLiteral("abc") << 19 << QStringLiteral("abc");
    QTest::newRow("cut") << QString(40, QLatin1Char('u')) << 31 << QString(31, QLatin1Char('u'));
    // 17 + 2 is exactly 19 units, so the pair still fits.
    QTest::newRow("pair kept whole") << (QString(17, QLatin1Char('a')) + clef) << 19 << (QString(17, QLatin1Char('a')) + clef);
    // 18 + 2 is 20 units. A cut at 19 would leave half a surrogate pair, so the result stops at
    // 18, one short of the limit.
    QTest::newRow("pair not split") << (QString(18, QLatin1Char('a')) + clef) << 19 << QString(18, QLatin1Char('a'));
}

void TestApplyChecks::leadingUnits() {
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(QString, expected);
    QCOMPARE(LeadingUnits(text, units), expected);
}

// Creates no application object, which is enough here because the functions under test take plain
// text and no widgets.
QTEST_APPLESS_MAIN(TestApplyChecks)
#include "tst_applychecks.moc"
