// The dialogs in each language, as started in a Korean and in an English locale: every
// caption, label and button shows its language's text from the string table, none is
// empty, and each fits its control's width in the template (one set of templates serves
// both languages).

#include "QtDialogBuilder.h"
#include "QtText.h"

#include "DialogTemplate.h"
#include "LanguageChoice.h"
#include "Resource.h"
#include "Strings.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

class DialogLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void textsOfTheLocalesLanguage_data();
    void textsOfTheLocalesLanguage();
};

namespace {

// What a control shows, without the mnemonic marks.
QString Shown(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    out.remove(QLatin1Char('&'));
    out.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return out;
}

QString TextOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return {};
}

// The room the control's own parts take beside its text.
int Decoration(QWidget* widget)
{
    QStyle* style = widget->style();
    if (qobject_cast<QCheckBox*>(widget))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget)
             + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
    if (qobject_cast<QRadioButton*>(widget))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget)
             + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget);
    if (qobject_cast<QPushButton*>(widget))
        return 2
             * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget)
                + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget));
    return 0;
}

}   // namespace

void DialogLanguageTest::textsOfTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("templateId");
    const struct {
        const char* locale;
        Language language;
    } locales[] = {{"ko_KR.UTF-8", Language::Korean}, {"en_US.UTF-8", Language::English}};
    for (const auto& l : locales)
        for (const int id : {IDD_ABOUTBOX, IDD_MAIN, IDD_NETWORK, IDD_PLAN_START})
            QTest::addRow("%s/%d", l.locale, id) << QString::fromLatin1(l.locale) << static_cast<int>(l.language) << id;
}

void DialogLanguageTest::textsOfTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(int, language);
    QFETCH(int, templateId);
    const Language expected = static_cast<Language>(language);

    // As the program starts: the locale's language, with neither option nor setting.
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", locale.toLatin1());
    SetLanguage(ChooseLanguage(LanguagePick::Auto, LanguagePick::Auto, SystemLanguage()));
    QCOMPARE(CurrentLanguage(), expected);

    QDialog dialog;
    BuildDialog(dialog, templateId);
    const DialogTemplate& t = TemplateById(templateId, expected);
    QCOMPARE(dialog.windowTitle(), ToQString(LoadString(t.captionId, expected)));
    QVERIFY(!dialog.windowTitle().isEmpty());

    QList<QWidget*> controls;
    for (QObject* child : dialog.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->property("dialogControlId").isValid())
            controls.append(widget);
    QCOMPARE(controls.size(), static_cast<qsizetype>(t.controls.size()));
    // The children in stacking order: the frames under the rest, each in template order.
    std::vector<ControlSpec> stacked(t.controls.begin(), t.controls.end());
    std::stable_partition(stacked.begin(), stacked.end(),
                          [](const ControlSpec& spec) { return spec.kind == ControlKind::GroupBox; });

    for (qsizetype i = 0; i < controls.size(); ++i) {
        const ControlSpec& spec = stacked[static_cast<std::size_t>(i)];
        QWidget* widget = controls[i];
        if (spec.textId == 0)
            continue;
        const QString text = TextOf(widget);
        const QByteArray what = QByteArray::number(spec.id) + " \"" + text.toUtf8() + "\"";
        QVERIFY2(!text.isEmpty(), what.constData());
        QVERIFY2(text == ToQString(LoadString(spec.textId, expected)), what.constData());

        // The width the template gives, in this font's dialog units.
        const int room = DialogUnitsToPixelsX(dialog, spec.width);
        const int needed = QFontMetrics(widget->font()).horizontalAdvance(Shown(text)) + Decoration(widget);
        QVERIFY2(needed <= room,
                 (what + " needs " + QByteArray::number(needed) + " px, has " + QByteArray::number(room)).constData());
    }
}

QTEST_MAIN(DialogLanguageTest)
#include "DialogLanguageTest.moc"
