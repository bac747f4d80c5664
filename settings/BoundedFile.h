#pragma once
// A file from outside read with a limit, by its UTF-8 name (FilePath.h): never more than
// the limit and one byte, so that a huge or endless file is refused at once; and only a
// regular file, as opening a pipe put at its name would wait for a writer.

#include "FilePath.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

enum class FileRead { Read, Unreadable, TooLarge };

inline FileRead ReadFileBounded(const std::string& file, std::size_t limit, std::string& text)
{
    text.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathFromUtf8(file), error))
        return FileRead::Unreadable;
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    if (!in)
        return FileRead::Unreadable;
    text.resize(limit + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return FileRead::Unreadable;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text.size() > limit ? FileRead::TooLarge : FileRead::Read;
}
