/*
 * Turns the window's remembered state into `key = value` text and back. Reading goes through
 * ReadSettingsText and FindSetting, so the size limit and line rules of the settings hold here
 * too. Writing builds the whole text first and touches the disk only if every value fits its line.
 * Both directions share the key constants below, which keeps them in step.
 */
#include "UserState.h"

#include "FilePath.h"
#include "SafeFileWrite.h"
#include "Settings.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char kInterfaceName[] = "interface_name";
constexpr char kInterfaceAddress[] = "interface_address";
constexpr char kWindowWidth[] = "window_width";
constexpr char kWindowHeight[] = "window_height";
// A size the program wrote itself; the window fits it to the screen.
constexpr NumberSetting kWidth{kWindowWidth, 1, 100000, 0};
// The fallback 0 lies outside the range, so it can only mean "not known".
constexpr NumberSetting kHeight{kWindowHeight, 1, 100000, 0};

int ReadSize(std::string_view text, const NumberSetting& setting)
{
    std::string value, note;   // a file the program writes needs no note
    if (!FindSetting(text, setting.key, value))
        return 0;
    // The cast loses nothing: the result is at most 100000. A stored 0 is out of range and comes
    // back as the fallback, 0 again.
    return static_cast<int>(SettingNumber(value, setting, note));
}

// A text value stays on its line.
bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}   // namespace

UserState ParseUserState(std::string_view text)
{
    UserState state;
    FindSetting(text, kInterfaceName, state.interfaceName);
    FindSetting(text, kInterfaceAddress, state.interfaceAddress);
    state.windowWidth = ReadSize(text, kWidth);
    state.windowHeight = ReadSize(text, kHeight);
    return state;
}

bool UserStateText(const UserState& state, std::string& text)
{
    // A line break inside a name would let its remainder be read back as another entry, such as a
    // second window_width that overrides the real one. `text` is still untouched on this return.
    if (!OneLine(state.interfaceName) || !OneLine(state.interfaceAddress))
        return false;
    text = "# What Vantrel's window remembers between runs; written by the program.\n";
    text += std::string(kInterfaceName) + " = " + state.interfaceName + "\n";
    text += std::string(kInterfaceAddress) + " = " + state.interfaceAddress + "\n";
    text += std::string(kWindowWidth) + " = " + std::to_string(state.windowWidth) + "\n";
    text += std::string(kWindowHeight) + " = " + std::to_string(state.windowHeight) + "\n";
    return true;
}

UserState ReadUserState(const std::string& file)
{
    std::string text;
    if (file.empty() || !ReadSettingsText(file, text))
        return {};
    return ParseUserState(text);
}

bool WriteUserState(const std::string& file, const UserState& state)
{
    std::string text;
    if (file.empty() || !UserStateText(state, text))
        return false;
    std::error_code error;
    // The error is not checked: without the folder WriteFileSafely cannot create its temporary
    // file and returns false.
    std::filesystem::create_directories(PathFromUtf8(file).parent_path(), error);
    return WriteFileSafely(file, text);
}
