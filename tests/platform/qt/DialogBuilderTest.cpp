// The dialog builder, the string table and the images: controls where the templates put
// them, of the right kind and with the right behaviour, found by their ids.

#include "QtCheckListView.h"
#include "QtDialogBuilder.h"
#include "QtImages.h"
#include "QtText.h"

#include "DialogTemplate.h"
#include "Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

// Builds the dialogs of templates 100, 102 and 147 and checks them as a user meets them: pixel
// geometry, window frame, kinds and texts of controls, mouse clicks, Tab order, Enter and Esc. The
// string table and the images are checked at the end without a dialog. A slot with a _data partner
// runs once per row of that partner, and QFETCH reads the row's values by column name. Each dialog
// test builds its own QDialog on the stack and finds controls by template id, so no state passes
// from one test to the next. Tests that depend on visibility or focus show the window and wait for
// it first, because the window system answers asynchronously.
class DialogBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void geometryInPixels_data();
    void geometryInPixels();
    void dialogFrame_data();
    void dialogFrame();
    void controlsByIdAndKind();
    void editBoxes();
    void radioButtonsFormOneGroup();
    void everyControlTakesItsClicks_data();
    void everyControlTakesItsClicks();
    void masterBoxTakesAClick();
    void tabOrder_data();
    void tabOrder();
    void enterAndEscape_data();
    void enterAndEscape();
    void strings_data();
    void strings();
    void images();
};

void DialogBuilderTest::geometryInPixels_data()
{
    // Expected pixels worked out by hand: x*cx/4 and y*cy/8, halves rounded up.
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QSize>("units");
    QTest::addColumn<int>("id");
    QTest::addColumn<QRect>("pixels");
    // The base units cx and cy are handed to BuildDialog, so the expected pixels do not depend on
    // the fonts of the machine. Two sets show that the results scale: a height of 14 units is
    // 14*13/8 = 22.75, so 23 pixels, with the first, and 14*15/8 = 26.25, so 26, with the second.
    const QSize six(6, 13), seven(7, 15);
    // The left edge shows the rounding: 7 units are 7*6/4 = 10.5, which must become 11.
    QTest::newRow("102 list") << 102 << six << 1000 << QRect(11, 80, 813, 333);
    QTest::newRow("102 status") << 102 << six << 1003 << QRect(11, 416, 317, 23);
    QTest::newRow("102 password") << 102 << six << 1095 << QRect(711, 41, 117, 23);
    QTest::newRow("102 scan, other font") << 102 << seven << 1001 << QRect(12, 13, 151, 26);
    // Geometry holds for a hidden control too. The width is another half: 50*7/4 = 87.5 gives 88.
    QTest::newRow("102 hidden close") << 102 << seven << 1005 << QRect(873, 480, 88, 26);
    QTest::newRow("147 apply") << 147 << six << 1 << QRect(287, 468, 75, 23);
    QTest::newRow("147 http port") << 147 << six << 1107 << QRect(191, 250, 347, 20);
    QTest::newRow("147 https box") << 147 << seven << 1086 << QRect(224, 257, 138, 23);
    QTest::newRow("100 ok") << 100 << six << 1 << QRect(170, 67, 75, 23);
}

void DialogBuilderTest::geometryInPixels()
{
    QFETCH(int, templateId);
    QFETCH(QSize, units);
    QFETCH(int, id);
    QFETCH(QRect, pixels);
    QDialog dialog;
    BuildDialog(dialog, templateId, units);
    QWidget* control = DlgItem(dialog, id);
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
    // 4 horizontal units are exactly one cx and 8 vertical units one cy (4*6/4 = 6, 8*13/8 = 13),
    // so these two lines read back the units the dialog was built with, free of rounding.
    QCOMPARE(DialogUnitsToPixelsX(dialog, 4), units.width());
    QCOMPARE(DialogUnitsToPixelsY(dialog, 8), units.height());
}

