// Any plan file text: the reader either takes it, into lines that each name a MAC once,
// or refuses it with at least one error; it never reads past the text or takes for ever.

#include "ApplyPlan.h"
#include "MacText.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<PlanLine> lines;
    std::vector<std::string> errors;
    if (!ParsePlan(text, lines, errors)) {
        if (errors.empty())
            __builtin_trap();
        return 0;
    }
    if (!errors.empty() || lines.empty())
        __builtin_trap();
    std::set<std::string> macs;
    for (const PlanLine& line : lines) {
        if (line.mac.empty() || line.lineNumber <= 0 || !macs.insert(MacKey(line.mac)).second)
            __builtin_trap();
    }
    return 0;
}
