// The progress line: overwritten in place on a terminal, and nothing at all elsewhere.

#include "Progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Progress, OneLineOverwrittenAndClearedOnATerminal)
{
    std::ostringstream out;
    {
        Progress progress(out, true);
        progress.Sent(1, 20);
        progress.Sent(9, 20);
        progress.Sent(10, 20);
        progress.Finish();
        progress.Finish();   // once is enough
    }
    EXPECT_EQ(out.str(), "\rSending 1 / 20\rSending 9 / 20\rSending 10 / 20\r               \r");
}

TEST(Progress, ClearedWhenItEndsUnfinished)
{
    std::ostringstream out;
    {
        Progress progress(out, true);
        progress.Sent(3, 5);
    }
    EXPECT_EQ(out.str(), "\rSending 3 / 5\r             \r");
}

TEST(Progress, NothingWhenNotATerminal)
{
    std::ostringstream out;
    {
        Progress progress(out, false);
        progress.Sent(1, 2);
        progress.Finish();
    }
    EXPECT_EQ(out.str(), "");
}

}   // namespace
