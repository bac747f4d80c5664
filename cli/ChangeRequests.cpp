/*
 * Turns plan lines, shared settings and a login into requests ready to send, or into the reasons
 * why none may go. BuildChanges first matches every line's MAC to a scanned device, then lets
 * Settings check the wanted values through ReadChangeEntry and write them over a copy of the
 * device's record. The outcome is all or nothing: a missing device or a single refusal leaves
 * `requests` empty. Numbered addresses take a branch of their own, where one check covers the
 * whole range.
 */
#include "ChangeRequests.h"

#include "ChangeEntry.h"
#include "LocalText.h"
#include "MacText.h"
#include "Utf8.h"

namespace {

// Only presence counts: an empty string that was given still replaces the value below it.
template <typename T>
void OverlayOne(std::optional<T>& onto, const std::optional<T>& from)
{
    if (from)
        onto = from;
}

// The dialog's boxes as it fills them from `record`, with the given values typed over them.
ChangeEntry EntryFor(const DeviceRecord& record, const GivenSettings& given)
{
    // The order must match the indexes of addressTexts, since slot k of the given texts replaces
    // fields[k]; slot 0 is the device's own IP address.
    const char* const fields[ADDRESS_FIELD_COUNT]
        = {record.ipAddress, record.netmask, record.gateway, record.dns1, record.dns2, record.masterAddress};
    const uint16_t ports[PORT_FIELD_COUNT] = {record.httpPort, record.httpsPort};
    ChangeEntry entry;
    // Copied as given, with no fallback to the record here, unlike HTTPS and the ports below.
    entry.addressMode = given.addressMode;
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        entry.addressTexts[k] = given.addressTexts[k] ? *given.addressTexts[k] : std::string(localtext::ReadField(fields[k], 20));
    entry.typedStart = entry.addressTexts[0];
    entry.httpsEnabled = given.httpsEnabled ? *given.httpsEnabled : record.httpsEnabled != 0;
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k)
        entry.portTexts[k] = given.portTexts[k] ? *given.portTexts[k] : std::to_string(ports[k]);
    return entry;
}

// The result points into `found`, so that vector must outlive it and stay unchanged. The first
// matching record wins; null means the scan has no such MAC.
const DeviceRecord* Find(const std::vector<DeviceRecord>& found, const std::string& mac)
{
    for (const DeviceRecord& record : found)
        if (SameMac(mac, localtext::ReadField(record.mac, sizeof record.mac)))
            return &record;
    return nullptr;
}

// The settings record for `devices` devices from `first`; the refusal's text, or nothing.
std::optional<std::string> Settings(const DeviceRecord& first, const GivenSettings& given, std::size_t devices,
                                    const Login& login, DeviceRecord& settings, uint32_t& start)
{
    // Starting from a full copy keeps the device's value in every field that neither the login nor
    // ReadChangeEntry writes.
    settings = first;
    localtext::WriteField(settings.userId, sizeof settings.userId, login.user);
    localtext::WriteField(settings.password, sizeof settings.password, login.password);
    if (const std::optional<ChangeRefusal> refusal = ReadChangeEntry(EntryFor(first, given), devices, settings, start))
        return utf8::FromUtf16(refusal->message);
    return std::nullopt;
}

}  // namespace

GivenSettings Overlay(const GivenSettings& common, const GivenSettings& line)
{
    GivenSettings out = common;
    OverlayOne(out.addressMode, line.addressMode);
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        OverlayOne(out.addressTexts[k], line.addressTexts[k]);
    OverlayOne(out.httpsEnabled, line.httpsEnabled);
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k)
        OverlayOne(out.portTexts[k], line.portTexts[k]);
    return out;
}

ChangeBuild BuildChanges(const std::vector<PlanLine>& lines, const GivenSettings& common,
                         const std::optional<std::string>& sequentialStart, const std::vector<DeviceRecord>& found,
                         const Login& login)
{
    ChangeBuild build;
    std::vector<const DeviceRecord*> devices;
    for (const PlanLine& line : lines) {
        if (const DeviceRecord* device = Find(found, line.mac))
            devices.push_back(device);
        else
            build.missing.push_back(line.mac);
    }
    // Past this point no line was skipped, so devices[k] belongs to lines[k]; the loops below rely
    // on that.
    if (!build.missing.empty())
        return build;

    if (sequentialStart) {
        for (const PlanLine& line : lines)
            if (AnyGiven(line.given))
                build.refusals.push_back(line.mac + ": with --sequential the plan gives MACs only");
        GivenSettings given = common;
        // Numbering implies static addresses, so the mode is forced whatever `common` holds, and
        // the start takes the address slot.
        given.addressMode = 1;
        given.addressTexts[0] = *sequentialStart;
        DeviceRecord settings;
        uint32_t start = 0;
        // Checked once, with the full device count, against the first device's record. front()
        // needs at least one plan line.
        if (const auto refusal = Settings(*devices.front(), given, devices.size(), login, settings, start))
            build.refusals.push_back(*sequentialStart + ": " + *refusal);
        if (!build.refusals.empty())
            return build;
        for (std::size_t k = 0; k < devices.size(); ++k) {
            ChangeRequest& request = build.requests.emplace_back(ChangeRequest{*devices[k], settings});
            localtext::WriteField(request.settings.ipAddress, sizeof request.settings.ipAddress,
                                  RequestAddress(start, k, true));
        }
        return build;
    }

    for (std::size_t k = 0; k < lines.size(); ++k) {
        DeviceRecord settings;
        uint32_t start = 0;
        if (const auto refusal = Settings(*devices[k], Overlay(common, lines[k].given), 1, login, settings, start)) {
            build.refusals.push_back(lines[k].mac + ": " + *refusal);
            // Going on after a refusal lets one run report every refused line.
            continue;
        }
        localtext::WriteField(settings.ipAddress, sizeof settings.ipAddress, RequestAddress(start, 0, false));
        build.requests.push_back(ChangeRequest{*devices[k], settings});
    }
    // Lines that passed are dropped too, so a plan is never half applied.
    if (!build.refusals.empty())
        build.requests.clear();
    return build;
}
