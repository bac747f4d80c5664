// What the window remembers between runs: the file's text both ways, its bounded read,
// and its write, which nothing planted in the folder can redirect.

#include "SafeFileWrite.h"
#include "Settings.h"
#include "TempDir.h"
#include "UserState.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every name in the folder, sorted.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UserStateFile, WrittenThenReadGivesTheSameState)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string file = (dir.Path() / "vantrel" / USER_STATE_FILE_NAME).string();
    const UserState states[] = {
        {"eth1", "10.20.30.40", 1200, 700},
        {"", "", 0, 0},
        {"{4D36E972-E325-11CE-BFC1-08002BE10318}", "192.168.0.10", 100000, 1},
        {"# not a comment", "=", 900, 500},
    };
    for (const UserState& state : states) {
        SCOPED_TRACE(state.interfaceName);
        ASSERT_TRUE(WriteUserState(file, state));
        EXPECT_EQ(ReadUserState(file), state);
        EXPECT_EQ(Names(fs::path(file).parent_path()), std::vector<std::string>{USER_STATE_FILE_NAME});
    }
    // A text that would leave its line is not written, and the file stays as it was.
    EXPECT_FALSE(WriteUserState(file, {"eth1\nwindow_width = 5", "", 1, 1}));
    EXPECT_EQ(ReadUserState(file), states[3]);
}

// Sizes have a range too: outside it, or no whole number, the size is not known.
TEST(UserStateFile, SizesOutsideTheirRangeAreNotKnown)
{
    const struct {
        const char* value;
        int size;
    } cases[] = {{"1", 1},    {"1200", 1200},      {"100000", 100000},          {"0", 0},    {"100001", 0},
                 {"-800", 0}, {"999999999999", 0}, {"99999999999999999999", 0}, {"wide", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const UserState state =
            ParseUserState(std::string("window_width = ") + c.value + "\nwindow_height = " + c.value);
        EXPECT_EQ(state.windowWidth, c.size);
        EXPECT_EQ(state.windowHeight, c.size);
    }
}

// Read as the settings are: a small regular file only.
TEST(UserStateFile, OnlyASmallRegularFileIsRead)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string entry = "window_width = 1200\n";
    dir.Write("big.conf", std::string(MAX_SETTINGS_BYTES, '#') + "\n" + entry);
    dir.Write("small.conf", entry);
    fs::create_directory(dir.Path() / "folder.conf");
    std::vector<std::pair<std::string, int>> cases = {
        {"small.conf", 1200}, {"big.conf", 0}, {"folder.conf", 0}, {"missing.conf", 0}};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.conf").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.Path() / "zero.conf");
    cases.insert(cases.end(), {{"pipe.conf", 0}, {"zero.conf", 0}});
#endif
    for (const auto& [name, width] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadUserState((dir.Path() / name).string()).windowWidth, width);
    }
}

// Names a test chooses for the temporary files, in turn.
struct ChosenNames {
    std::vector<uint32_t> numbers;
    std::size_t next = 0;
    uint32_t operator()() { return numbers[next++ % numbers.size()]; }
};

TEST(SafeFileWrite, ATakenTemporaryNameIsPassedByAndNothingIsLeft)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string file = (dir.Path() / "window.conf").string();
    dir.Write("window.conf", "old\n");
    dir.Write("window.conf.tmp-00000001", "someone else's\n");
    ChosenNames names{{1, 2}};
    ASSERT_TRUE(WriteFileSafely(file, "new\n", std::ref(names)));
    EXPECT_EQ(names.next, 2u);
    EXPECT_EQ(Contents(file), "new\n");
    EXPECT_EQ(Contents(dir.Path() / "window.conf.tmp-00000001"), "someone else's\n");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"window.conf", "window.conf.tmp-00000001"}));

    // Every name taken: nothing written, the file as it was.
    ChosenNames onlyTaken{{1}};
    EXPECT_FALSE(WriteFileSafely(file, "newer\n", std::ref(onlyTaken)));
    EXPECT_EQ(Contents(file), "new\n");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"window.conf", "window.conf.tmp-00000001"}));

    // A folder that is not there: false, and nothing made.
    EXPECT_FALSE(WriteFileSafely((dir.Path() / "gone" / "window.conf").string(), "x"));
    EXPECT_FALSE(fs::exists(dir.Path() / "gone"));
}

#ifndef _WIN32
// Links planted at the old temporary name, at a temporary name the writer will meet and at
// the file itself lead elsewhere: none is written through, the file is the user's alone.
TEST(SafeFileWrite, PlantedLinksAreNeverWrittenThrough)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const fs::path victim = dir.Path() / "victim";
    dir.Write("victim", "precious\n");
    const fs::path file = dir.Path() / "window.conf";
    const std::vector<fs::path> links = {dir.Path() / "window.conf.new", dir.Path() / "window.conf.tmp-00000001",
                                         dir.Path() / "window.conf.tmp-00000002"};
    for (const fs::path& link : links)
        fs::create_symlink(victim, link);
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "window.conf.tmp-00000003");   // dangling
    fs::create_symlink(victim, file);

    ChosenNames names{{1, 2, 3, 4}};
    ASSERT_TRUE(WriteFileSafely(file.string(), "new\n", std::ref(names)));
    EXPECT_EQ(names.next, 4u);
    EXPECT_EQ(Contents(victim), "precious\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
    for (const fs::path& link : links)
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    ASSERT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Contents(file), "new\n");
    struct stat written {};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, 0600u);

    // The window's own write, through the same door.
    ASSERT_TRUE(WriteUserState(file.string(), {"eth0", "10.9.0.1", 1000, 600}));
    EXPECT_EQ(Contents(victim), "precious\n");
    EXPECT_EQ(ReadUserState(file.string()), (UserState{"eth0", "10.9.0.1", 1000, 600}));
}
#endif

}   // namespace
