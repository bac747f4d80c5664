// The default text of the login boxes: the shipped setting, a file of one's own, and the
// environment variable that overrides both.

#include "Environment.h"
#include "ProgramSettings.h"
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

// Checks how settings are read from text files, from single values up to the complete
// ProgramSettings. The login default is tested through a fixture that keeps its environment
// variable unset around each test, since a set variable outranks the file. Tables of cases then
// write small files into a TempDir, read them back and compare the value with what the text should
// give. For numbers they compare the note too, because a refused value and a missing entry both
// yield the default and only the note tells them apart. The shipped configuration is read as well,
// so changing its values or the built-in defaults can fail tests here.
class DefaultCredentials : public testing::Test {
protected:
    // A variable already set in the shell that starts the tests would override the file and change
    // the results, so it is removed first. TearDown removes it again, so that one case's value
    // does not reach the next.
    void SetUp() override { ClearEnvironment(DEFAULT_CREDENTIALS_ENV); }
    void TearDown() override { ClearEnvironment(DEFAULT_CREDENTIALS_ENV); }
};

TEST_F(DefaultCredentials, ShippedSetting) { EXPECT_EQ(ReadDefaultCredentials(VANTREL_SHIPPED_CONFIG), u"wrelk"); }

// The optionals keep "absent" apart from "empty": an env of "" is a variable that is set and hides
// the file, while none leaves the file in charge.
struct Case {
    const char* name;
    std::optional<std::string> file;   // none: no file
    std::optional<std::string> env;    // none: not set
    std::u16string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name with a
// failure. The suite below has no name generator, so its tests are otherwise told apart only by
// index.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Deriving from the fixture gives every parameterised case the same clearing of the variable
// before and after.
class ReadsFileAndEnvironment : public DefaultCredentials, public testing::WithParamInterface<Case> {};

TEST_P(ReadsFileAndEnvironment, EnvironmentFirstThenFile)
{
    const Case& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = (dir.Path() / CONFIG_FILE_NAME).string();
    // Without a file the path still points into the fresh directory, where nothing exists, so the
    // reader meets a missing file.
    if (c.file)
        dir.Write(CONFIG_FILE_NAME, *c.file);
    // The empty value is the difficult one: the Windows C runtime treats assigning "" as removal.
    // Going on without the variable would read site-7 from the file where "" is expected, so the
    // case is skipped.
    if (c.env && !SetEnvironment(DEFAULT_CREDENTIALS_ENV, *c.env))
        GTEST_SKIP() << "this system cannot hold such an environment variable";

    EXPECT_EQ(ReadDefaultCredentials(path), c.expected);
}

const std::optional<std::string> none;

// The blanks case shows how a line is split: at the first '=', with blanks trimmed at both ends
// only, so "  a b=c  " gives "a b=c". A commented-out entry does not count.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadsFileAndEnvironment,
    testing::Values(
        Case{"file", "default_credentials = site-7\n", none, u"site-7"},
        Case{"environment_wins", "default_credentials = site-7\n", "other", u"other"},
        Case{"environment_set_empty", "default_credentials = site-7\n", "", u""}, Case{"no_file", none, none, u""},
        Case{"no_file_environment", none, "other", u"other"},
        Case{"comments_other_keys_blanks_around",
             "# default_credentials = commented\n\nlanguage = ko\n  default_credentials  =  a b=c  \n", none, u"a b=c"},
        Case{"no_entry", "language = ko\n", none, u""}, Case{"hangul", "default_credentials = 설치\n", none, u"설치"},
        // A line added at the end of a copy of the shipped file is the one meant.
        Case{"last_entry_counts", "default_credentials = wrelk\nx = 1\ndefault_credentials = mine\n", none, u"mine"},
        // As an editor that marks UTF-8 saves it, with Windows line ends.
        Case{"utf8_mark_crlf",
             "\xEF\xBB\xBF"
             "default_credentials = mine\r\nx = 1\r\n",
             none, u"mine"}));

