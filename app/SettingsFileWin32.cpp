// A Windows installation is one folder: the settings file sits beside the program.

#include "Settings.h"
#include "SettingsFile.h"

std::vector<std::string> SettingsFileCandidates(const std::string& programFolder)
{
    return {programFolder + "/" + CONFIG_FILE_NAME};
}