void DialogBuilderTest::dialogFrame_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");   // for units 6 x 13
    QTest::addColumn<bool>("resizable");
    // Captions depend on the language in force. This class never calls SetLanguage, so the rows
    // expect the texts that come without such a call, here and in strings_data.
    QTest::newRow("about") << 100 << QStringLiteral("Vantrel 정보") << QSize(255, 101) << false;
    QTest::newRow("main") << 102 << QStringLiteral("Vantrel") << QSize(839, 458) << true;
    QTest::newRow("network") << 147 << QStringLiteral("Network") << QSize(743, 502) << false;
}

void DialogBuilderTest::dialogFrame()
{
    QFETCH(int, templateId);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, resizable);
    QDialog dialog;
    BuildDialog(dialog, templateId, QSize(6, 13));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.size(), client);
    // Equal minimum and maximum sizes are how Qt expresses a fixed size, so equality must hold
    // exactly for the dialogs that are not resizable.
    QCOMPARE(dialog.minimumSize() == dialog.maximumSize(), !resizable);
    // The point size must come from the template even though the base units were passed in
    // separately.
    QCOMPARE(dialog.font().pointSize(), TemplateById(templateId).pointSize);
    // Both an id of -1 and an id that the template lacks must give null. Callers such as
    // everyControlTakesItsClicks rely on this to skip entries that cannot be looked up.
    QCOMPARE(DlgItem(dialog, -1), nullptr);
    QCOMPARE(DlgItem(dialog, 4242), nullptr);
}

