#include "PlanChecks.h"

#include "FieldText.h"
#include "Ipv4Text.h"
#include "LocalText.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::size_t HOLDERS_NAMED = 10;   // more would not fit a message box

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

struct Checked {
    std::optional<PlanFinding> invalid;
    std::optional<uint32_t> address, mask, gateway;
};

PlanFinding Invalid(const std::string& mac, ChangeField field, std::u16string sentence)
{
    return {PlanFault::Invalid, mac, field, FormatString(IDS_DEVICE_SENTENCE, {Utf16(mac), sentence})};
}

Checked CheckSettings(const ChangeRequest& request)
{
    const DeviceRecord& s = request.settings;
    const std::string mac = MacOf(request.device);
    Checked out;
    const uint16_t ports[PORT_FIELD_COUNT] = {s.httpPort, s.httpsPort};
    const auto portFault = [&]() -> std::optional<PlanFinding> {
        for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k) {
            const auto field = static_cast<ChangeField>(ADDRESS_FIELD_COUNT + k);
            if (ports[k] == 0)
                return Invalid(mac, field, FormatString(IDS_PORT_NOT_ZERO, {Label(field)}));
        }
        return std::nullopt;
    };
    if (s.addressMode != 1) {
        out.invalid = portFault();
        return out;
    }

    const std::string texts[ADDRESS_FIELD_COUNT] = {Field(s.ipAddress), Field(s.netmask), Field(s.gateway),
                                                    Field(s.dns1),      Field(s.dns2),    Field(s.masterAddress)};
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT && !out.invalid; ++k) {
        const auto field = static_cast<ChangeField>(k);
        const bool optional = field != ChangeField::Ip && field != ChangeField::Netmask;
        if (optional && NoneGiven(texts[k]))
            continue;
        if (!DottedNumber(texts[k]))
            out.invalid = Invalid(mac, field, FormatString(IDS_NOT_DOTTED, {Label(field), Utf16(texts[k])}));
    }
    if (out.invalid)
        return out;

    out.address = DottedNumber(texts[0]);
    out.mask = DottedNumber(texts[1]);
    if (!NoneGiven(texts[2]))
        out.gateway = DottedNumber(texts[2]);
    const uint32_t mask = *out.mask;
    const uint32_t address = *out.address;
    if (mask == 0 || !Contiguous(mask)) {
        out.invalid = Invalid(mac, ChangeField::Netmask, FormatString(IDS_NOT_NETMASK, {Utf16(texts[1])}));
    } else if (PrefixLength(mask) <= 30 && ((address & ~mask) == 0 || (address & ~mask) == ~mask)) {
        const bool network = (address & ~mask) == 0;
        out.invalid =
            Invalid(mac, ChangeField::Ip,
                    FormatString(network ? IDS_NETWORK_ADDRESS : IDS_BROADCAST_ADDRESS,
                                 {DottedText(address), DottedText(address & mask), DecimalText(PrefixLength(mask))}));
    } else {
        out.invalid = portFault();
    }
    return out;
}

}   // namespace

std::optional<uint32_t> DottedNumber(std::string_view text)
{
    uint32_t address = 0;   // network byte order
    if (!ParseDottedDecimal(text, address))
        return std::nullopt;
    return (uint32_t{AddressOctet(address, 0)} << 24) | (uint32_t{AddressOctet(address, 1)} << 16)
         | (uint32_t{AddressOctet(address, 2)} << 8) | AddressOctet(address, 3);
}

std::u16string DottedText(uint32_t address)
{
    return DecimalText(address >> 24) + u"." + DecimalText((address >> 16) & 0xFF) + u"."
         + DecimalText((address >> 8) & 0xFF) + u"." + DecimalText(address & 0xFF);
}

std::vector<PlanFinding> CheckPlan(const ChangePlan& plan, const std::vector<KeptAddress>& kept)
{
    std::vector<PlanFinding> invalid, shared, outside, held;
    std::map<uint32_t, std::vector<std::size_t>> byAddress;   // static addresses, in address order
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const Checked checked = CheckSettings(plan[k]);
        if (checked.invalid) {
            invalid.push_back(*checked.invalid);
            continue;
        }
        if (!checked.address)
            continue;   // DHCP: the device is given no address of ours
        byAddress[*checked.address].push_back(k);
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
        std::unordered_map<uint32_t, const KeptAddress*> holders;
        for (const KeptAddress& k : kept)
            holders.try_emplace(k.address, &k);
        for (const auto& [address, devices] : byAddress) {
            const auto found = holders.find(address);
            if (found == holders.end())
                continue;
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

std::vector<PlanFinding> FindingsOf(const std::vector<PlanFinding>& findings, PlanFault fault)
{
    std::vector<PlanFinding> out;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(out),
                 [fault](const PlanFinding& f) { return f.fault == fault; });
    return out;
}

std::u16string HeldAddressQuestion(const std::vector<PlanFinding>& held, uint32_t first, uint32_t last)
{
    if (held.empty())
        return {};
    std::vector<const PlanFinding*> named;   // the first finding of each address
    std::unordered_set<uint32_t> seen;
    for (const PlanFinding& f : held)
        if (seen.insert(f.address).second)
            named.push_back(&f);
    std::u16string text = first == last ? FormatString(IDS_HELD_ONE, {DottedText(first)})
                                        : FormatString(IDS_HELD_RANGE, {DottedText(first), DottedText(last)});
    text += LoadString(IDS_HELD_COLLIDE);
    for (std::size_t i = 0; i < named.size() && i < HOLDERS_NAMED; ++i)
        text += u"\n" + DottedText(named[i]->address) + u"  (" + named[i]->holder + u")";
    if (named.size() > HOLDERS_NAMED)
        text += FormatString(IDS_HELD_MORE, {DecimalText(static_cast<int64_t>(named.size() - HOLDERS_NAMED))});
    text += LoadString(IDS_HELD_SEND_ANYWAY);
    return text;
}
