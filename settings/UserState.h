#pragma once
// What the main window remembers between runs, per user: the interface last chosen and
// the window's size. Kept in a small file of `key = value` lines like the settings.

#include <string>
#include <string_view>

struct UserState {
    std::string interfaceName;      // the adapter's system name (8-bit)
    std::string interfaceAddress;   // its dotted address
    int windowWidth = 0;            // pixels; 0 when not known
    int windowHeight = 0;
    bool operator==(const UserState&) const = default;
};

// Nothing known when the file is missing or unreadable; read as the settings are (a small
// regular file only). A size outside 1 to 100000 is not known either.
UserState ReadUserState(const std::string& file);

// Writes the whole file anew (its folder made if need be) with WriteFileSafely, so that a
// crash never leaves half a file and no link planted beside it is written through. False
// when it cannot be written, or a text would not stay on its line.
bool WriteUserState(const std::string& file, const UserState& state);

// The file's text read, and made.
UserState ParseUserState(std::string_view text);
bool UserStateText(const UserState& state, std::string& text);