void DialogBuilderTest::controlsByIdAndKind()
{
    QDialog main;
    BuildDialog(main, 102);
    QVERIFY(DlgItemAs<QtCheckListView>(main, 1000));
    QVERIFY(DlgItemAs<QComboBox>(main, 1041));
    QVERIFY(!DlgItemAs<QComboBox>(main, 1041)->isEditable());
    QCOMPARE(DlgItemAs<QPushButton>(main, 1001)->text(), QStringLiteral("Scan"));
    QCOMPARE(DlgItemAs<QPushButton>(main, 1096)->text(), QStringLiteral("Network"));
    QCOMPARE(DlgItemAs<QPushButton>(main, 1002)->text(), QStringLiteral("Clear"));
    QCOMPARE(DlgItemAs<QLabel>(main, 1003)->text(), QStringLiteral("Stopped"));
    QCOMPARE(DlgItemAs<QLabel>(main, 1003)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(DlgItemAs<QLabel>(main, 1036)->text(), QStringLiteral("User ID :"));
    QCOMPARE(DlgItemAs<QLabel>(main, 1037)->text(), QStringLiteral("Password :"));
    auto* close = DlgItemAs<QPushButton>(main, 1005);
    QVERIFY(close->isDefault());
    // Showing a parent also shows its children, except those hidden explicitly. Only after this
    // step do isHidden and isVisible tell the hidden Close button from an ordinary one.
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(close->isHidden());
    QVERIFY(DlgItem(main, 1001)->isVisible());

    QDialog about;
    BuildDialog(about, 100);
    QCOMPARE(DlgItemAs<QPushButton>(about, 1)->text(), QStringLiteral("확인"));
    // The version label is searched for by its text among all labels, so the check does not depend
    // on an id.
    const auto labels = about.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Vantrel, 버전 1.0")));

    QDialog network;
    BuildDialog(network, 147);
    QCOMPARE(DlgItemAs<QPushButton>(network, 2)->text(), QStringLiteral("취소"));
    QCOMPARE(DlgItemAs<QCheckBox>(network, 1188)->text(), QStringLiteral("Sequential"));
    QCOMPARE(DlgItemAs<QCheckBox>(network, 1086)->text(), QStringLiteral("Https"));
    QStringList frames;
    for (const QGroupBox* box : network.findChildren<QGroupBox*>())
        frames << box->title();
    // findChildren follows the child list, which Qt also uses as the stacking order, so this fixes
    // the order of the frames as well as their titles. Calling lower() on each frame in turn would
    // reverse them.
    QCOMPARE(frames, (QStringList{"Network", "Port", "Master"}));
    for (int id : {1106, 1107, 1108, 1175, 1176, 1177, 1178, 1179})
        QVERIFY2(DlgItemAs<QLineEdit>(network, id), qPrintable(QString::number(id)));
}

void DialogBuilderTest::editBoxes()
{
    QDialog main;
    BuildDialog(main, 102);
    QCOMPARE(DlgItemAs<QLineEdit>(main, 1095)->echoMode(), QLineEdit::Password);
    QCOMPARE(DlgItemAs<QLineEdit>(main, 1094)->echoMode(), QLineEdit::Normal);

    QDialog network;
    BuildDialog(network, 147);
    for (int id : {1107, 1108}) {
        auto* port = DlgItemAs<QLineEdit>(network, id);
        // Keys arrive one at a time and a refused key leaves the text as it was: 8, then "a"
        // refused, 80, then "-" refused, 808. Pasting or setting the whole string would not show
        // this.
        QTest::keyClicks(port, QStringLiteral("8a0-8"));
        QCOMPARE(port->text(), QStringLiteral("808"));
    }
    auto* address = DlgItemAs<QLineEdit>(network, 1175);
    QTest::keyClicks(address, QStringLiteral("10.0.0.1"));
    // The digit filter belongs to the port boxes only; an address box must keep its dots.
    QCOMPARE(address->text(), QStringLiteral("10.0.0.1"));
}

void DialogBuilderTest::radioButtonsFormOneGroup()
{
    QDialog network;
    BuildDialog(network, 147);
    auto* staticMode = DlgItemAs<QRadioButton>(network, 1170);
    auto* dhcp = DlgItemAs<QRadioButton>(network, 1171);
    // Checked before the comparison below, since two buttons without a group would both return
    // null and compare equal.
    QVERIFY(staticMode->group());
    QCOMPARE(staticMode->group(), dhcp->group());
    QCOMPARE(staticMode->group()->buttons().size(), 2);
    QVERIFY(staticMode->group()->exclusive());
    // The id within the group equals the control id, so code that asks the group for its checked
    // id can use the template's numbers directly.
    QCOMPARE(staticMode->group()->id(dhcp), 1171);

    staticMode->click();
    QVERIFY(staticMode->isChecked());
    // Only the second button is clicked; the exclusive group must clear the first by itself.
    dhcp->click();
    QVERIFY(dhcp->isChecked());
    QVERIFY(!staticMode->isChecked());
}

namespace {

// Shows `dialog` as the active window, so that it has the keyboard focus.
bool ShowActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // Activation is asynchronous, and QApplication::focusWidget() is null while no window of the
    // program is active. On a timeout this returns false, so callers wrap it in QVERIFY.
    return QTest::qWaitForWindowActive(&dialog);
}

}   // namespace

void DialogBuilderTest::everyControlTakesItsClicks_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("about") << 100;
    QTest::newRow("main") << 102;
    QTest::newRow("network") << 147;
}

void DialogBuilderTest::everyControlTakesItsClicks()
{
    // A click goes to the topmost widget under it: for each control, that must be the
    // control (or a part of it, like a list's viewport), never a frame or label above it.
    QFETCH(int, templateId);
    QDialog dialog;
    BuildDialog(dialog, templateId);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    int checked = 0;
    for (const ControlSpec& spec : TemplateById(templateId).controls) {
        QWidget* control = DlgItem(dialog, spec.id);
        // Skips entries without a findable widget and hidden ones such as Close in 102, because
        // childAt does not return hidden widgets.
        if (!control || !control->isVisible())
            continue;
        const QPoint centre = control->geometry().center();
        // Both the centre and childAt use the dialog's coordinates. Null means that no child lies
        // there, which fails the check below.
        QWidget* hit = dialog.childAt(centre);
        QVERIFY2(hit && (hit == control || control->isAncestorOf(hit)),
                 qPrintable(QStringLiteral("control %1 lies under %2")
                                .arg(spec.id)
                                .arg(hit ? hit->metaObject()->className() : "nothing")));
        ++checked;
    }
    // Without the count, a template whose controls were all skipped would pass with nothing
    // tested.
    QVERIFY(checked > 0);
}

