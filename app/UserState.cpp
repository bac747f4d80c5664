#include "UserState.h"

#include "FilePath.h"
#include "Settings.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr char kInterfaceName[] = "interface_name";
constexpr char kInterfaceAddress[] = "interface_address";
constexpr char kWindowWidth[] = "window_width";
constexpr char kWindowHeight[] = "window_height";
constexpr long long kLargestSide = 100000;

// A missing entry, a text that is no number and a side over kLargestSide all give 0, the "not
// known" size. The bound also makes the cast to int fit: 100000 is kept, 100001 gives 0.
int ReadSize(const std::string& file, const char* key)
{
    std::string value;
    if (!ReadSetting(file, key, value))
        return 0;
    const long long size = ParseSettingNumber(value, 0);
    return size <= kLargestSide ? static_cast<int>(size) : 0;
}

// A text value stays on its line.
bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

UserState ReadUserState(const std::string& file)
{
    UserState state;
    if (file.empty())
        return state;
    ReadSetting(file, kInterfaceName, state.interfaceName);
    ReadSetting(file, kInterfaceAddress, state.interfaceAddress);
    state.windowWidth = ReadSize(file, kWindowWidth);
    state.windowHeight = ReadSize(file, kWindowHeight);
    return state;
}

bool WriteUserState(const std::string& file, const UserState& state)
{
    if (file.empty() || !OneLine(state.interfaceName) || !OneLine(state.interfaceAddress))
        return false;
    const std::filesystem::path path = PathFromUtf8(file);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "# What Vantrel's window remembers between runs; written by the program.\n"
            << kInterfaceName << " = " << state.interfaceName << "\n"
            << kInterfaceAddress << " = " << state.interfaceAddress << "\n"
            << kWindowWidth << " = " << state.windowWidth << "\n"
            << kWindowHeight << " = " << state.windowHeight << "\n";
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}
