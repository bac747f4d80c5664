#include "ChangePlan.h"

#include "ChangeEntry.h"
#include "LocalText.h"
#include "MacText.h"
#include "Secrets.h"
#include "Utf8.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The dialog's boxes as it fills them from `record`, with the given values typed over them.
ChangeEntry EntryFor(const DeviceRecord& record, const GivenSettings& given)
{
    const char* const fields[ADDRESS_FIELD_COUNT] = {record.ipAddress, record.netmask, record.gateway,
                                                     record.dns1,      record.dns2,    record.masterAddress};
    const uint16_t ports[PORT_FIELD_COUNT] = {record.httpPort, record.httpsPort};
    ChangeEntry entry;
    entry.addressMode = given.addressMode;
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        entry.addressTexts[k] =
            given.addressTexts[k] ? *given.addressTexts[k] : std::string(localtext::ReadField(fields[k], 20));
    entry.typedStart = entry.addressTexts[0];
    entry.startGiven = given.addressTexts[0].has_value();
    entry.httpsEnabled = given.httpsEnabled ? *given.httpsEnabled : record.httpsEnabled != 0;
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k)
        entry.portTexts[k] = given.portTexts[k] ? *given.portTexts[k] : std::to_string(ports[k]);
    return entry;
}

// The devices by MacKey, the first heard of each, so that each plan line finds its device
// at once however large the site.
std::unordered_map<std::string, const DeviceRecord*> ByMac(const std::vector<DeviceRecord>& found)
{
    std::unordered_map<std::string, const DeviceRecord*> byMac;
    byMac.reserve(found.size());
    for (const DeviceRecord& record : found)
        byMac.try_emplace(MacKey(localtext::ReadField(record.mac, sizeof record.mac)), &record);
    return byMac;
}

// `device`'s request for a change of `devices` devices: its own record with the login and
// `given` over it, the address as its first request would carry it. The refusals met on
// the way; the request is built all the same, with the refused fields as they were.
std::vector<ChangeRefusal> Request(const DeviceRecord& device, const GivenSettings& given, std::size_t devices,
                                   const Login& login, ChangeRequest& request, uint32_t& start)
{
    request.device = device;
    request.settings = device;
    DeviceRecord& settings = request.settings;
    localtext::WriteField(settings.userId, sizeof settings.userId, login.user);
    localtext::WriteField(settings.password, sizeof settings.password, login.password);
    std::vector<ChangeRefusal> refusals = ReadChangeEntry(EntryFor(device, given), devices, settings, start);
    if (given.addressTexts[0] && !(RefusedFields(refusals) & FieldBit(ChangeField::Ip)))
        localtext::WriteField(settings.ipAddress, sizeof settings.ipAddress, RequestAddress(start, 0, false));
    return refusals;
}

// Each refusal as the command line says it: "what: why".
void Say(const std::string& what, const std::vector<ChangeRefusal>& refusals, std::vector<std::string>& out)
{
    for (const ChangeRefusal& refusal : refusals)
        out.push_back(what + ": " + utf8::FromUtf16(refusal.message));
}

// `device`'s request, one of a change of its own, into `build`: refused or not, with its
// refusals said under `mac` and the fields they refused.
void Add(ChangeBuild& build, const std::string& mac, const DeviceRecord& device, const GivenSettings& given,
         const Login& login)
{
    ChangeRequest& request = build.requests.emplace_back();
    uint32_t start = 0;
    const std::vector<ChangeRefusal> refusals = Request(device, given, 1, login, request, start);
    Say(mac, refusals, build.refusals);
    build.refusedFields.push_back(RefusedFields(refusals));
    build.keptFields.push_back(KeptFields(device, given));
}

}   // namespace

std::vector<SettingChange> ChangedSettings(const ChangeRequest& request)
{
    const DeviceRecord& a = request.device;
    const DeviceRecord& b = request.settings;
    const auto text = [](std::string_view local) {
        std::u16string out;
        localtext::FromLocal8(local, out);
        return out;
    };
    const auto mode = [&](uint8_t m) { return m == 1 ? u"static" : m == 0 ? u"dhcp" : text(std::to_string(m)); };
    const auto number = [&](unsigned n) { return text(std::to_string(n)); };
    std::vector<SettingChange> out;
    const auto add = [&](const char* name, std::u16string before, std::u16string after) {
        if (before != after)
            out.push_back({name, std::move(before), std::move(after)});
    };
    add("mode", mode(a.addressMode), mode(b.addressMode));
    const std::pair<const char*, std::pair<const char*, const char*>> fields[] = {
        {"ip", {a.ipAddress, b.ipAddress}},  {"netmask", {a.netmask, b.netmask}},
        {"gateway", {a.gateway, b.gateway}}, {"dns1", {a.dns1, b.dns1}},
        {"dns2", {a.dns2, b.dns2}},          {"master", {a.masterAddress, b.masterAddress}}};
    for (const auto& [name, pair] : fields)
        add(name, text(localtext::ReadField(pair.first, 20)), text(localtext::ReadField(pair.second, 20)));
    add("https", text(SwitchText(a.httpsEnabled != 0)), text(SwitchText(b.httpsEnabled != 0)));
    add("http_port", number(a.httpPort), number(b.httpPort));
    add("https_port", number(a.httpsPort), number(b.httpsPort));
    return out;
}