void DialogBuilderTest::masterBoxTakesAClick()
{
    // The Master address box lies inside the "Master" frame, which the template lists
    // after it: a click on the box still puts the caret there.
    QDialog network;
    BuildDialog(network, 147);
    QVERIFY(ShowActive(network));
    auto* master = DlgItemAs<QLineEdit>(network, 1106);
    // Puts the focus on another control first, so that finding it in the box afterwards can only
    // be the work of the click.
    DlgItem(network, 1)->setFocus();
    // The click goes to the window, not to the box, so Qt itself picks the widget under the point.
    // Sent straight to the box, it would arrive even with a frame on top.
    QTest::mouseClick(network.windowHandle(), Qt::LeftButton, {}, master->geometry().center());
    QTRY_COMPARE(QApplication::focusWidget(), master);
}

void DialogBuilderTest::tabOrder_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QList<int>>("order");
    // The main window's controls in the order they have always had; the filter just
    // before the table it narrows. The hidden Close button takes no focus.
    QTest::newRow("main") << 102 << QList<int>{1001, 1096, 1041, 1042, 1000, 1094, 1095, 1002};
    // The Network dialog in template order; its radio buttons are no tab stops.
    QTest::newRow("network") << 147 << QList<int>{1, 2, 1106, 1107, 1108, 1175, 1176, 1177, 1178, 1179, 1188, 1086};
}

void DialogBuilderTest::tabOrder()
{
    QFETCH(int, templateId);
    QFETCH(QList<int>, order);
    QDialog dialog;
    BuildDialog(dialog, templateId);
    QVERIFY(ShowActive(dialog));
    DlgItem(dialog, order.front())->setFocus();
    QList<int> seen;
    // Runs one step more than there are entries and records the focus before each Tab: 8 entries
    // give 9 readings, the last of which must be the first control again.
    for (int step = 0; step <= order.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        int id = 0;
        // The focus may sit in an inner widget of a control, so ancestors count as well. If
        // nothing matches, id stays 0, which no expected order contains.
        for (const ControlSpec& spec : TemplateById(templateId).controls)
            if (QWidget* control = DlgItem(dialog, spec.id);
                control && (control == focus || control->isAncestorOf(focus)))
                id = spec.id;
        seen << id;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Round the whole window and back to the first.
    QCOMPARE(seen, order + QList<int>{order.front()});
}

void DialogBuilderTest::enterAndEscape_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("focusId");   // 0: the dialog itself
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");   // -1: still open
    // The columns are declared as int and QTest checks the type of each value streamed into a row,
    // hence the casts from the enums.
    QTest::newRow("about: Enter presses OK") << 100 << 0 << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("about: Esc cancels") << 100 << 0 << int(Qt::Key_Escape) << int(QDialog::Rejected);
    // QDialog answers Enter by clicking its default button only if that button is visible. Making
    // Close visible would therefore let Enter in an edit box close the main window.
    QTest::newRow("main: Enter in User ID reaches the hidden Close, nothing")
        << 102 << 1094 << int(Qt::Key_Return) << -1;
    QTest::newRow("main: Esc closes") << 102 << 1094 << int(Qt::Key_Escape) << int(QDialog::Rejected);
    // Key_Enter is the keypad key and Key_Return the main one; the rows cover both.
    QTest::newRow("network: Enter in an edit box is Apply")
        << 147 << 1175 << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("network: Esc cancels") << 147 << 1175 << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void DialogBuilderTest::enterAndEscape()
{
    QFETCH(int, templateId);
    QFETCH(int, focusId);
    QFETCH(int, key);
    QFETCH(int, result);
    QDialog dialog;
    BuildDialog(dialog, templateId);
    // Attached before the key is sent, so that a finished signal emitted during keyClick is
    // counted.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* target = focusId ? DlgItem(dialog, focusId) : &dialog;
    QTest::keyClick(target, Qt::Key(key));
    // -1 is free as a marker because Rejected is 0 and Accepted is 1.
    if (result < 0) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.count(), 0);
    } else {
        QCOMPARE(finished.count(), 1);
        // The first argument of the first emission is the result code; the count above guarantees
        // that the entry exists.
        QCOMPARE(finished.at(0).at(0).toInt(), result);
    }
}

