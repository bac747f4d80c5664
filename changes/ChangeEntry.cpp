#include "ChangeEntry.h"

#include "ApplyChecks.h"
#include "FieldText.h"
#include "LocalText.h"
#include "DottedAddress.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <cstdio>
#include <string_view>

namespace {

// The fields' names, in ChangeField order from IDS_FIELD_IP_ADDRESS on.
std::u16string_view Label(ChangeField field) { return LoadString(IDS_FIELD_IP_ADDRESS + static_cast<int>(field)); }

ChangeField AddressField(std::size_t k) { return static_cast<ChangeField>(k); }
ChangeField PortField(std::size_t k) { return static_cast<ChangeField>(ADDRESS_FIELD_COUNT + k); }

}   // namespace

FieldSet RefusedFields(const std::vector<ChangeRefusal>& refusals)
{
    FieldSet fields = 0;
    for (const ChangeRefusal& refusal : refusals)
        if (refusal.field)
            fields |= FieldBit(*refusal.field);
    return fields;
}

std::vector<ChangeRefusal> ReadChangeEntry(const ChangeEntry& entry, std::size_t devices, DeviceRecord& settings,
                                           uint32_t& start)
{
    std::vector<ChangeRefusal> refusals;
    if (entry.addressMode)
        settings.addressMode = *entry.addressMode;
    // any other mode: one the device reported that the settings do not offer; kept

    char* const fields[ADDRESS_FIELD_COUNT] = {settings.ipAddress, settings.netmask, settings.gateway,
                                               settings.dns1,      settings.dns2,    settings.masterAddress};
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
        if (entry.addressTexts[k].size() > ADDRESS_TEXT_BYTES) {
            refusals.push_back(
                {AddressField(k),
                 FormatString(IDS_ADDRESS_TEXT_TOO_LONG, {Label(AddressField(k)), DecimalText(ADDRESS_TEXT_BYTES)})});
            continue;
        }
        localtext::WriteField(fields[k], 20, entry.addressTexts[k]);
    }

    settings.httpsEnabled = entry.httpsEnabled ? 1 : 0;

    uint16_t* const ports[PORT_FIELD_COUNT] = {&settings.httpPort, &settings.httpsPort};
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k) {
        if (const std::optional<uint16_t> port = ReadPortNumber(entry.portTexts[k]))
            *ports[k] = *port;
        else
            refusals.push_back({PortField(k), FormatString(IDS_PORT_RANGE, {Label(PortField(k))})});
    }

    if (!entry.startGiven || (RefusedFields(refusals) & FieldBit(ChangeField::Ip)))
        return refusals;   // no start address to judge
    // In static mode the start address is what the devices will take, so it must be the
    // address the user gave, not a lenient reading of a mistyped one.
    if (settings.addressMode == 1 && !IsPlainStartAddress(entry.typedStart)) {
        refusals.push_back({ChangeField::Ip, std::u16string(LoadString(IDS_START_ADDRESS_REFUSAL))});
        return refusals;
    }

    // The last part of an address stops at 254, and the change may count upwards.
    start = ParseDottedAddress(settings.ipAddress);
    if ((start & 0xFF) + devices > 254)
        refusals.push_back({std::nullopt, std::u16string(LoadString(IDS_START_ADDRESS_REFUSAL))});
    return refusals;
}

std::string RequestAddress(uint32_t start, std::size_t index, bool sequential)
{
    const uint32_t address = sequential ? start + static_cast<uint32_t>(index) : start;
    return utf8::FromUtf16(DottedText(address));
}
