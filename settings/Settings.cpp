#include "Settings.h"

#include "FilePath.h"
#include "LocalText.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <cstdlib>
#include <filesystem>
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

}   // namespace

bool ReadSettingsText(const std::string& configFile, std::string& text)
{
    // Only a plain file of sensible size: a pipe put there would block start-up, and a
    // device such as /dev/zero would never end.
    const std::filesystem::path path = PathFromUtf8(configFile);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)
        || std::filesystem::file_size(path, error) > MAX_SETTINGS_BYTES || error)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(MAX_SETTINGS_BYTES + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.gcount() > static_cast<std::streamsize>(MAX_SETTINGS_BYTES)) {
        text.clear();
        return false;   // grew past the limit while being read
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}

bool FindSetting(std::string_view text, std::string_view key, std::string& value)
{
    // A file saved by an editor that marks its text as UTF-8 starts with the mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool found = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view trimmed = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos || Trim(trimmed.substr(0, equals)) != key)
            continue;
        // Read on: a line added at the end of a copy of the shipped file, which already
        // holds every entry, is the one the user means.
        value = std::string(Trim(trimmed.substr(equals + 1)));
        found = true;
    }
    return found;
}

bool ReadSetting(const std::string& configFile, const std::string& key, std::string& value)
{
    std::string text;
    return ReadSettingsText(configFile, text) && FindSetting(text, key, value);
}

long long ParseSettingNumber(const std::string& value, long long fallback)
{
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

long long SettingNumber(const std::string& value, const NumberSetting& setting, std::string& note)
{
    // Never more digits than a long long holds, whatever the range.
    const long long number = ParseSettingNumber(value, -1);
    if (number >= setting.least && number <= setting.most)
        return number;
    const auto text = [](const std::string& plain) { return FromUtf8(plain); };
    note = utf8::FromUtf16(FormatString(IDS_NOTE_NUMBER_SETTING,
                                        {text(setting.key), text(std::to_string(setting.least)),
                                         text(std::to_string(setting.most)), text(std::to_string(setting.fallback))}));
    return setting.fallback;
}

long long ReadNumberSetting(const std::string& configFile, const NumberSetting& setting, std::string& note)
{
    std::string value;
    if (!ReadSetting(configFile, setting.key, value))
        return setting.fallback;
    return SettingNumber(value, setting, note);
}

std::u16string ReadDefaultCredentials(const std::string& configFile)
{
    if (const char* fromEnvironment = std::getenv(DEFAULT_CREDENTIALS_ENV))
        return FromSystemText(fromEnvironment);
    std::string value;
    ReadSetting(configFile, DEFAULT_CREDENTIALS_KEY, value);
    return FromUtf8(value);
}