void WipeLogin(DeviceRecord& record)
{
    WipeSecret(record.userId, sizeof record.userId);
    WipeSecret(record.password, sizeof record.password);
}

void WipeLogins(ChangePlan& plan)
{
    for (ChangeRequest& request : plan) {
        WipeLogin(request.device);
        WipeLogin(request.settings);
    }
}

void WipeLogin(Login& login)
{
    WipeSecret(login.user);
    WipeSecret(login.password);
}

std::string MacOf(const DeviceRecord& record)
{
    return std::string(localtext::ReadField(record.mac, sizeof record.mac));
}

FieldSet KeptFields(const DeviceRecord& device, const GivenSettings& given)
{
    FieldSet kept = 0;
    const bool madeStatic = given.addressMode == 1 && device.addressMode != 1;
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        if (!given.addressTexts[k] && !madeStatic)
            kept |= FieldBit(static_cast<ChangeField>(k));
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k)
        if (!given.portTexts[k])
            kept |= FieldBit(static_cast<ChangeField>(ADDRESS_FIELD_COUNT + k));
    return kept;
}

CheckedChange PlanForChecked(const std::vector<const DeviceRecord*>& devices, const GivenSettings& given,
                             const std::string& typedStart, bool sequential)
{
    CheckedChange change;
    change.requests.reserve(devices.size());
    for (std::size_t k = 0; k < devices.size(); ++k) {
        ChangeRequest& request = change.requests.emplace_back();   // built in place: no copy of the login on the way
        request.device = *devices[k];
        request.settings = *devices[k];
        ChangeEntry entry = EntryFor(*devices[k], given);
        if (given.addressTexts[0])
            entry.typedStart = typedStart;
        uint32_t start = 0;
        // Every device is judged, as one with another mode may be refused what another is
        // not; what the given texts meet is said once.
        for (ChangeRefusal& refusal : ReadChangeEntry(entry, devices.size(), request.settings, start)) {
            const bool said = std::any_of(change.refusals.begin(), change.refusals.end(), [&](const ChangeRefusal& r) {
                return r.field == refusal.field && r.message == refusal.message;
            });
            if (!said)
                change.refusals.push_back(std::move(refusal));
        }
        if (given.addressTexts[0] && !(RefusedFields(change.refusals) & FieldBit(ChangeField::Ip)))
            localtext::WriteField(request.settings.ipAddress, sizeof request.settings.ipAddress,
                                  RequestAddress(start, k, sequential));
        change.keptFields.push_back(KeptFields(*devices[k], given));
    }
    return change;
}

ChangeBuild BuildChanges(const std::vector<PlanLine>& lines, const GivenSettings& common,
                         const std::optional<std::string>& sequentialStart, const std::vector<DeviceRecord>& found,
                         const Login& login)
{
    ChangeBuild build;
    const std::unordered_map<std::string, const DeviceRecord*> byMac = ByMac(found);
    std::vector<const DeviceRecord*> devices;
    devices.reserve(lines.size());
    for (const PlanLine& line : lines) {
        if (const auto device = byMac.find(MacKey(line.mac)); device != byMac.end())
            devices.push_back(device->second);
        else
            build.missing.push_back(line.mac);
    }
    if (!build.missing.empty())
        return build;

    build.requests.reserve(lines.size());
    if (sequentialStart) {
        for (const PlanLine& line : lines)
            if (AnyGiven(line.given))
                build.refusals.push_back(line.mac + ": with --sequential the plan gives MACs only");
        if (!build.refusals.empty())
            return build;
        // The start address is checked once, against the number of devices; each device
        // then takes its own address over its own settings.
        GivenSettings given = common;
        given.addressMode = 1;
        given.addressTexts[0] = *sequentialStart;
        ChangeRequest first;
        uint32_t start = 0;
        Say(*sequentialStart, Request(*devices.front(), given, devices.size(), login, first, start), build.refusals);
        WipeLogin(first.settings);
        if (!build.refusals.empty())
            return build;
        for (std::size_t k = 0; k < devices.size(); ++k) {
            given.addressTexts[0] = RequestAddress(start, k, true);
            Add(build, lines[k].mac, *devices[k], given, login);
        }
    } else {
        for (std::size_t k = 0; k < lines.size(); ++k)
            Add(build, lines[k].mac, *devices[k], Overlay(common, lines[k].given), login);
    }
    return build;
}
