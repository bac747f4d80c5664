#include "QtMessageBox.h"

#include <QMessageBox>

namespace {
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
}   // namespace

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QStringLiteral("Vantrel") : caption;
    if (YesNo())
        return YesNo()(parent, text, title);
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

YesNoSink SetYesNoSink(YesNoSink sink) { return std::exchange(YesNo(), std::move(sink)); }

void ShowOkMessageBox(QWidget* parent, const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QStringLiteral("Vantrel") : caption;
    if (Sink()) {
        Sink()(parent, text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) { return std::exchange(Sink(), std::move(sink)); }
