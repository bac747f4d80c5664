/*
 * Judges a change plan and returns its faults as ready sentences, sending and changing nothing.
 * CheckPlan hands each request to CheckSettings, which reports what is wrong within that one
 * device and passes on only the numbers that survived; these feed the comparisons between devices.
 * A value reported as invalid therefore causes no second finding about sharing, subnets or
 * holders. Addresses are compared as 32-bit numbers with the first octet highest.
 */
#include "PlanChecks.h"

#include "FieldText.h"
#include "DottedAddress.h"
#include "LocalText.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <map>
#include <unordered_map>

namespace {

constexpr std::size_t LINES_LISTED = 10;   // more would not fit a message box

// The fields' names, in ChangeField order from IDS_FIELD_IP_ADDRESS on.
std::u16string Label(ChangeField field)
{
    return std::u16string(LoadString(IDS_FIELD_IP_ADDRESS + static_cast<int>(field)));
}

// Record texts are in the system's 8-bit set.
std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    localtext::FromLocal8(text, out);
    return out;
}

template <std::size_t N>
std::string Field(const char (&field)[N])
{
    return std::string(localtext::ReadField(field, N));
}

int PrefixLength(uint32_t mask)
{
    int prefix = 0;
    for (; mask & 0x80000000u; mask <<= 1)
        ++prefix;
    return prefix;
}

bool Contiguous(uint32_t mask) { return (~mask & (~mask + 1)) == 0; }

// No gateway, DNS server or master: the device's tools write an empty text or 0.0.0.0.
bool NoneGiven(std::string_view text) { return text.empty() || text == "0.0.0.0"; }

// What CheckSettings found in one request. An empty number means absent, refused before,
// unreadable or reported here, and CheckPlan skips the comparisons that need it.
struct Checked {
    std::vector<PlanFinding> invalid;
    // Those that passed, for the checks between devices.
    std::optional<uint32_t> address, mask, gateway;
    bool addressKept = false;   // the device keeps its address: it holds it
    bool subnetSet = false;     // the change sets the address, the netmask or the gateway
};

PlanFinding Invalid(const std::string& mac, ChangeField field, std::u16string sentence)
{
    return {PlanFault::Invalid, mac, field, FormatString(IDS_DEVICE_SENTENCE, {Utf16(mac), sentence})};
}

// Every fault of the fields one request sets, but those of the fields in `refused`; the
// fields in `kept` are read only to compare the others with.
Checked CheckSettings(const ChangeRequest& request, FieldSet refused, FieldSet kept,
                      const std::optional<OwnAddress>& own)
{
    const DeviceRecord& s = request.settings;
    const std::string mac = MacOf(request.device);
    const auto known = [refused](ChangeField field) { return (refused & FieldBit(field)) == 0; };
    // A kept field is `known` but not `judged`: its number is read for comparison, while a text
    // that cannot be read gives no finding.
    const auto judged = [&](ChangeField field) { return known(field) && (kept & FieldBit(field)) == 0; };
    Checked out;
    if (s.addressMode == 1) {
        const std::string texts[ADDRESS_FIELD_COUNT] = {Field(s.ipAddress), Field(s.netmask), Field(s.gateway),
                                                        Field(s.dns1),      Field(s.dns2),    Field(s.masterAddress)};
        std::optional<uint32_t> numbers[ADDRESS_FIELD_COUNT];
        for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
            const auto field = static_cast<ChangeField>(k);
            const bool optional = field != ChangeField::Ip && field != ChangeField::Netmask;
            if (!known(field) || (optional && NoneGiven(texts[k])))
                continue;
            numbers[k] = DottedNumber(texts[k]);
            if (!numbers[k] && judged(field))
                out.invalid.push_back(
                    Invalid(mac, field, FormatString(IDS_NOT_DOTTED, {Label(field), Utf16(texts[k])})));
        }
        out.mask = numbers[1];
        if (out.mask && (*out.mask == 0 || !Contiguous(*out.mask))) {
            if (judged(ChangeField::Netmask))
                out.invalid.push_back(
                    Invalid(mac, ChangeField::Netmask, FormatString(IDS_NOT_NETMASK, {Utf16(texts[1])})));
            out.mask.reset();
        }
        out.address = numbers[0];
        const bool addressSet = judged(ChangeField::Ip);
        if (out.address && out.mask && (addressSet || judged(ChangeField::Netmask))) {
            const uint32_t address = *out.address, mask = *out.mask;
            // Prefixes 31 and 32 are left out because they have no host bits to spare for a
            // network and a broadcast address; under /32 the host part is 0 for every address, and
            // all would be refused.
            if (PrefixLength(mask) <= 30 && ((address & ~mask) == 0 || (address & ~mask) == ~mask)) {
                const bool network = (address & ~mask) == 0;
                out.invalid.push_back(Invalid(
                    mac, ChangeField::Ip,
                    FormatString(network ? IDS_NETWORK_ADDRESS : IDS_BROADCAST_ADDRESS,
                                 {DottedText(address), DottedText(address & mask), DecimalText(PrefixLength(mask))})));
                out.address.reset();
            }
        }
        if (out.address && addressSet && own && *out.address == own->address) {
            out.invalid.push_back(
                {PlanFault::OwnAddress, mac, ChangeField::Ip,
                 FormatString(IDS_OWN_ADDRESS, {Utf16(mac), DottedText(own->address), own->interfaceName})});
            out.address.reset();
        }
        // These flags count only while an address remains: CheckPlan stops at a request whose
        // address is empty or was reset above.
        out.addressKept = !addressSet;
        out.subnetSet = addressSet || judged(ChangeField::Netmask) || judged(ChangeField::Gateway);
        out.gateway = numbers[2];
    }

    // A port is judged where the change sets it: a device that announced port 0 for a
    // service it does not offer keeps it.
    const uint16_t ports[PORT_FIELD_COUNT] = {s.httpPort, s.httpsPort};
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k) {
        const auto field = static_cast<ChangeField>(ADDRESS_FIELD_COUNT + k);
        if (judged(field) && ports[k] == 0)
            out.invalid.push_back(Invalid(mac, field, FormatString(IDS_PORT_NOT_ZERO, {Label(field)})));
    }
    return out;
}

}   // namespace

