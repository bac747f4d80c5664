#pragma once
// The text that the User ID and Password boxes start with. It is a setting, not part of
// the program: the entry `default_credentials` of the configuration file shipped beside
// the executable, overridden by the environment variable VANTREL_DEFAULT_CREDENTIALS.
// Neither is ever written, and the text is never logged.

#include <QString>

inline constexpr char DEFAULT_CREDENTIALS_ENV[] = "VANTREL_DEFAULT_CREDENTIALS";
inline constexpr char DEFAULT_CREDENTIALS_KEY[] = "default_credentials";

// vantrel.conf in the executable's folder.
QString DefaultConfigFile();

// The environment variable if it is set (even to the empty text), else the file's entry,
// else the empty text. The file is UTF-8 lines of `key = value`; blank lines and lines
// starting with '#' are skipped; the value is the rest of the line, trimmed.
QString ReadDefaultCredentials(const QString& configFile);
