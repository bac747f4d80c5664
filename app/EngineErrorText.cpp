/*
 * Builds the message-box text for an engine failure code. A switch picks the sentence, and for
 * bind and send failures the local address and the system's own reason are put into it, converted
 * from UTF-8 to UTF-16 on the way. A code not listed yields an empty text, which OnDeviceEvents
 * uses to decide that no general box appears.
 */
#include "EngineErrorText.h"

#include "Protocol.h"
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

}  // namespace

std::u16string EngineErrorText(uint32_t code, intptr_t data, std::u16string_view localAddress)
{
    const std::u16string address(localAddress.empty() ? u"0.0.0.0" : localAddress);
    switch (code) {
    case SCAN_MSG_ERR_NONE:
        return u"SCAN_MSG_ERR_NONE\t";
    case ERR_SOCKET_OPT:
        return u"ERR_SOCKET_OPT\t\nThis PC does not let Vantrel listen for broadcast answers on port 8911.";
    case ERR_BIND:
        // Error number 0 fails this test and takes the general sentence, where SystemReason then
        // adds nothing.
        if (data != 0 && udp::IsAddressInUse(static_cast<int>(data)))
            return u"ERR_BIND\t\t\nPort 8911 is in use on this PC \u2014 is Vantrel already running?";
        return u"ERR_BIND\t\t\nVantrel cannot listen on " + address + u" port 8911" + SystemReason(data)
               + u". Choose another interface.";
    case ERR_MEMORY:
        return u"ERR_MEMORY\t\t\nThere is not enough memory to receive the devices' answers.";
    case ERR_RECV:
        return u"ERR_RECV\t\t\nReceiving the devices' answers failed; choose the interface again to listen anew.";
    case ERR_SEND:
        return u"ERR_SEND\t\t\nSending from " + address + u" port 8901 failed" + SystemReason(data) + u".";
    default:
        return u"";
    }
}
