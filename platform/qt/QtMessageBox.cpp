/*
 * Shows modal message boxes and turns the pressed button into the caller's answer. Each box
 * function settles its caption first, then asks its own sink, and builds a QMessageBox only if
 * that sink is empty. The three sinks are separate statics, so replacing one leaves the other
 * kinds of box as they were.
 */
#include "QtMessageBox.h"

#include "QtText.h"

#include "StringIds.h"
#include "Strings.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {
// Handed out by reference so that the setter can swap the stored function in place; it starts
// empty, which means the real box.
MessageBoxSink& Sink()
{
    static MessageBoxSink sink;
    return sink;
}
YesNoSink& YesNo()
{
    static YesNoSink sink;
    return sink;
}
YesNoCancelSink& YesNoCancel()
{
    static YesNoCancelSink sink;
    return sink;
}

// Qt's own button words follow no language of ours: each button says its word in the
// language the program chose.
void NameButton(QMessageBox& box, QMessageBox::StandardButton button, int textId)
{
    // button() gives null for a button the box was built without; nothing is renamed then.
    if (QAbstractButton* shown = box.button(button))
        shown->setText(ToQString(LoadString(textId)));
}
}   // namespace

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QStringLiteral("Vantrel") : caption;
    if (YesNo())
        return YesNo()(parent, text, title);
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    NameButton(box, QMessageBox::Yes, IDS_BOX_YES);
    NameButton(box, QMessageBox::No, IDS_BOX_NO);
    // Esc and the close box count as No, the one button here with the No role.
    return box.exec() == QMessageBox::Yes;
}

YesNoSink SetYesNoSink(YesNoSink sink) { return std::exchange(YesNo(), std::move(sink)); }

BoxAnswer AskYesNoCancel(QWidget* parent, const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QStringLiteral("Vantrel") : caption;
    if (YesNoCancel())
        return YesNoCancel()(parent, text, title);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::Cancel);
    NameButton(box, QMessageBox::Yes, IDS_BOX_YES);
    NameButton(box, QMessageBox::No, IDS_BOX_NO);
    NameButton(box, QMessageBox::Cancel, IDS_T_CANCEL);
    switch (box.exec()) {
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    default: return BoxAnswer::Cancel;   // Cancel, Esc, the close box
    }
}

YesNoCancelSink SetYesNoCancelSink(YesNoCancelSink sink) { return std::exchange(YesNoCancel(), std::move(sink)); }

void ShowOkMessageBox(QWidget* parent, const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QStringLiteral("Vantrel") : caption;
    if (Sink()) {
        Sink()(parent, text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    NameButton(box, QMessageBox::Ok, IDS_T_OK);
    // exec() runs a nested event loop, so other events of the program are handled before this
    // returns.
    box.exec();
}

// Returning the old sink lets scopes nest: setting B over A yields A, which B's scope puts back at
// its end.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) { return std::exchange(Sink(), std::move(sink)); }
