#include "DeviceTexts.h"

#include "FieldText.h"
#include "Strings.h"
#include "UdpSocket.h"
#include "Utf8.h"

#include <string>

namespace {
constexpr int IDS_NOT_AVAILABLE = 120;   // "N/A"
}

std::u16string_view ProductText(uint8_t productKind)
{
    switch (productKind) {
    case 0: return u"Server";
    case 1: return u"1 Door";
    case 2: return u"2 Door";
    case 4: return u"4 Door";
    default: return LoadString(IDS_NOT_AVAILABLE);
    }
}

std::u16string_view ModelText(uint8_t model)
{
    switch (model) {
    case 1: return u"Tundra";
    case 2: return u"Summit";
    case 3: return u"Meridian";
    case 5: return u"Door";
    case 7: return u"Elevator";
    default: return LoadString(IDS_NOT_AVAILABLE);
    }
}

std::u16string TypeText(uint16_t typeNumber)
{
    // Both ends are valid: 1 and 512 are shown, 0 and 513 are not.
    if (typeNumber < 1 || typeNumber > 512)
        return std::u16string(LoadString(IDS_NOT_AVAILABLE));
    return DecimalText(typeNumber);
}

std::u16string_view LicensedText(uint8_t licensed)
{
    return licensed == 1 ? u"Yes" : u"No";
}

RowCells ColumnHeadings()
{
    // Position is the column index: CreateColumns pairs entry n with width n, so entries must not
    // be reordered alone.
    return {std::u16string(LoadString(141)), u"MAC ", std::u16string(LoadString(133)), std::u16string(LoadString(118)),
            std::u16string(LoadString(142)), std::u16string(LoadString(146)), std::u16string(LoadString(102)),
            std::u16string(LoadString(117)), std::u16string(LoadString(145))};
}

std::u16string_view ChangeResultText(int32_t changeResult)
{
    return changeResult == 0 ? u"Network setup successful" : u"Failed to set network";
}

std::u16string NotSentReason(intptr_t notice)
{
    if (notice >= 0)
        return {};
    const int error = static_cast<int>(-notice);
    std::u16string text;
    utf8::ToUtf16(udp::ErrorText(error) + " (" + std::to_string(error) + ")", text);
    return text;
}

std::u16string NotSentText(intptr_t notice)
{
    const std::u16string reason = NotSentReason(notice);
    return reason.empty() ? std::u16string(NOT_SENT_TEXT) : std::u16string(NOT_SENT_TEXT) + u": " + reason;
}
