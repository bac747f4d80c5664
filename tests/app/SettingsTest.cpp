// The default text of the login boxes: the shipped setting, a file of one's own, and the
// environment variable that overrides both.

#include "Environment.h"
#include "Settings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Checks the login default from the settings file and from the environment variable, then the
// reader beneath it: which kinds of file it accepts and which texts count as a number. The fixture
// clears the variable on both sides of each test, since an inherited value would hide the file and
// one set by a case would leak into the next test. The table cases build on that fixture; the file
// and number tests use other functions and need no clearing.
class DefaultCredentials : public testing::Test {
protected:
    void SetUp() override { ClearEnvironment(DEFAULT_CREDENTIALS_ENV); }
    void TearDown() override { ClearEnvironment(DEFAULT_CREDENTIALS_ENV); }
};

TEST_F(DefaultCredentials, ShippedSetting)
{
    // Pins the text in the shipped file, so a change of that setting needs the same change here.
    EXPECT_EQ(ReadDefaultCredentials(VANTREL_SHIPPED_CONFIG), u"wrelk");
}

struct Case {
    const char* name;
    std::optional<std::string> file;   // none: no file
    std::optional<std::string> env;    // none: not set
    std::u16string expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class ReadsFileAndEnvironment : public DefaultCredentials, public testing::WithParamInterface<Case> {};

TEST_P(ReadsFileAndEnvironment, EnvironmentFirstThenFile)
{
    const Case& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    // The path is formed even when no file is written, so the no_file cases pass one that does not
    // exist.
    const std::string path = (dir.Path() / CONFIG_FILE_NAME).string();
    if (c.file)
        dir.Write(CONFIG_FILE_NAME, *c.file);
    // environment_set_empty needs a variable that is set but empty; where that cannot be held, the
    // file would be read and give site-7, so the case is skipped.
    if (c.env && !SetEnvironment(DEFAULT_CREDENTIALS_ENV, *c.env))
        GTEST_SKIP() << "this system cannot hold such an environment variable";

    EXPECT_EQ(ReadDefaultCredentials(path), c.expected);
}

const std::optional<std::string> none;

// In the blanks case the line splits at its first equals sign and the outer blanks go, so "a b=c"
// keeps its inner space and second sign.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadsFileAndEnvironment,
    testing::Values(Case{"file", "default_credentials = site-7\n", none, u"site-7"},
                    Case{"environment_wins", "default_credentials = site-7\n", "other", u"other"},
                    Case{"environment_set_empty", "default_credentials = site-7\n", "", u""},
                    Case{"no_file", none, none, u""},
                    Case{"no_file_environment", none, "other", u"other"},
                    Case{"comments_other_keys_blanks_around",
                         "# default_credentials = commented\n\nlanguage = ko\n  default_credentials  =  a b=c  \n", none,
                         u"a b=c"},
                    Case{"no_entry", "language = ko\n", none, u""},
                    Case{"hangul", "default_credentials = 설치\n", none, u"설치"}));

// What sits at the settings path and is not a small plain file is not read: a pipe would
// block start-up, a device would never end.
TEST(SettingsFile, OnlyASmallRegularFileIsRead)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string entry = "max_devices = 5\n";
    // The entry is 16 bytes, so the padding is the limit less 16. Dropping one # and adding a
    // newline lands exactly on the limit; keeping it gives one byte more. The padding is a comment
    // line, so the entry after it still counts.
    const std::string padding(MAX_SETTINGS_BYTES - entry.size(), '#');
    dir.Write("at_limit.conf", padding.substr(1) + "\n" + entry);
    dir.Write("over_limit.conf", padding + "\n" + entry);
    std::filesystem::create_directory(dir.Path() / "folder.conf");
    struct Case {
        const char* name;
        bool read;
    };
    std::vector<Case> cases = {{"at_limit.conf", true}, {"over_limit.conf", false}, {"folder.conf", false},
                               {"missing.conf", false}};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.conf").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.conf");
    // A link is judged by its target: this one leads to a regular file and is read, while the one
    // to the device is refused.
    std::filesystem::create_symlink(dir.Path() / "at_limit.conf", dir.Path() / "link.conf");
    cases.insert(cases.end(), {{"pipe.conf", false}, {"zero.conf", false}, {"link.conf", true}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value;
        EXPECT_EQ(ReadSetting((dir.Path() / c.name).string(), MAX_DEVICES_KEY, value), c.read);
        EXPECT_EQ(value, c.read ? "5" : "");
    }
}

// The fallback 7 differs from every valid result in the table, so getting 7 means the text was
// refused. The 13-digit number would fit a long long and is still refused, so the accepted range
// ends below that type's.
TEST(SettingNumber, WholeNumbersOnly)
{
    const struct {
        const char* text;
        long long expected;
    } cases[] = {{"10", 10}, {"0", 0}, {"20000", 20000}, {"", 7}, {"-1", 7}, {"1.5", 7}, {"ten", 7},
                 {"10 s", 7}, {"9999999999999", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSettingNumber(c.text, 7), c.expected);
    }
}

}  // namespace
