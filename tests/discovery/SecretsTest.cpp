// The care of secrets: wiping that leaves zeros, and no core dump while one is held.

#include "Secrets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Secrets, WipedCopiesAreZeroAndEmpty)
{
    char field[8] = {'s', '3', 'c', 'r', 'e', 't', 0, 'x'};
    WipeSecret(field, sizeof field);
    for (char c : field)
        EXPECT_EQ(c, 0);
    std::u16string text = u"pass";
    const char16_t* storage = text.data();
    WipeSecret(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(storage[0], u'\0');   // the short-string buffer stays the object's own
}

TEST(Secrets, NoDumpWhileHeldNestedOrNot)
{
    const bool before = DumpsBlocked();   // the system's own choice
    {
        SecretHeld outer;
        EXPECT_TRUE(DumpsBlocked());
        {
            SecretHeld inner;
            EXPECT_TRUE(DumpsBlocked());
        }
        EXPECT_TRUE(DumpsBlocked());   // the outer one still holds it
    }
    EXPECT_EQ(DumpsBlocked(), before);
}

}   // namespace
