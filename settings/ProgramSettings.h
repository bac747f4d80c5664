#pragma once
// The settings both front ends run with, read from one settings file in one place: each
// number within the range the table of Settings.h gives it, and the notes for every entry
// that was not (the window shows them in its status line, vantrel-cli on stderr).

#include "Settings.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct ProgramSettings {
    std::chrono::seconds replyTimeout{REPLY_TIMEOUT_SETTING.fallback};                 // "No reply" after this
    std::size_t maxDevices = static_cast<std::size_t>(MAX_DEVICES_SETTING.fallback);   // new MACs past it left out
    std::vector<std::string> notes;   // UTF-8, one for each entry out of its range
};

// From `configFile` (ChooseSettingsFile); the defaults without a note when it cannot be read.
ProgramSettings ReadProgramSettings(const std::string& configFile);

// Notes as one line, "; " between them.
std::string JoinedNotes(const std::vector<std::string>& notes);
