/*
 * Shows a message in a modal box, or passes it to the installed sink instead.
 */
#include "MessageBoxSeam.h"

#include <QMessageBox>

#include <utility>

namespace {
// A function-local static is built on first use, so a sink can be set even during static
// initialisation.
MessageBoxSink& Sink() {
    static MessageBoxSink sink;
    return sink;
}
}  // namespace

void ShowOkMessageBox(QWidget* parent, const QString& text) {
    if (Sink()) {
        Sink()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vantrel"), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    return std::exchange(Sink(), std::move(sink));
}
