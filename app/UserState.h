#pragma once
// What the main window remembers between runs, per user: the interface last chosen and
// the window's size. Kept in a small file of `key = value` lines like the settings.

#include <string>

struct UserState {
    std::string interfaceName;      // the adapter's system name (8-bit)
    std::string interfaceAddress;   // its dotted address
    int windowWidth = 0;            // pixels; 0 when not known
    int windowHeight = 0;
};

// Nothing known when the file is missing or unreadable.
UserState ReadUserState(const std::string& file);

// Writes the whole file anew (its folder made if need be), through a temporary file that
// replaces it, so that a crash never leaves half a file. False when it cannot be written.
bool WriteUserState(const std::string& file, const UserState& state);
