#include "EngineErrorText.h"

#include "Protocol.h"
#include "StringIds.h"
#include "Strings.h"
#include "UdpSocket.h"
#include "Utf8.h"

namespace {

std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    utf8::ToUtf16(text, out);
    return out;
}

std::u16string Number(intptr_t value) { return Utf16(std::to_string(value)); }

// "the system's message (N)", or nothing when there is no error number.
std::u16string SystemReason(intptr_t error)
{
    if (error == 0)
        return u"";
    return u": " + Utf16(udp::ErrorText(static_cast<int>(error))) + u" (" + Number(error) + u")";
}

}   // namespace

std::u16string EngineErrorText(uint32_t code, intptr_t data, std::u16string_view localAddress)
{
    return EngineErrorText(code, data, localAddress, CurrentLanguage());
}

std::u16string EngineErrorText(uint32_t code, intptr_t data, std::u16string_view localAddress, Language language)
{
    const std::u16string address(localAddress.empty() ? u"0.0.0.0" : localAddress);
    switch (code) {
    case SCAN_MSG_ERR_NONE: return u"SCAN_MSG_ERR_NONE\t";
    case ERR_SOCKET_OPT: return std::u16string(LoadString(IDS_ERR_SOCKET_OPT, language));
    case ERR_BIND:
        if (data != 0 && udp::IsAddressInUse(static_cast<int>(data)))
            return std::u16string(LoadString(IDS_ERR_BIND_IN_USE, language));
        return FormatString(IDS_ERR_BIND, language, {address, SystemReason(data)});
    case ERR_MEMORY: return std::u16string(LoadString(IDS_ERR_MEMORY, language));
    case ERR_RECV: return std::u16string(LoadString(IDS_ERR_RECV, language));
    case ERR_SEND: return FormatString(IDS_ERR_SEND, language, {address, SystemReason(data)});
    default: return u"";
    }
}
