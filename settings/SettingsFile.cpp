/*
 * Picks the settings file to read and seeds the user's own copy. Both walk the platform's
 * candidate list in order: choosing stops at the first regular file, seeding at the first whose
 * text can be read. Seeding writes only when its check finds nothing at the user's name.
 */
#include "SettingsFile.h"

#include "FilePath.h"
#include "SafeFileWrite.h"
#include "Settings.h"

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

bool MakeUserSettingsFile(const std::string& userFile, const std::string& programFolder)
{
    if (userFile.empty())
        return false;
    const std::filesystem::path path = PathFromUtf8(userFile);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return std::filesystem::is_regular_file(path, error);   // the user's own, whatever it holds

    // What the user reads today, so that their copy starts from the settings in force.
    std::string text;
    for (const std::string& candidate : SettingsFileCandidates(programFolder))
        if (candidate != userFile && ReadSettingsText(candidate, text))
            break;
    // A readable but empty candidate ends the loop too, and also leads here.
    if (text.empty())
        text = "# Settings of Vantrel: one key = value a line (see README).\n";

    // WriteFileSafely puts its temporary file beside the target, so the folder must exist first.
    std::filesystem::create_directories(path.parent_path(), error);
    return !error && WriteFileSafely(userFile, text);
}
