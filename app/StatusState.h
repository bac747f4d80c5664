#pragma once
// What the main window's status line and its Scan and Network buttons are made from,
// besides the table's counts and the send progress; and what was written last, so that
// only what changed is written again.

#include "WindowStatus.h"

#include <optional>
#include <string>
#include <utility>

class StatusState {
public:
    bool bound = false;     // the running engine's listener is bound
    bool sending = false;   // Scan off and Network reads "Stop"
    FullNotice full = FullNotice::None;
    std::u16string boundText;      // the bind text, back after sending
    std::u16string settingsNote;   // what was wrong with the settings

    // The bind text is written next: it replaces a "Device list full" the counts leave.
    void BindTextDue()
    {
        if (full == FullNotice::Shown)
            full = FullNotice::Replaced;
    }

    // While a drain pass runs the line is written once, at its end.
    void BeginPass() { draining_ = true; }
    // True when something asked for the line during the pass.
    bool EndPass()
    {
        draining_ = false;
        return std::exchange(due_, false);
    }
    // True while a pass runs: the line waits for its end.
    bool Deferred()
    {
        due_ = due_ || draining_;
        return draining_;
    }

    // The facts this holds; the caller adds the counts, the progress and the losses.
    WindowFacts Facts() const
    {
        WindowFacts facts;
        facts.bound = bound;
        facts.sending = sending;
        facts.full = full;
        facts.boundText = boundText;
        facts.note = settingsNote;
        return facts;
    }

    const WindowStatus* Written() const { return written_ ? &*written_ : nullptr; }   // none before the first
    void Wrote(WindowStatus now) { written_ = std::move(now); }
    bool ScanEnabled() const { return written_ && written_->scanEnabled; }

private:
    bool draining_ = false;
    bool due_ = false;
    std::optional<WindowStatus> written_;
};
