#include "StatusLine.h"

#include "FieldText.h"

std::u16string StatusText(std::u16string_view bind, int shown, int total, int checked, std::u16string_view note)
{
    std::u16string counts = shown == total ? DecimalText(total) : DecimalText(shown) + u" of " + DecimalText(total);
    counts += total == 1 ? u" device, " : u" devices, ";
    counts += DecimalText(checked) + u" checked";
    if (!note.empty())
        counts += u"   \u00B7   " + std::u16string(note);
    if (bind.empty())
        return counts;
    return std::u16string(bind) + u"   \u00B7   " + counts;
}
