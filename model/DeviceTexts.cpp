#include "DeviceTexts.h"

#include "FieldText.h"
#include "StringIds.h"
#include "Strings.h"
#include "UdpSocket.h"
#include "Utf8.h"

#include <string>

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
    if (typeNumber < 1 || typeNumber > 512)
        return std::u16string(LoadString(IDS_NOT_AVAILABLE));
    return DecimalText(typeNumber);
}

std::u16string_view LicensedText(uint8_t licensed) { return LoadString(licensed == 1 ? IDS_YES : IDS_NO); }

std::u16string_view ChangeResultText(int32_t changeResult)
{
    return LoadString(changeResult == 0 ? IDS_CHANGE_APPLIED : IDS_CHANGE_REFUSED);
}

std::u16string ChangeResultTip(int32_t changeResult)
{
    return changeResult == 0 ? std::u16string() : FormatString(IDS_CHANGE_REFUSED_TIP, {DecimalText(changeResult)});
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

std::u16string_view NoReplyText() { return LoadString(IDS_NO_REPLY); }

std::u16string_view NotSentText() { return LoadString(IDS_NOT_SENT); }

std::u16string NotSentText(intptr_t notice)
{
    const std::u16string reason = NotSentReason(notice);
    return reason.empty() ? std::u16string(NotSentText()) : FormatString(IDS_REASON, {NotSentText(), reason});
}
