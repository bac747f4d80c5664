#include "WindowStatus.h"

#include "FieldText.h"
#include "StatusLine.h"
#include "StringIds.h"
#include "Strings.h"

#include <cstdint>

namespace {

std::u16string StatusLineOf(const WindowFacts& f)
{
    const auto fullText = [&] {
        return FormatString(IDS_LIST_FULL, {DecimalText(static_cast<int64_t>(f.maxDevices))});
    };
    if (f.sending) {
        std::u16string progress = FormatString(IDS_SENDING_PROGRESS, {DecimalText(static_cast<int64_t>(f.sent)),
                                                                      DecimalText(static_cast<int64_t>(f.toSend))});
        if (f.full == FullNotice::Shown)   // the progress keeps the line; the notice comes after it
            progress += std::u16string(STATUS_SEPARATOR) + fullText();
        return progress;
    }
    switch (f.full) {
    case FullNotice::Shown: return fullText();
    case FullNotice::Replaced: return std::u16string(f.boundText);   // counts stay away while the table is full
    case FullNotice::None: break;
    }
    if (f.boundText.empty() && f.total == 0)
        return std::u16string(f.note);   // nothing bound and nothing heard yet
    return StatusText(f.boundText, f.shown, f.total, f.checked, f.note);
}

}   // namespace

WindowStatus StatusOf(const WindowFacts& facts)
{
    WindowStatus s;
    s.status = StatusLineOf(facts);
    // Said whatever else the line says: the devices it leaves out answer the next Scan.
    if (facts.droppedAnswers != 0) {
        if (!s.status.empty())
            s.status += u"   \u00B7   ";
        s.status += FormatString(IDS_ANSWERS_DROPPED, {DecimalText(static_cast<int64_t>(facts.droppedAnswers))});
    }
    s.scanEnabled = facts.bound && !facts.sending;
    s.networkIsStop = facts.sending;
    s.networkEnabled = facts.sending || facts.checked != 0;
    return s;
}
