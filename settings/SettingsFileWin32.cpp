// A Windows user's own files are in the user's AppData: the settings file and what the
// window remembers in the roaming one (%APPDATA%\Vantrel), the change log in the local
// one. Each folder is the environment's variable when it names an absolute folder (read
// wide, so that a Hangul user name survives any code page), else the system's known
// folder. Then the settings file beside the program, which is what an unzipped copy or
// an installation ships.

#include "Settings.h"
#include "SettingsFile.h"

#include "Utf8.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = utf8::FromUtf16(reinterpret_cast<const char16_t*>(path));
    CoTaskMemFree(path);   // also when the call failed
    return folder;
}

std::string UserFolder(const wchar_t* variable, REFKNOWNFOLDERID id)
{
    // The first call tells the room the value needs, its end included.
    if (const DWORD room = GetEnvironmentVariableW(variable, nullptr, 0); room > 1) {
        std::wstring value(room, L'\0');
        const DWORD length = GetEnvironmentVariableW(variable, value.data(), room);
        value.resize(length < room ? length : 0);
        if (!value.empty() && std::filesystem::path(value).is_absolute())
            return utf8::FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(value.data()), value.size()));
    }
    return KnownFolder(id);
}

std::string InVantrelFolder(const std::string& folder, const char* name)
{
    return folder.empty() ? folder : folder + "\\Vantrel\\" + name;
}

}   // namespace

std::string UserSettingsFile()
{
    return InVantrelFolder(UserFolder(L"APPDATA", FOLDERID_RoamingAppData), CONFIG_FILE_NAME);
}

std::vector<std::string> SettingsFileCandidates(const std::string& programFolder)
{
    std::vector<std::string> places;
    if (std::string user = UserSettingsFile(); !user.empty())
        places.push_back(std::move(user));
    places.push_back(programFolder + "/" + CONFIG_FILE_NAME);
    return places;
}

std::string UserStateFile()
{
    return InVantrelFolder(UserFolder(L"APPDATA", FOLDERID_RoamingAppData), USER_STATE_FILE_NAME);
}

std::string ChangeLogFile()
{
    return InVantrelFolder(UserFolder(L"LOCALAPPDATA", FOLDERID_LocalAppData), CHANGE_LOG_FILE_NAME);
}

std::string DocumentsFolder() { return KnownFolder(FOLDERID_Documents); }