std::optional<OwnAddress> OwnAddressOf(std::u16string_view ipText, std::u16string_view label)
{
    const std::optional<uint32_t> address = DottedNumber(utf8::FromUtf16(ipText));
    if (!address)
        return std::nullopt;
    const std::size_t end = label.rfind(u" ( ");
    const std::u16string_view name = end == std::u16string_view::npos ? label : label.substr(0, end);
    return OwnAddress{*address, std::u16string(name.empty() ? ipText : name)};
}

std::vector<PlanFinding> CheckPlan(const ChangePlan& plan, const std::vector<KeptAddress>& kept, const PlanSite& site)
{
    // Gathered by kind and joined at the end, so the order of findings does not depend on which
    // request raised them.
    std::vector<PlanFinding> invalid, shared, outside, held;
    std::map<uint32_t, std::vector<std::size_t>> byAddress;   // static addresses given, in address order
    std::vector<KeptAddress> keptInPlan;                      // static addresses the change leaves
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const Checked checked = CheckSettings(plan[k], k < site.refused.size() ? site.refused[k] : 0,
                                              k < site.kept.size() ? site.kept[k] : 0, site.own);
        invalid.insert(invalid.end(), checked.invalid.begin(), checked.invalid.end());
        if (!checked.address)
            continue;   // DHCP, or no address to compare: the device is given no address of ours
        // Each device goes into one of the two lists, so one that keeps its address is not matched
        // against itself as the holder.
        if (checked.addressKept)
            keptInPlan.push_back({*checked.address, Utf16(MacOf(plan[k].device))});
        else
            byAddress[*checked.address].push_back(k);
        if (!checked.mask || !checked.subnetSet)
            continue;
        const uint32_t mask = *checked.mask;
        if (checked.gateway && (*checked.gateway & mask) != (*checked.address & mask)) {
            const std::string mac = MacOf(plan[k].device);
            outside.push_back(
                {PlanFault::GatewayOutside, mac, ChangeField::Gateway,
                 FormatString(IDS_GATEWAY_OUTSIDE,
                              {Utf16(mac), DottedText(*checked.gateway), DottedText(*checked.address & mask),
                               DecimalText(PrefixLength(mask)), DottedText(*checked.address)})});
        }
    }

    for (const auto& [address, devices] : byAddress) {
        if (devices.size() < 2)
            continue;
        PlanFinding finding{PlanFault::SameAddress,
                            MacOf(plan[devices.front()].device),
                            ChangeField::Ip,
                            FormatString(IDS_SAME_NEW_ADDRESS,
                                         {DecimalText(static_cast<int64_t>(devices.size())), DottedText(address)}),
                            address,
                            devices.size(),
                            {}};
        shared.push_back(finding);
    }

    if (!byAddress.empty()) {
        // Holds pointers into `kept` and `keptInPlan`, so neither may change while the map is in
        // use. try_emplace keeps the first holder of an address, so an entry of `kept` goes before
        // a device of the plan.
        std::unordered_map<uint32_t, const KeptAddress*> holders;
        for (const std::vector<KeptAddress>* list : {&kept, static_cast<const std::vector<KeptAddress>*>(&keptInPlan)})
            for (const KeptAddress& k : *list)
                holders.try_emplace(k.address, &k);
        for (const auto& [address, devices] : byAddress) {
            const auto found = holders.find(address);
            if (found == holders.end())
                continue;
            // Unlike a shared address, this is reported per device: two devices given one held
            // address yield one SameAddress and two AddressHeld findings.
            for (std::size_t k : devices) {
                const std::string mac = MacOf(plan[k].device);
                held.push_back({PlanFault::AddressHeld, mac, ChangeField::Ip,
                                FormatString(IDS_ADDRESS_HELD, {Utf16(mac), DottedText(address), found->second->mac}),
                                address, 0, found->second->mac});
            }
        }
    }

    std::vector<PlanFinding> all = std::move(invalid);
    for (auto* group : {&shared, &outside, &held})
        all.insert(all.end(), group->begin(), group->end());
    return all;
}

std::u16string ListedLines(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (std::size_t i = 0; i < lines.size() && i < LINES_LISTED; ++i)
        text += (i == 0 ? u"" : u"\n") + lines[i];
    // With 12 lines the first ten are listed and the number passed on is 2.
    if (lines.size() > LINES_LISTED)
        text += FormatString(IDS_LINES_MORE, {DecimalText(static_cast<int64_t>(lines.size() - LINES_LISTED))});
    return text;
}
