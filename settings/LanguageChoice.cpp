#include "LanguageChoice.h"

#include "Settings.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lower[i])
            return false;
    return true;
}

}   // namespace

std::optional<LanguagePick> ParseLanguagePick(std::string_view text)
{
    if (SameLetters(text, "auto"))
        return LanguagePick::Auto;
    if (SameLetters(text, "ko"))
        return LanguagePick::Korean;
    if (SameLetters(text, "en"))
        return LanguagePick::English;
    return std::nullopt;
}

LanguagePick LanguageSetting(const std::string& value, std::string& note)
{
    if (const auto pick = ParseLanguagePick(value))
        return *pick;
    // The value itself is not repeated: it is outside text.
    const std::string_view key = LANGUAGE_KEY;
    note = utf8::FromUtf16(FormatString(IDS_NOTE_LANGUAGE_SETTING, {std::u16string(key.begin(), key.end())}));
    return LanguagePick::Auto;
}

LanguagePick ReadLanguageSetting(const std::string& configFile, std::string& note)
{
    std::string value;
    if (!ReadSetting(configFile, LANGUAGE_KEY, value))
        return LanguagePick::Auto;
    return LanguageSetting(value, note);
}

std::optional<Language> LanguageOfLocale(std::string_view locale)
{
    if (locale.empty())
        return std::nullopt;
    // The language is what comes before the territory, code set and modifier.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    return SameLetters(language, "ko") ? Language::Korean : Language::English;
}

Language LanguageFromEnvironment(const char* (*lookup)(const char* name))
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value)
            continue;
        std::string_view text = value;
        if (std::string_view(name) == "LANGUAGE")   // a list, the first choice first
            text = text.substr(0, text.find(':'));
        if (const auto language = LanguageOfLocale(text))
            return *language;
    }
    return Language::Korean;
}

Language ChooseLanguage(LanguagePick option, LanguagePick setting, Language system)
{
    for (const LanguagePick pick : {option, setting}) {
        if (pick == LanguagePick::Korean)
            return Language::Korean;
        if (pick == LanguagePick::English)
            return Language::English;
    }
    return system;
}

Language StartUpLanguage(LanguagePick option, const std::string& settingsFile, std::string& note)
{
    return ChooseLanguage(option, ReadLanguageSetting(settingsFile, note), SystemLanguage());
}
