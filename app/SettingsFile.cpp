#include "SettingsFile.h"

#include "FilePath.h"

#include <filesystem>
#include <system_error>

std::string FirstExistingFile(const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(PathFromUtf8(candidate), error))
            return candidate;
    }
    return candidates.empty() ? std::string() : candidates.back();
}

std::string ChooseSettingsFile(const std::string& programFolder)
{
    return FirstExistingFile(SettingsFileCandidates(programFolder));
}
