#include "ChangeSummary.h"

#include "ChangeEntry.h"
#include "FieldText.h"
#include "LocalText.h"
#include "NeutralText.h"
#include "StringIds.h"
#include "Strings.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using ValueOf = std::function<std::u16string(const DeviceRecord&)>;

std::u16string Count(std::size_t n) { return DecimalText(static_cast<int64_t>(n)); }

template <std::size_t N>
ValueOf TextOf(char (DeviceRecord::*field)[N])
{
    return [field](const DeviceRecord& record) { return ValueName(FieldText(record.*field)); };
}

ValueOf NumberOf(uint16_t DeviceRecord::*field)
{
    return [field](const DeviceRecord& record) { return DecimalText(record.*field); };
}

std::u16string ModeText(const DeviceRecord& record) { return ModeName(record.addressMode); }

std::u16string HttpsText(const DeviceRecord& record)
{
    return std::u16string(LoadString(record.httpsEnabled != 0 ? IDS_VALUE_ON : IDS_VALUE_OFF));
}

// The distinct texts of `values`, in the order first met.
std::vector<std::u16string> Distinct(const std::vector<std::u16string>& values)
{
    std::vector<std::u16string> out;
    for (const std::u16string& v : values)
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
    return out;
}

// The sentence of one setting, or nothing when no device's changes.
std::optional<std::u16string> Sentence(std::u16string_view label, const ChangePlan& plan, const ValueOf& valueOf)
{
    std::vector<std::u16string> now, next;   // of the devices whose value changes
    std::vector<std::u16string> carried;     // what every request carries
    for (const ChangeRequest& request : plan) {
        std::u16string before = valueOf(request.device), after = valueOf(request.settings);
        carried.push_back(after);
        if (before != after) {
            now.push_back(std::move(before));
            next.push_back(std::move(after));
        }
    }
    if (next.empty())
        return std::nullopt;
    const std::vector<std::u16string> nowValues = Distinct(now), nextValues = Distinct(next);
    if (plan.size() == 1)
        return FormatString(IDS_SUMMARY_SINGLE, {label, next.front(), now.front()});

    const std::u16string changing = nowValues.size() == 1
                                      ? FormatString(IDS_SUMMARY_NOW_ONE, {Count(now.size()), nowValues.front()})
                                      : FormatString(IDS_SUMMARY_NOW_MANY, {Count(now.size())});
    const bool allCarryOne = Distinct(carried).size() == 1;
    const std::u16string whom = allCarryOne || next.size() == plan.size()
                                  ? FormatString(IDS_SUMMARY_ALL, {Count(plan.size())})
                                  : FormatString(IDS_SUMMARY_SOME, {Count(next.size()), Count(plan.size())});
    if (nextValues.size() == 1)
        return FormatString(IDS_SUMMARY_ONE, {label, nextValues.front(), whom, changing});
    return FormatString(IDS_SUMMARY_VALUES,
                        {label, Count(nextValues.size()), next.front(), next.back(), whom, changing});
}

}   // namespace

std::u16string ModeName(uint8_t mode)
{
    switch (mode) {
    case 1: return std::u16string(LoadString(IDS_VALUE_STATIC));
    case 0: return std::u16string(LoadString(IDS_VALUE_DHCP));
    default: return DecimalText(mode);   // one the device reported that the settings do not offer
    }
}

std::u16string ValueName(std::u16string_view text)
{
    return text.empty() ? std::u16string(LoadString(IDS_VALUE_NONE)) : WindowText(text);
}

std::vector<std::u16string> ChangeSummary(const ChangePlan& plan)
{
    const auto field = [](ChangeField f) { return LoadString(IDS_FIELD_IP_ADDRESS + static_cast<int>(f)); };
    const std::pair<std::u16string_view, ValueOf> settings[] = {
        {LoadString(IDS_FIELD_MODE), ModeText},
        {field(ChangeField::Ip), TextOf(&DeviceRecord::ipAddress)},
        {field(ChangeField::Netmask), TextOf(&DeviceRecord::netmask)},
        {field(ChangeField::Gateway), TextOf(&DeviceRecord::gateway)},
        {field(ChangeField::Dns1), TextOf(&DeviceRecord::dns1)},
        {field(ChangeField::Dns2), TextOf(&DeviceRecord::dns2)},
        {field(ChangeField::Master), TextOf(&DeviceRecord::masterAddress)},
        {LoadString(IDS_FIELD_HTTPS), HttpsText},
        {field(ChangeField::HttpPort), NumberOf(&DeviceRecord::httpPort)},
        {field(ChangeField::HttpsPort), NumberOf(&DeviceRecord::httpsPort)},
    };
    std::vector<std::u16string> sentences;
    for (const auto& [label, valueOf] : settings)
        if (std::optional<std::u16string> sentence = Sentence(label, plan, valueOf))
            sentences.push_back(std::move(*sentence));
    return sentences;
}
