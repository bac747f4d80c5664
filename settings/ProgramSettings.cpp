#include "ProgramSettings.h"

#include "LanguageChoice.h"

ProgramSettings ReadProgramSettings(const std::string& configFile)
{
    ProgramSettings settings;
    std::string text;
    if (!ReadSettingsText(configFile, text))
        return settings;
    const auto number = [&](const NumberSetting& setting) {
        std::string value, note;
        if (!FindSetting(text, setting.key, value))
            return setting.fallback;
        const long long read = SettingNumber(value, setting, note);
        if (!note.empty())
            settings.notes.push_back(note);
        return read;
    };
    settings.replyTimeout = std::chrono::seconds(number(REPLY_TIMEOUT_SETTING));
    settings.maxDevices = static_cast<std::size_t>(number(MAX_DEVICES_SETTING));
    // The language is chosen at start-up, before the settings are read; only its note here.
    std::string value, note;
    if (FindSetting(text, LANGUAGE_KEY, value))
        LanguageSetting(value, note);
    if (!note.empty())
        settings.notes.push_back(note);
    return settings;
}

std::string JoinedNotes(const std::vector<std::string>& notes)
{
    std::string line;
    for (const std::string& note : notes)
        line += (line.empty() ? "" : "; ") + note;
    return line;
}
