// The places of the XDG base directories: the user's own file, then the system's, then
// the one an installation under another prefix keeps in its etc/, then the file beside
// the program, which is what a build tree has.

#include "Settings.h"
#include "SettingsFile.h"

#include "FilePath.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr char kSubPath[] = "/vantrel/";

// The XDG rules take only absolute folders; relative ones are ignored.
bool Usable(std::string_view folder) { return !folder.empty() && folder.front() == '/'; }

// An unset variable and an empty one both come out as the empty text; a null pointer must not
// reach std::string.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string InFolder(std::string_view folder) { return std::string(folder) + kSubPath + CONFIG_FILE_NAME; }

// The user's configuration folder, or empty.
std::string ConfigHome()
{
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    const std::string home = Environment("HOME");
    if (Usable(configHome))
        return configHome;
    return Usable(home) ? home + "/.config" : std::string();
}

}   // namespace

std::string UserStateFile()
{
    const std::string folder = ConfigHome();
    // An empty folder stays empty: appending to it would name /vantrel/window.conf at the root of
    // the file system.
    return folder.empty() ? folder : folder + kSubPath + USER_STATE_FILE_NAME;
}

std::string ChangeLogFile()
{
    const std::string stateHome = Environment("XDG_STATE_HOME");
    const std::string home = Environment("HOME");
    const std::string folder = Usable(stateHome) ? stateHome : Usable(home) ? home + "/.local/state" : std::string();
    return folder.empty() ? folder : folder + kSubPath + CHANGE_LOG_FILE_NAME;
}

std::string DocumentsFolder()
{
    const std::string home = Environment("HOME");
    // user-dirs.dirs, as xdg-user-dirs writes it: XDG_DOCUMENTS_DIR="$HOME/Documents".
    std::string documents;
    // The lines of user-dirs.dirs have the `key = value` shape, so the settings reader serves; it
    // leaves the quotes on the value.
    if (const std::string configHome = ConfigHome();
        !configHome.empty() && ReadSetting(configHome + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR", documents)) {
        // The size test keeps a lone quote from counting as both ends, which would make size() - 2
        // wrap round.
        if (documents.size() >= 2 && documents.front() == '"' && documents.back() == '"')
            documents = documents.substr(1, documents.size() - 2);
        // Only a whole $HOME is replaced, so $HOMEWORK stays as it is and fails the test for an
        // absolute folder. With HOME=/home/u, "$HOME/Documents" keeps "/Documents" from position 5
        // and becomes /home/u/Documents.
        if (documents.starts_with("$HOME") && (documents.size() == 5 || documents[5] == '/'))
            documents = Usable(home) ? home + documents.substr(5) : std::string();
        std::error_code error;
        if (Usable(documents) && std::filesystem::is_directory(PathFromUtf8(documents), error))
            return documents;
    }
    return Usable(home) ? home : std::string();
}

std::string UserSettingsFile()
{
    const std::string configHome = ConfigHome();
    return configHome.empty() ? configHome : InFolder(configHome);
}

// The order is the precedence, since FirstExistingFile takes the first match.
std::vector<std::string> SettingsFileCandidates(const std::string& programFolder)
{
    std::vector<std::string> places;

    if (std::string user = UserSettingsFile(); !user.empty())
        places.push_back(std::move(user));

    std::string configDirs = Environment("XDG_CONFIG_DIRS");
    if (configDirs.empty())
        configDirs = "/etc/xdg";
    std::string_view rest = configDirs;
    // Splits at the colons; `rest` and `folder` are views into configDirs, which must stay
    // unchanged until the loop ends. "/a::b:/c" adds the places under /a and /c: the empty piece
    // and the relative b are dropped.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (Usable(folder))
            places.push_back(InFolder(folder));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }

#ifdef VANTREL_SYSCONFDIR_FROM_BINDIR
    // The macro must be a string literal, as it is joined to its neighbours at compile time; it
    // holds a path relative to the program's folder.
    places.push_back(InFolder(programFolder + "/" VANTREL_SYSCONFDIR_FROM_BINDIR "/xdg"));
#endif
    // Added unconditionally, so the list is never empty and FirstExistingFile falls back to this
    // place.
    places.push_back(programFolder + "/" + CONFIG_FILE_NAME);
    return places;
}
