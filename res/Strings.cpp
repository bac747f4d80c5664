/*
 * Looks up a text by id with a binary search over a constant table. The returned view points at
 * static storage and stays valid for the program's life.
 */
#include "Strings.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry {
    int id;
    std::u16string_view text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {101, u"Vantrel 정보(&A)..."},
    {102, u"Address"},
    {103, u"Windows 소켓을 초기화하지 못했습니다."},
    {117, u"Version"},
    {118, u"Model"},
    {120, u"N/A"},
    {133, u"Product"},
    {141, u"No"},
    {142, u"Type"},
    {145, u"Result"},
    {146, u"Licensed"},
};

}   // namespace

std::u16string_view LoadString(int id)
{
    // Finds the first id not below the key: 104 lands on 117, which differs, so the result is
    // empty.
    const auto* entry = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    if (entry == std::end(kStrings) || entry->id != id)
        return {};
    return entry->text;
}