// What sits at the settings path and is not a small plain file is not read: a pipe would
// block start-up, a device would never end.
TEST(SettingsFile, OnlyASmallRegularFileIsRead)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string entry = "max_devices = 5\n";
    // The sizes meet the limit exactly. Padding and entry together make MAX_SETTINGS_BYTES;
    // at_limit.conf gives up one '#' for the newline and stays at that size, while over_limit.conf
    // keeps it and is one byte larger. The padding is a comment line and the entry comes last, so
    // reading only the start of the file would miss it.
    const std::string padding(MAX_SETTINGS_BYTES - entry.size(), '#');
    dir.Write("at_limit.conf", padding.substr(1) + "\n" + entry);
    dir.Write("over_limit.conf", padding + "\n" + entry);
    std::filesystem::create_directory(dir.Path() / "folder.conf");
    struct Case {
        const char* name;
        bool read;
    };
    std::vector<Case> cases = {
        {"at_limit.conf", true}, {"over_limit.conf", false}, {"folder.conf", false}, {"missing.conf", false}};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.conf").c_str(), 0600), 0);
    // A device such as /dev/zero reports no useful size, so a size check alone would not refuse
    // it. The links also show that the target decides: link.conf leads to a plain file and is
    // read.
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.conf");
    std::filesystem::create_symlink(dir.Path() / "at_limit.conf", dir.Path() / "link.conf");
    cases.insert(cases.end(), {{"pipe.conf", false}, {"zero.conf", false}, {"link.conf", true}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value;
        EXPECT_EQ(ReadSetting((dir.Path() / c.name).string(), MAX_DEVICES_KEY, value), c.read);
        // A refused file must also leave the value empty, not partly filled.
        EXPECT_EQ(value, c.read ? "5" : "");
    }
}

TEST(SettingNumber, WholeNumbersOnly)
{
    // The fallback 7 is no case's valid result, so getting 7 means the text was refused. "10 s" is
    // refused whole, not read as 10, and 9999999999999 is refused although it would fit a long
    // long.
    const struct {
        const char* text;
        long long expected;
    } cases[] = {{"10", 10}, {"0", 0},    {"20000", 20000},    {"", 7}, {"-1", 7}, {"1.5", 7},
                 {"ten", 7}, {"10 s", 7}, {"9999999999999", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSettingNumber(c.text, 7), c.expected);
    }
}

// Every number of the settings has a range: a value outside it, or no whole number at
// all, gives the default and a note; a missing entry the default alone.
TEST(NumberSettings, OutsideTheRangeTheDefaultWithANote)
{
    const std::string timeoutNote = "reply_timeout_seconds is not a whole number from 1 to 3600: 10 is used";
    const std::string devicesNote = "max_devices is not a whole number from 1 to 100000: 20000 is used";
    // Both ends of each range are tried with their outside neighbours, such as 3600 and 3601. An
    // entry with an empty value earns a note, unlike a missing entry. The 23-digit timeout is too
    // large even for a long long, and must end in the default like the others.
    const struct {
        const char* name;
        const NumberSetting& setting;
        std::optional<std::string> value;   // none: no entry
        long long expected;
        std::string note;
    } cases[] = {
        {"timeout_least", REPLY_TIMEOUT_SETTING, "1", 1, ""},
        {"timeout_most", REPLY_TIMEOUT_SETTING, "3600", 3600, ""},
        {"timeout_shipped", REPLY_TIMEOUT_SETTING, "10", 10, ""},
        {"timeout_missing", REPLY_TIMEOUT_SETTING, std::nullopt, 10, ""},
        {"timeout_zero", REPLY_TIMEOUT_SETTING, "0", 10, timeoutNote},
        {"timeout_past_most", REPLY_TIMEOUT_SETTING, "3601", 10, timeoutNote},
        {"timeout_negative", REPLY_TIMEOUT_SETTING, "-5", 10, timeoutNote},
        {"timeout_overflowing", REPLY_TIMEOUT_SETTING, "999999999999", 10, timeoutNote},
        {"timeout_past_long_long", REPLY_TIMEOUT_SETTING, "99999999999999999999999", 10, timeoutNote},
        {"timeout_text", REPLY_TIMEOUT_SETTING, "ten", 10, timeoutNote},
        {"timeout_with_unit", REPLY_TIMEOUT_SETTING, "10 s", 10, timeoutNote},
        {"timeout_empty", REPLY_TIMEOUT_SETTING, "", 10, timeoutNote},
        {"devices_least", MAX_DEVICES_SETTING, "1", 1, ""},
        {"devices_most", MAX_DEVICES_SETTING, "100000", 100000, ""},
        {"devices_missing", MAX_DEVICES_SETTING, std::nullopt, 20000, ""},
        {"devices_zero", MAX_DEVICES_SETTING, "0", 20000, devicesNote},
        {"devices_past_most", MAX_DEVICES_SETTING, "100001", 20000, devicesNote},
        {"devices_negative", MAX_DEVICES_SETTING, "-1", 20000, devicesNote},
        {"devices_huge", MAX_DEVICES_SETTING, "999999999999", 20000, devicesNote},
        {"devices_decimal", MAX_DEVICES_SETTING, "1.5", 20000, devicesNote},
    };
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            dir.Write(CONFIG_FILE_NAME, c.value ? std::string(c.setting.key) + " = " + *c.value + "\n" : "# nothing\n");
        // Declared inside the loop, so a note from an earlier case cannot pass for this one's.
        std::string note;
        EXPECT_EQ(ReadNumberSetting(file, c.setting, note), c.expected);
        EXPECT_EQ(note, c.note);
    }
}

