#pragma once
// The text that the User ID and Password boxes start with. It is a setting, not part of
// the program: the entry `default_credentials` of the configuration file shipped beside
// the executable, overridden by the environment variable VANTREL_DEFAULT_CREDENTIALS.
// Neither is ever written, and the text is never logged.

#include <string>

inline constexpr char DEFAULT_CREDENTIALS_ENV[] = "VANTREL_DEFAULT_CREDENTIALS";
inline constexpr char DEFAULT_CREDENTIALS_KEY[] = "default_credentials";
inline constexpr char CONFIG_FILE_NAME[] = "vantrel.conf";

// The value of `key` in a settings file: UTF-8 lines of `key = value`; blank lines and
// lines starting with '#' are skipped; the value is the rest of the line, trimmed.
// Nothing when the file cannot be read or has no such entry.
bool ReadSetting(const std::string& configFile, const std::string& key, std::string& value);

// The environment variable if it is set (even to the empty text), else the file's entry,
// else the empty text.
std::u16string ReadDefaultCredentials(const std::string& configFile);
