#pragma once
// A test's own configuration and state folders, for the program it runs: the user's and
// the system's settings files of this machine are not read, nor anything remembered.

#include "Environment.h"

#include <filesystem>
#include <string>

class PrivateHomes {
public:
    explicit PrivateHomes(const std::filesystem::path& base)
    {
        const auto at = [&](const char* name) { return (base / name).string(); };
        env_.Set("XDG_CONFIG_HOME", at("config"));
        env_.Set("XDG_CONFIG_DIRS", at("xdg"));
        env_.Set("XDG_STATE_HOME", at("state"));
        env_.Set("HOME", at("home"));
        env_.Set("APPDATA", at("appdata"));
        env_.Set("LOCALAPPDATA", at("localappdata"));
        env_.Set("VANTREL_DEFAULT_CREDENTIALS", std::nullopt);
    }

private:
    ScopedEnvironment env_;
};
