#pragma once
// The program's file names are UTF-8 text everywhere (the settings file, the user's
// state, an export). A file system path is made from one here, never from the 8-bit name
// itself: on Windows std::filesystem and the C runtime read an 8-bit name in the ANSI
// code page, which cannot hold every name (a Hangul folder on a Western Windows), while
// a path made from UTF-8 is wide there and opens with the wide calls. On Linux the bytes
// are the name either way.

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path PathFromUtf8(std::string_view name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}
