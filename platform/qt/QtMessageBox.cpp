#include "QtMessageBox.h"

#include <QMessageBox>

namespace {
MessageBoxSink& Sink() {
    static MessageBoxSink sink;
    return sink;
}
}  // namespace

void ShowOkMessageBox(QWidget* parent, const QString& text, const QString& caption) {
    const QString title = caption.isEmpty() ? QStringLiteral("Vantrel") : caption;
    if (Sink()) {
        Sink()(parent, text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    return std::exchange(Sink(), std::move(sink));
}
