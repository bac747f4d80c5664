#pragma once
// The program's message boxes: an OK button only, caption "Vantrel". Tests put a recorder
// in place of the box so that a refusal can be checked without running a modal loop.

#include <QString>

#include <functional>

class QWidget;

using MessageBoxSink = std::function<void(QWidget* parent, const QString& text)>;

// Shows `text` modally over `parent`, or hands it to the sink when one is set.
void ShowOkMessageBox(QWidget* parent, const QString& text);

// Replaces the sink and returns the previous one; an empty sink brings back the real box.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
