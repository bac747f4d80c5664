// The options answered before any window: what is printed, where, and the exit code.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector carries no closing null pointer, unlike the argv of main, so ReadCommandLine has to
// go by the count alone. An empty list gives a count of 0.
CommandLineOutcome Read(std::vector<const char*> argv)
{
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, NoArgumentsOpensTheWindow)
{
    EXPECT_TRUE(Read({"/usr/bin/vantrel"}).runWindow);
    // With a count of 0 there is not even a program name to read, and the window still opens.
    EXPECT_TRUE(Read({}).runWindow);
}

TEST(CommandLine, Options)
{
    const struct {
        std::vector<const char*> argv;
        int exitCode;
        const char* outStart;   // standard output begins with this
        const char* errStart;   // standard error begins with this
    } cases[] = {
        {{"/usr/bin/vantrel", "--version"}, 0, "vantrel " VANTREL_TEST_VERSION "\n", ""},
        {{"/usr/bin/vantrel", "--help"},
         0,
         "Usage: vantrel [--help | --version] [--language ko|en] [--plan FILE]\n",
         ""},
        {{"C:\\Vantrel\\vantrel.exe", "-h"}, 0, "Usage: vantrel.exe [", ""},
        {{"vantrel", "--version", "--help"}, 0, "Usage: vantrel", ""},
        {{"vantrel", "--verbose"}, 2, "", "vantrel: unknown argument '--verbose'\nUsage: vantrel"},
        {{"vantrel", "--help", "scan"}, 2, "", "vantrel: unknown argument 'scan'\n"},
        {{"vantrel", "-platform", "offscreen"}, 2, "", "vantrel: unknown argument '-platform'\n"},
        {{"vantrel", ""}, 2, "", "vantrel: unknown argument ''\n"},
        {{"vantrel", "--plan"}, 2, "", "vantrel: --plan wants a file\n"},
        {{"vantrel", "--plan="}, 2, "", "vantrel: --plan wants a file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.argv.size() > 1 ? std::string(c.argv[1]) : std::string()));
        const CommandLineOutcome outcome = Read(c.argv);
        EXPECT_FALSE(outcome.runWindow);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.out.substr(0, std::string(c.outStart).size()), c.outStart);
        EXPECT_EQ(outcome.err.substr(0, std::string(c.errStart).size()), c.errStart);
        EXPECT_EQ(outcome.out.empty(), c.exitCode != 0) << "text goes to exactly one stream";
        EXPECT_EQ(outcome.err.empty(), c.exitCode == 0);
    }
}

// The plan is opened by the window: the option only carries the file there, in either form.
TEST(CommandLine, PlanFileGoesToTheWindow)
{
    for (const auto& argv : {std::vector<const char*>{"vantrel", "--plan", "site plan.csv"},
                             std::vector<const char*>{"vantrel", "--plan=site plan.csv"},
                             std::vector<const char*>{"vantrel", "--language", "en", "--plan", "site plan.csv"}}) {
        const CommandLineOutcome outcome = Read(argv);
        EXPECT_TRUE(outcome.runWindow);
        EXPECT_EQ(outcome.planFile, "site plan.csv");
    }
    EXPECT_EQ(Read({"vantrel"}).planFile, "");
}

}   // namespace
