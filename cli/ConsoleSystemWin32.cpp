#include "ConsoleSystem.h"

#include "Utf8.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <vector>

namespace console {

std::string ProgramFolder()
{
    // Wide, then UTF-8 as every file name of the program: the ANSI form loses what the
    // code page cannot hold.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return ".";
        if (length < path.size()) {
            const std::string text =
                utf8::FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), length));
            const std::size_t slash = text.find_last_of("\\/");
            return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
        }
        path.resize(path.size() * 2);
    }
}

std::vector<std::string> Arguments(int, char**)
{
    // The C runtime's argv is in the ANSI code page: a name it cannot hold comes as '?'.
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(utf8::FromUtf16(reinterpret_cast<const char16_t*>(wide[i])));
    LocalFree(wide);
    return args;
}

bool ErrorIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::FILE* OpenFile(const std::string& path)
{
    std::u16string wide;
    if (!utf8::ToUtf16(path, wide))
        return nullptr;
    return _wfopen(reinterpret_cast<const wchar_t*>(wide.c_str()), L"rb");
}

// Who may read a file is its access list's to say, which the owner's profile folders
// keep to the owner already.
bool OthersMayRead(std::FILE*) { return false; }

bool InputIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

std::optional<std::string> ReadHidden(const std::string& prompt)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (!GetConsoleMode(input, &saved))
        return std::nullopt;
    std::cerr << prompt << std::flush;
    SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    SetConsoleMode(input, saved);
    std::cerr << '\n';
    if (!read)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void PrepareOutput()
{
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
}

}   // namespace console
