#include "Settings.h"

#include "LocalText.h"
#include "Utf8.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    utf8::ToUtf16(text, out);
    return out;
}

// The environment's texts are the system's 8-bit ones (the ANSI code page on Windows).
std::u16string FromSystemText(std::string_view text)
{
    std::u16string out;
    localtext::FromLocal8(text, out);
    return out;
}

}  // namespace

bool ReadSetting(const std::string& configFile, const std::string& key, std::string& value)
{
    std::ifstream file(configFile);
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos || Trim(trimmed.substr(0, equals)) != key)
            continue;
        value = std::string(Trim(trimmed.substr(equals + 1)));
        return true;
    }
    return false;
}

long long ParseSettingNumber(const std::string& value, long long fallback)
{
    // Twelve digits at most keeps the sum far inside long long. A sign or an inner blank gives the
    // fallback.
    if (value.empty() || value.size() > 12)
        return fallback;
    long long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return fallback;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::u16string ReadDefaultCredentials(const std::string& configFile)
{
    if (const char* fromEnvironment = std::getenv(DEFAULT_CREDENTIALS_ENV))
        return FromSystemText(fromEnvironment);
    std::string value;
    ReadSetting(configFile, DEFAULT_CREDENTIALS_KEY, value);
    return FromUtf8(value);
}
