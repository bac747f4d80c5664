#include "WebPageLink.h"

#include "FieldText.h"
#include "DottedAddress.h"
#include "LocalText.h"

std::optional<std::u16string> WebPageLink(const DeviceRecord& record, bool https)
{
    uint32_t address = 0;
    if (!ParseDottedDecimal(localtext::ReadField(record.ipAddress, sizeof record.ipAddress), address))
        return std::nullopt;
    if (https && !record.httpsEnabled)
        return std::nullopt;
    // Room for the longest dotted address, 15 characters, and the closing null.
    char host[16];
    FormatDottedDecimal(address, host, sizeof host);
    std::u16string link = https ? u"https://" : u"http://";
    link.append(host, host + std::char_traits<char>::length(host));
    const uint16_t port = https ? record.httpsPort : record.httpPort;
    // Port 0 adds nothing, which leaves the browser to use the scheme's default port.
    if (port != 0)
        link += u":" + DecimalText(port);
    return link;
}
