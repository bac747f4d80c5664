// A Windows installation is one folder: the settings file sits beside the program.

#include "Settings.h"
#include "SettingsFile.h"

#include <cstdlib>

std::vector<std::string> SettingsFileCandidates(const std::string& programFolder)
{
    return {programFolder + "/" + CONFIG_FILE_NAME};
}

std::string UserStateFile()
{
    const char* appData = std::getenv("APPDATA");
    return appData && *appData ? std::string(appData) + "\\Vantrel\\" + USER_STATE_FILE_NAME : std::string();
}
