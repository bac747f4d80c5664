#pragma once
// Which language the window speaks: the user's UI language, Korean where it is Korean or
// unknown and English otherwise; the `language` setting of vantrel.conf overrides it, and
// the --language option overrides both. Chosen once, before any window exists.

#include "Language.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr char LANGUAGE_KEY[] = "language";

enum class LanguagePick {
    Auto,   // the system's
    Korean,
    English,
};

// "auto", "ko" or "en" (any case); nothing for any other text.
std::optional<LanguagePick> ParseLanguagePick(std::string_view text);

// The setting's value; Auto for a missing one, and Auto with a note for an unknown one.
LanguagePick LanguageSetting(const std::string& value, std::string& note);
LanguagePick ReadLanguageSetting(const std::string& configFile, std::string& note);

// A locale name such as "ko_KR.UTF-8", "en_GB" or "C": Korean for a "ko" language;
// nothing for the empty text (not set).
std::optional<Language> LanguageOfLocale(std::string_view locale);

// The POSIX way: the first non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES
// and LANG; `lookup` gives a variable's value, or nullptr when it is not set. Korean
// when none is set.
Language LanguageFromEnvironment(const char* (*lookup)(const char* name));

// The user's UI language as this system tells it (settings/SystemLanguage*.cpp).
Language SystemLanguage();

// The option first, then the setting, then the system's.
Language ChooseLanguage(LanguagePick option, LanguagePick setting, Language system);

// What the window starts in: the option, else the `language` entry of the settings file,
// else the system's. `note` says what was wrong with the entry (the status line shows it).
Language StartUpLanguage(LanguagePick option, const std::string& settingsFile, std::string& note);