void DialogBuilderTest::strings_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("101") << 101 << QStringLiteral("Vantrel 정보(&A)...");
    QTest::newRow("102") << 102 << QStringLiteral("Address");
    QTest::newRow("103") << 103 << QStringLiteral("Windows 소켓을 초기화하지 못했습니다.");
    QTest::newRow("117") << 117 << QStringLiteral("Version");
    QTest::newRow("118") << 118 << QStringLiteral("Model");
    QTest::newRow("120") << 120 << QStringLiteral("N/A");
    QTest::newRow("133") << 133 << QStringLiteral("Product");
    QTest::newRow("141") << 141 << QStringLiteral("No");
    QTest::newRow("142") << 142 << QStringLiteral("Type");
    QTest::newRow("145") << 145 << QStringLiteral("Result");
    QTest::newRow("146") << 146 << QStringLiteral("Licensed");
    // The last three rows ask for ids without a text, one between used ids and one on either side
    // of them. The result must be empty, and as QCOMPARE treats null and empty QStrings as equal,
    // either will do.
    QTest::newRow("no entry") << 104 << QString();
    QTest::newRow("below the table") << 100 << QString();
    QTest::newRow("above the table") << 147 << QString();
}

void DialogBuilderTest::strings()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(ToQString(LoadString(id)), text);
}

void DialogBuilderTest::images()
{
    const QPixmap strip = LoadCheckBoxImages();
    // Three frames of 16 x 16 pixels side by side; frame n starts at x = 16*n.
    QCOMPARE(strip.size(), QSize(48, 16));
    const QImage pixels = strip.toImage().convertToFormat(QImage::Format_ARGB32);
    int visibleMagenta = 0;
    // Returns the number of pixels in one frame that are not fully transparent. As a side effect
    // it adds to visibleMagenta, so that total is complete only after all three frames have been
    // counted.
    auto opaque = [&](int frame) {
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = frame * 16; x < frame * 16 + 16; ++x) {
                const QColor c = pixels.pixelColor(x, y);
                // QColor::rgb() reports the colour with full alpha, as qRgb does, so the
                // comparison looks at colour alone and the alpha test is needed separately. The
                // bool adds 0 or 1.
                visibleMagenta += c.alpha() != 0 && c.rgb() == qRgb(255, 0, 255);
                count += c.alpha() != 0;
            }
        return count;
    };
    const int frames[] = {opaque(0), opaque(1), opaque(2)};
    QCOMPARE(visibleMagenta, 0);
    QCOMPARE(frames[0], 0);            // nothing
    QCOMPARE(frames[1], 13 * 13);      // the box
    QVERIFY(frames[2] == frames[1]);   // the same box, ticked inside
    // Equal counts alone would also pass if the ticked frame were a plain copy of the box, so the
    // pixels at x = 16 and x = 32 must differ.
    QVERIFY(pixels.copy(16, 0, 16, 16) != pixels.copy(32, 0, 16, 16));

    const QIcon icon = LoadProgramIcon();
    QVERIFY(!icon.isNull());
    // Each size must be present in the icon itself; otherwise Qt would have to scale another one.
    for (int size : {16, 32, 48})
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(DialogBuilderTest)
#include "DialogBuilderTest.moc"
