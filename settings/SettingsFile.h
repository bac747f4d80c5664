#pragma once
// Which settings file the program reads: the first that exists of the places its
// platform names, most personal first. Choosing the file is kept apart from reading it
// (Settings.h).

#include <string>
#include <vector>

// Every file name here is UTF-8 (FilePath.h opens it).

// The places to look, in order, for a program in `programFolder`. Each
// platform has its own list: the user's own file first (UserSettingsFile), when the
// system names one; the last place is always the file beside the program.
std::vector<std::string> SettingsFileCandidates(const std::string& programFolder);

// The user's own settings file, which comes before every other: in the XDG configuration
// folder on Linux ($XDG_CONFIG_HOME, else ~/.config), %APPDATA%\Vantrel on Windows. Empty
// when the system names no such folder.
std::string UserSettingsFile();

// Makes sure the user's own settings file exists, so that the user can edit it: when it
// does not, it is made (with its folder) from the file the program would read instead,
// the shipped one, readable by the user alone (it may come to hold a login). A file
// already there, or anything else at its name, is left alone. False, with nothing
// written, when there is no such place or it cannot be made.
bool MakeUserSettingsFile(const std::string& userFile, const std::string& programFolder);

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
