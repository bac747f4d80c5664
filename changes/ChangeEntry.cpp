#include "ChangeEntry.h"

#include "ApplyChecks.h"
#include "FieldText.h"
#include "LocalText.h"
#include "ParseDottedAddress.h"
#include "StringIds.h"
#include "Strings.h"

#include <cstdio>
#include <string_view>

namespace {

// The fields' names, in ChangeField order from IDS_FIELD_IP_ADDRESS on.
std::u16string_view Label(ChangeField field) { return LoadString(IDS_FIELD_IP_ADDRESS + static_cast<int>(field)); }

ChangeField AddressField(std::size_t k) { return static_cast<ChangeField>(k); }
ChangeField PortField(std::size_t k) { return static_cast<ChangeField>(ADDRESS_FIELD_COUNT + k); }

}   // namespace

std::optional<ChangeRefusal> ReadChangeEntry(const ChangeEntry& entry, std::size_t devices, DeviceRecord& settings,
                                             uint32_t& start)
{
    if (entry.addressMode)
        settings.addressMode = *entry.addressMode;
    // any other mode: one the device reported that the settings do not offer; kept

    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
        if (entry.addressTexts[k].size() > ADDRESS_TEXT_BYTES) {
            return ChangeRefusal{
                AddressField(k),
                FormatString(IDS_ADDRESS_TEXT_TOO_LONG, {Label(AddressField(k)), DecimalText(ADDRESS_TEXT_BYTES)})};
        }
    }
    char* const fields[ADDRESS_FIELD_COUNT] = {settings.ipAddress, settings.netmask, settings.gateway,
                                               settings.dns1,      settings.dns2,    settings.masterAddress};
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        localtext::WriteField(fields[k], 20, entry.addressTexts[k]);

    settings.httpsEnabled = entry.httpsEnabled ? 1 : 0;

    uint16_t ports[PORT_FIELD_COUNT] = {};
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k) {
        const std::optional<uint16_t> port = ReadPortNumber(entry.portTexts[k]);
        if (!port)
            return ChangeRefusal{PortField(k), FormatString(IDS_PORT_RANGE, {Label(PortField(k))})};
        ports[k] = *port;
    }
    settings.httpPort = ports[0];
    settings.httpsPort = ports[1];

    // In static mode the start address is what the devices will take, so it must be the
    // address the user gave, not a lenient reading of a mistyped one.
    if (settings.addressMode == 1 && !IsPlainStartAddress(entry.typedStart))
        return ChangeRefusal{ChangeField::Ip, std::u16string(LoadString(IDS_START_ADDRESS_REFUSAL))};

    // The last part of an address stops at 254, and the change may count upwards.
    start = ParseDottedAddress(settings.ipAddress);
    if ((start & 0xFF) + devices > 254)
        return ChangeRefusal{std::nullopt, std::u16string(LoadString(IDS_START_ADDRESS_REFUSAL))};
    return std::nullopt;
}

std::string RequestAddress(uint32_t start, std::size_t index, bool sequential)
{
    const uint32_t address = sequential ? start + static_cast<uint32_t>(index) : start;
    char text[20];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFFu, (address >> 8) & 0xFFu,
                  address & 0xFFu);
    return text;
}
