/*
 * Tells settings that were given from those left out, and lays one set over another field by
 * field; an empty std::optional is the mark of "not given". ParseSwitchText returns such an
 * optional too, empty for a word it does not know.
 */
#include "GivenSettings.h"

#include <algorithm>

namespace {

template <typename T>
void OverlayOne(std::optional<T>& onto, const std::optional<T>& from)
{
    if (from)
        onto = from;
}

// `word` must be in lower case already, since only `text` is folded: "ON" matches "on", but
// nothing matches a `word` of "On".
bool SameWord(std::string_view text, std::string_view word)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return text.size() == word.size()
        && std::equal(text.begin(), text.end(), word.begin(), [&](char a, char b) { return lower(a) == b; });
}

}   // namespace

bool AnyGiven(const GivenSettings& given)
{
    if (given.addressMode || given.httpsEnabled)
        return true;
    // An empty string still counts as given: the optional is asked, not its text.
    for (const auto& text : given.addressTexts)
        if (text)
            return true;
    for (const auto& text : given.portTexts)
        if (text)
            return true;
    return false;
}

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

std::optional<bool> ParseSwitchText(std::string_view text)
{
    for (std::string_view on : {"on", "true", "1"})
        if (SameWord(text, on))
            return true;
    for (std::string_view off : {"off", "false", "0"})
        if (SameWord(text, off))
            return false;
    return std::nullopt;
}
