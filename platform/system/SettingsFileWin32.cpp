// A Windows installation is one folder: the settings file sits beside the program. The
// user's own folders are the system's known folders, asked for by id (the environment's
// %APPDATA% is in the ANSI code page and may not hold the user's name), in UTF-8.

#include "Settings.h"
#include "SettingsFile.h"

#include "Utf8.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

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

}   // namespace

std::vector<std::string> SettingsFileCandidates(const std::string& programFolder)
{
    return {programFolder + "/" + CONFIG_FILE_NAME};
}

std::string UserStateFile()
{
    const std::string appData = KnownFolder(FOLDERID_RoamingAppData);
    return appData.empty() ? appData : appData + "\\Vantrel\\" + USER_STATE_FILE_NAME;
}

std::string ChangeLogFile()
{
    const std::string localAppData = KnownFolder(FOLDERID_LocalAppData);
    return localAppData.empty() ? localAppData : localAppData + "\\Vantrel\\" + CHANGE_LOG_FILE_NAME;
}

std::string DocumentsFolder() { return KnownFolder(FOLDERID_Documents); }