TEST(NumberSettings, ShippedValuesAreInRange)
{
    for (const NumberSetting* setting : {&REPLY_TIMEOUT_SETTING, &MAX_DEVICES_SETTING}) {
        SCOPED_TRACE(setting->key);
        std::string value, note;
        // The entry must really be there: a missing one would give the fallback without a note,
        // and the checks below would pass on nothing.
        ASSERT_TRUE(ReadSetting(VANTREL_SHIPPED_CONFIG, setting->key, value));
        EXPECT_EQ(ReadNumberSetting(VANTREL_SHIPPED_CONFIG, *setting, note), setting->fallback);
        EXPECT_EQ(note, "");
    }
}

}   // namespace

// What both front ends run with: every entry of the table read from one file, each note in
// the table's order, and the defaults without a note where the file says nothing.
TEST(ProgramSettings, OneReadingForBothFrontEnds)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    // One good value stands between two bad ones: 3600 is kept, and the faults beside it do not
    // reset it.
    const ProgramSettings faulty = ReadProgramSettings(
        dir.Write(CONFIG_FILE_NAME, "max_devices = 0\nreply_timeout_seconds = 3600\nlanguage = klingon\n"));
    EXPECT_EQ(faulty.replyTimeout, std::chrono::seconds(3600));
    EXPECT_EQ(faulty.maxDevices, 20000u);
    // The lines below index the notes, so a wrong count has to end the test here.
    ASSERT_EQ(faulty.notes.size(), 2u);
    EXPECT_EQ(faulty.notes[0], "max_devices is not a whole number from 1 to 100000: 20000 is used");
    EXPECT_NE(faulty.notes[1].find("language"), std::string::npos) << faulty.notes[1];
    EXPECT_EQ(JoinedNotes(faulty.notes), faulty.notes[0] + "; " + faulty.notes[1]);

    const ProgramSettings shipped = ReadProgramSettings(VANTREL_SHIPPED_CONFIG);
    EXPECT_TRUE(shipped.notes.empty()) << JoinedNotes(shipped.notes);
    EXPECT_EQ(shipped.maxDevices, static_cast<std::size_t>(MAX_DEVICES_SETTING.fallback));
    // A missing file counts as one that says nothing: defaults, and no note to show the user.
    const ProgramSettings none = ReadProgramSettings((dir.Path() / "missing.conf").string());
    EXPECT_EQ(none.replyTimeout, std::chrono::seconds(REPLY_TIMEOUT_SETTING.fallback));
    EXPECT_TRUE(none.notes.empty());
}
