#include "LocalText.h"

#include <cstring>

namespace localtext {

void WriteField(char* field, std::size_t width, std::string_view text)
{
    if (width == 0)
        return;
    std::memset(field, 0, width);
    const std::size_t n = CutLength(text, width - 1);
    std::memcpy(field, text.data(), n);
}

std::string_view ReadField(const char* field, std::size_t width)
{
    const void* nul = std::memchr(field, 0, width);
    return {field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : width};
}

}   // namespace localtext
