#include "SafeFileWrite.h"

#include "FilePath.h"

#include <cstdio>
#include <random>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

constexpr int ATTEMPTS = 16;   // fresh names to try while others are taken

// File names come as UTF-8, as everywhere in the program.
std::wstring Wide(const std::string& name) { return PathFromUtf8(name).wstring(); }

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}   // namespace

std::string TemporaryPrefix(const std::string& file) { return file + ".tmp-"; }

bool WriteFileSafely(const std::string& file, std::string_view bytes, const std::function<uint32_t()>& nextName)
{
    std::random_device random;
    const std::wstring target = Wide(file);
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(nextName ? nextName() : random()));
        const std::wstring temporary = Wide(TemporaryPrefix(file) + suffix);
        // CREATE_NEW opens nothing that exists, a link included. The folder is the
        // user's own profile, whose permissions the new file takes.
        const HANDLE handle =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            return false;
        }
        bool written = WriteAll(handle, bytes) && FlushFileBuffers(handle);
        written = CloseHandle(handle) && written;
        if (written
            && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DeleteFileW(temporary.c_str());
        return false;
    }
    return false;
}

bool AppendFileSafely(const std::string& file, std::string_view bytes, std::uint64_t rotateAt, std::string_view heading)
{
    const std::wstring name = Wide(file);
    // A link planted at the name is opened as itself and refused.
    const auto open = [&](DWORD disposition) {
        return CreateFileW(name.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    };
    HANDLE handle = open(OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    // Only a file on a disk: a pipe or a device opened at the name is refused, not written to.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(handle);
        return false;
    }
    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    bool empty = size == 0;
    if (!empty && size + bytes.size() > rotateAt) {
        CloseHandle(handle);
        if (!MoveFileExW(name.c_str(), Wide(file + ".1").c_str(), MOVEFILE_REPLACE_EXISTING))
            return false;
        handle = open(CREATE_NEW);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        empty = true;
    }
    const bool written = (!empty || WriteAll(handle, heading)) && WriteAll(handle, bytes);
    return CloseHandle(handle) && written;
}
