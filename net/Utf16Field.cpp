#include "Utf16Field.h"

#include "LocalText.h"

#include <algorithm>

namespace utf16field {

std::u16string FromSystemText(std::string_view text)
{
    std::u16string out;
    if (!localtext::FromLocal8(text, out))
        out.clear();
    return out;
}

void Store(char16_t* field, std::size_t width, std::u16string_view text)
{
    if (width == 0)
        return;
    std::size_t n = std::min(text.size(), width - 1);
    // A lead surrogate whose partner did not fit would leave a broken character.
    if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00)
        --n;
    std::fill(field, field + width, u'\0');
    std::copy_n(text.data(), n, field);
}

}   // namespace utf16field
