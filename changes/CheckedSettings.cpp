#include "CheckedSettings.h"

#include "ApplyChecks.h"
#include "FieldText.h"
#include "LocalText.h"

#include <algorithm>

namespace {

template <typename T>
void AddDistinct(std::vector<T>& values, T value)
{
    if (std::find(values.begin(), values.end(), value) == values.end())
        values.push_back(std::move(value));
}

std::u16string_view Trimmed(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}   // namespace

CheckedSettings SettingsOf(const std::vector<const DeviceRecord*>& devices)
{
    CheckedSettings out;
    for (const DeviceRecord* d : devices) {
        AddDistinct(out.modes, d->addressMode);
        const std::u16string texts[BOX_FIELD_COUNT] = {
            FieldText(d->ipAddress), FieldText(d->netmask),       FieldText(d->gateway),    FieldText(d->dns1),
            FieldText(d->dns2),      FieldText(d->masterAddress), DecimalText(d->httpPort), DecimalText(d->httpsPort)};
        for (std::size_t k = 0; k < BOX_FIELD_COUNT; ++k)
            AddDistinct(out.texts[k], texts[k]);
        ++(d->httpsEnabled != 0 ? out.httpsOn : out.httpsOff);
    }
    return out;
}

std::u16string ShownText(const CheckedSettings& settings, ChangeField field)
{
    const std::vector<std::u16string>& values = settings.texts[static_cast<std::size_t>(field)];
    return values.size() == 1 ? values.front() : std::u16string();
}

std::optional<uint8_t> ShownMode(const CheckedSettings& settings)
{
    return settings.modes.size() == 1 ? std::optional<uint8_t>(settings.modes.front()) : std::nullopt;
}

std::optional<bool> ShownHttps(const CheckedSettings& settings)
{
    if (settings.httpsOn > 0 && settings.httpsOff > 0)
        return std::nullopt;
    return settings.httpsOn > 0;
}

DialogGiven GivenByDialog(const CheckedSettings& shown, const DialogItems& items)
{
    DialogGiven out;
    GivenSettings& given = out.given;
    if (items.mode && items.mode != ShownMode(shown))
        given.addressMode = items.mode;
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
        const auto field = static_cast<ChangeField>(k);
        const bool start = field == ChangeField::Ip && items.sequential;
        if (start || items.texts[k] != ShownText(shown, field))
            given.addressTexts[k] = LeadingUnits8(items.texts[k], ADDRESS_TEXT_BYTES);
    }
    if (given.addressTexts[0])
        out.typedStart = localtext::ToLocal8(items.texts[0]);
    if (items.https && items.https != ShownHttps(shown))
        given.httpsEnabled = items.https;
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k) {
        const auto field = static_cast<ChangeField>(ADDRESS_FIELD_COUNT + k);
        const std::u16string& text = items.texts[ADDRESS_FIELD_COUNT + k];
        if (Trimmed(text) != ShownText(shown, field))
            given.portTexts[k] = localtext::ToLocal8(Trimmed(text));
    }
    return out;
}
