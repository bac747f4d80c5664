#include "Strings.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry {
    int id;
    const char* text;   // UTF-8
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {101, "Vantrel 정보(&A)..."},
    {102, "Address"},
    {103, "Windows 소켓을 초기화하지 못했습니다."},
    {117, "Version"},
    {118, "Model"},
    {120, "N/A"},
    {133, "Product"},
    {141, "No"},
    {142, "Type"},
    {145, "Result"},
    {146, "Licensed"},
};

}   // namespace

QString LoadString(int id)
{
    const auto* entry = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    if (entry == std::end(kStrings) || entry->id != id)
        return {};
    return QString::fromUtf8(entry->text);
}
