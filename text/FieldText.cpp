#include "FieldText.h"

#include "LocalText.h"

namespace {
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}   // namespace

std::u16string_view LeadingUnits(std::u16string_view text, std::size_t units)
{
    if (text.size() <= units)
        return text;
    if (units > 0 && IsHighSurrogate(text[units - 1]) && IsLowSurrogate(text[units]))
        --units;
    return text.substr(0, units);
}

std::string LeadingUnits8(std::u16string_view text, std::size_t units)
{
    return localtext::ToLocal8(LeadingUnits(text, units));
}

std::u16string FieldText(const char* field, std::size_t width)
{
    std::u16string text;
    localtext::FromLocal8(localtext::ReadField(field, width), text);
    return text;
}

std::u16string DecimalText(int64_t value)
{
    std::u16string text;
    for (char c : std::to_string(value))
        text.push_back(static_cast<char16_t>(c));
    return text;
}
