#include "ConsoleSystem.h"

#include "Utf8.h"
#include "WholeCharacterBuffer.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::atomic<bool> interrupted{false};

// On the console's own thread: the main thread notices the flag and ends the run.
BOOL WINAPI NoteInterrupt(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    interrupted = true;
    return TRUE;
}

}   // namespace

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

void CatchInterrupt() { ::SetConsoleCtrlHandler(NoteInterrupt, TRUE); }

bool Interrupted() { return interrupted; }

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
    // The call succeeds only for a console handle, so redirected input counts as no terminal.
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
    // Restored before the result is looked at, so echo returns even when reading failed.
    SetConsoleMode(input, saved);
    std::cerr << '\n';
    if (!read)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

namespace {

bool WriteBytes(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = bytes.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(bytes.size());
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A console takes UTF-16, whatever its code page: Hangul shows in a 437 or 949 console
// alike, and the code page stays as the user set it.
bool WriteToConsole(HANDLE console, std::string_view bytes)
{
    std::u16string text;
    utf8::ToUtf16(bytes, text);   // a stray byte shows as U+FFFD
    std::u16string_view rest = text;
    while (!rest.empty()) {
        std::size_t chunk = rest.size() > 8192 ? 8192 : rest.size();
        if (chunk < rest.size() && rest[chunk - 1] >= 0xD800 && rest[chunk - 1] <= 0xDBFF)
            --chunk;   // not between the halves of a surrogate pair
        DWORD written = 0;
        if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(chunk), &written, nullptr) || written == 0)
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

// What one standard handle's stream writes through: the console, or UTF-8 bytes to a file
// or pipe (standard error with CR LF, as a text stream on Windows has it).
WholeCharacterBuffer::Sink SinkFor(DWORD which, bool text)
{
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return [handle](std::string_view bytes) { return WriteToConsole(handle, bytes); };
    return [handle, text](std::string_view bytes) {
        if (!text)
            return WriteBytes(handle, bytes);
        std::string lines;
        for (char c : bytes) {
            if (c == '\n')
                lines += '\r';
            lines += c;
        }
        return WriteBytes(handle, lines);
    };
}

}   // namespace

void PrepareOutput()
{
    // The buffers live as long as the process (never freed): the streams flush into them
    // while the process ends, after every static object of this file is gone.
    static WholeCharacterBuffer* const out = new WholeCharacterBuffer(SinkFor(STD_OUTPUT_HANDLE, false));
    static WholeCharacterBuffer* const err = new WholeCharacterBuffer(SinkFor(STD_ERROR_HANDLE, true));
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    _setmode(_fileno(stdout), _O_BINARY);   // for whatever the C library writes
}

}   // namespace console
