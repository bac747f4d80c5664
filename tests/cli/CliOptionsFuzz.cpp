// Any argument list, of any texts: the option parser either takes it, into options that
// hold what the program relies on, or refuses it with one line that carries no control
// character. The input is split into arguments at NUL bytes.

#include "CliOptions.h"
#include "MacText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (size == 0)
        args.clear();

    CliOptions options;
    std::string error;
    if (!ParseCliOptions(args, options, error)) {
        if (error.empty())
            __builtin_trap();
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                __builtin_trap();
        if (error.size() > 400)
            __builtin_trap();   // an echoed argument is cut short
        return 0;
    }
    // A taken MAC is in the devices' form already; a wait is at most a day.
    if (options.command == CliCommand::Set && CanonicalMac(options.mac) != options.mac)
        __builtin_trap();
    if (options.wait.count() < 0 || options.wait.count() > 86400000)
        __builtin_trap();
    return 0;
}
