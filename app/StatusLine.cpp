#include "StatusLine.h"

#include "FieldText.h"
#include "StringIds.h"
#include "Strings.h"

std::u16string StatusText(std::u16string_view bind, int shown, int total, int checked, std::u16string_view note)
{
    std::u16string counts =
        shown == total ? DecimalText(total) : FormatString(IDS_COUNT_SHOWN, {DecimalText(shown), DecimalText(total)});
    counts += LoadString(total == 1 ? IDS_DEVICE_ONE : IDS_DEVICE_MANY);
    counts += FormatString(IDS_CHECKED, {DecimalText(checked)});
    if (!note.empty())
        counts += std::u16string(STATUS_SEPARATOR) + std::u16string(note);
    if (bind.empty())
        return counts;
    return std::u16string(bind) + std::u16string(STATUS_SEPARATOR) + counts;
}
