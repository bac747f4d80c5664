#pragma once
// Which settings file the program reads: the first that exists of the places its
// platform names, most personal first. Choosing the file is kept apart from reading it
// (Settings.h).

#include <string>
#include <vector>

// Every file name here is UTF-8 (FilePath.h opens it).

// The places to look, in order, for a program in `programFolder`. Each
// platform has its own list; the last place is always the file beside the program.
std::vector<std::string> SettingsFileCandidates(const std::string& programFolder);

// The first candidate that is a file; the last candidate when none is.
std::string FirstExistingFile(const std::vector<std::string>& candidates);

// The settings file of a program in `programFolder`.
std::string ChooseSettingsFile(const std::string& programFolder);

// Where the window keeps what it remembers between runs for this user (the last
// interface, the window's size): the user's configuration folder, the user's AppData on
// Windows. Empty when the system names no such folder.
std::string UserStateFile();

// Where the record of every change request this user sent is kept, for the site owner:
// the XDG state folder ($XDG_STATE_HOME, else ~/.local/state) on Linux, the user's
// LocalAppData on Windows. Empty when the system names no such folder.
std::string ChangeLogFile();

// The folder an export starts in: the user's Documents (on Linux the XDG documents
// folder when it exists, else the home folder). Empty when the system names none.
std::string DocumentsFolder();
