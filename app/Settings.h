#pragma once
// The program's settings: a vantrel.conf (SettingsFile.h tells which one), read at
// start-up and never written. Among them the text that the User ID and Password boxes
// start with, which is a setting, not part of the program: the entry
// `default_credentials`, overridden by the environment variable
// VANTREL_DEFAULT_CREDENTIALS, and never logged.

#include <cstddef>
#include <string>

inline constexpr char DEFAULT_CREDENTIALS_ENV[] = "VANTREL_DEFAULT_CREDENTIALS";
inline constexpr char DEFAULT_CREDENTIALS_KEY[] = "default_credentials";
inline constexpr char CONFIG_FILE_NAME[] = "vantrel.conf";
inline constexpr char USER_STATE_FILE_NAME[] = "window.conf";   // what the window remembers
inline constexpr char REPLY_TIMEOUT_KEY[] = "reply_timeout_seconds";
inline constexpr char MAX_DEVICES_KEY[] = "max_devices";
inline constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// The value of `key` in a settings file: UTF-8 lines of `key = value`; blank lines and
// lines starting with '#' are skipped; the value is the rest of the line, trimmed.
// Nothing when the file cannot be read, is not a regular file (a pipe, a device) or is
// larger than MAX_SETTINGS_BYTES, or has no such entry.
bool ReadSetting(const std::string& configFile, const std::string& key, std::string& value);

// A setting's whole number, from 0 up; `fallback` for any other text.
long long ParseSettingNumber(const std::string& value, long long fallback);

// The environment variable if it is set (even to the empty text), else the file's entry,
// else the empty text.
std::u16string ReadDefaultCredentials(const std::string& configFile);
