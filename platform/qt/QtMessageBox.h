#pragma once
// The program's message boxes: OK; Yes and No; or Yes, No and Cancel; captioned with the
// program's name unless the caller gives another caption. Tests put a recorder in place of
// the box so that a message can be checked without running a modal loop.

#include "WindowLayer.h"

#include <QString>

#include <functional>
#include <utility>

class QWidget;

// Receives what would have been shown; the caption is already resolved (never empty).
using MessageBoxSink = std::function<void(QWidget* parent, const QString& text, const QString& caption)>;

// Shows `text` modally over `parent` (an empty caption means "Vantrel"), or hands it to
// the sink when one is set.
void ShowOkMessageBox(QWidget* parent, const QString& text, const QString& caption = {});

// The same with Yes and No; true for Yes. A Yes/No sink answers in the box's place.
using YesNoSink = std::function<bool(QWidget* parent, const QString& text, const QString& caption)>;
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption = {});
YesNoSink SetYesNoSink(YesNoSink sink);

// The same with Yes, No and Cancel (No the default, Esc Cancel); its own sink likewise.
using YesNoCancelSink = std::function<BoxAnswer(QWidget* parent, const QString& text, const QString& caption)>;
BoxAnswer AskYesNoCancel(QWidget* parent, const QString& text, const QString& caption = {});
YesNoCancelSink SetYesNoCancelSink(YesNoCancelSink sink);

// Replaces the sink and returns the previous one; an empty sink brings back the real box.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// Puts a sink in place for its lifetime, then brings back the one before.
class ScopedMessageBoxSink {
public:
    explicit ScopedMessageBoxSink(MessageBoxSink sink) : previous_(SetMessageBoxSink(std::move(sink))) {}
    ~ScopedMessageBoxSink() { SetMessageBoxSink(std::move(previous_)); }
    ScopedMessageBoxSink(const ScopedMessageBoxSink&) = delete;
    ScopedMessageBoxSink& operator=(const ScopedMessageBoxSink&) = delete;

private:
    MessageBoxSink previous_;
};
