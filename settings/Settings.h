#pragma once
// The program's settings: a vantrel.conf (SettingsFile.h tells which one), read at
// start-up and never written. Among them the text that the User ID and Password boxes
// start with, which is a setting, not part of the program: the entry
// `default_credentials`, overridden by the environment variable
// VANTREL_DEFAULT_CREDENTIALS, and never logged.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char DEFAULT_CREDENTIALS_ENV[] = "VANTREL_DEFAULT_CREDENTIALS";
inline constexpr char DEFAULT_CREDENTIALS_KEY[] = "default_credentials";
inline constexpr char CONFIG_FILE_NAME[] = "vantrel.conf";
inline constexpr char USER_STATE_FILE_NAME[] = "window.conf";   // what the window remembers
inline constexpr char CHANGE_LOG_FILE_NAME[] = "changes.csv";   // every change request sent
inline constexpr char REPLY_TIMEOUT_KEY[] = "reply_timeout_seconds";
inline constexpr char MAX_DEVICES_KEY[] = "max_devices";
inline constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// The whole of a settings file; false when it cannot be read, is not a regular file (a
// pipe, a device) or is larger than MAX_SETTINGS_BYTES.
bool ReadSettingsText(const std::string& configFile, std::string& text);

// The value of `key` in a settings file's text: UTF-8 lines of `key = value`; blank lines
// and lines starting with '#' are skipped; the value is the rest of the line, trimmed. The
// last entry counts, and a UTF-8 mark at the start of the text is skipped.
bool FindSetting(std::string_view text, std::string_view key, std::string& value);

// Both: nothing when the file cannot be read or has no such entry.
bool ReadSetting(const std::string& configFile, const std::string& key, std::string& value);

// A setting's whole number, from 0 up; `fallback` for any other text.
long long ParseSettingNumber(const std::string& value, long long fallback);

// A number setting and its range: every number a settings file holds has one, so that no
// text of a file can make a time or a count overflow.
struct NumberSetting {
    const char* key;
    long long least;
    long long most;
    long long fallback;   // when missing, or not a whole number in the range
};
inline constexpr NumberSetting REPLY_TIMEOUT_SETTING{REPLY_TIMEOUT_KEY, 1, 3600, 10};
inline constexpr NumberSetting MAX_DEVICES_SETTING{MAX_DEVICES_KEY, 1, 100000, 20000};

// The setting's number from an entry's value. Outside the range, or not a whole number:
// the fallback, and `note` says so (the value itself is not repeated: it is outside text).
long long SettingNumber(const std::string& value, const NumberSetting& setting, std::string& note);

// The same from a settings file; the fallback without a note when the entry is missing.
long long ReadNumberSetting(const std::string& configFile, const NumberSetting& setting, std::string& note);

// The environment variable if it is set (even to the empty text), else the file's entry,
// else the empty text.
std::u16string ReadDefaultCredentials(const std::string& configFile);
