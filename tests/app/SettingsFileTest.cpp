// Which vantrel.conf the program reads: the user's, the system's, an installation's, the
// one beside the program, first found first; the environment variable above them all.
// And the user's own copy, made and opened from the row menu.

#include "Environment.h"
#include "FilePath.h"
#include "MainWindowKit.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TempDir.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

const std::optional<std::string> unset;

std::string ReadAll(const std::string& file)
{
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifndef _WIN32

// Every place holds a file naming that place; `present` tells which of them exist.
struct Places {
    // Declared in search order, because the table below fills these flags by position.
    bool user, system1, system2, installed, beside;
};
struct OrderCase {
    const char* name;
    Places present;
    std::optional<std::string> environment;   // VANTREL_DEFAULT_CREDENTIALS
    std::u16string expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SettingsOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SettingsOrder, FirstFoundWinsAndTheVariableAboveAll)
{
    const OrderCase& c = GetParam();
    TempDir root;
    ASSERT_TRUE(root.Made());
    const std::filesystem::path top = root.Path();
    // The value written is the name of the place, so the text read back tells which file was
    // picked.
    const auto place = [&](bool present, const std::filesystem::path& folder, const char* name) {
        if (!present)
            return;
        std::filesystem::create_directories(top / folder);
        root.Write((folder / CONFIG_FILE_NAME).string(), std::string("default_credentials = ") + name + "\n");
    };
    place(c.present.user, "home/vantrel", "user");
    place(c.present.system1, "sys1/vantrel", "system1");
    place(c.present.system2, "sys2/vantrel", "system2");
#ifdef VANTREL_SYSCONFDIR_FROM_BINDIR
    place(c.present.installed, std::filesystem::path("prefix/bin") / VANTREL_SYSCONFDIR_FROM_BINDIR / "xdg/vantrel",
          "installed");
#else
    // Only the case that expects the installed file is skipped; in the others that flag writes
    // nothing and an earlier or later place decides.
    if (c.expected == u"installed")
        GTEST_SKIP() << "this build installs its settings under an absolute folder";
#endif
    // Made in every case, so that cases differ in the file beside the program and not in whether
    // the program's folder exists.
    std::filesystem::create_directories(top / "prefix/bin");
    place(c.present.beside, "prefix/bin", "beside");

    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (top / "home").string());
    // The order in this list is the priority: sys1 has to win over sys2. HOME is left alone
    // because XDG_CONFIG_HOME already names the user's folder.
    environment.Set("XDG_CONFIG_DIRS", (top / "sys1").string() + ":" + (top / "sys2").string());
    environment.Set(DEFAULT_CREDENTIALS_ENV, c.environment);

    EXPECT_EQ(ReadDefaultCredentials(ChooseSettingsFile((top / "prefix/bin").string())), c.expected);
}

// Going down the table the previous winner is removed: second_system has no file under home or
// sys1, so sys2 is found first and the installed and beside files lose. With no file and no
// variable the text is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsOrder,
    testing::Values(OrderCase{"all", {true, true, true, true, true}, unset, u"user"},
                    OrderCase{"variable_over_user", {true, true, true, true, true}, "env", u"env"},
                    OrderCase{"variable_without_files", {false, false, false, false, false}, "env", u"env"},
                    OrderCase{"system_in_listed_order", {false, true, true, true, true}, unset, u"system1"},
                    OrderCase{"second_system", {false, false, true, true, true}, unset, u"system2"},
                    OrderCase{"installation", {false, false, false, true, true}, unset, u"installed"},
                    OrderCase{"beside_program", {false, false, false, false, true}, unset, u"beside"},
                    OrderCase{"user_over_beside", {true, false, false, false, true}, unset, u"user"},
                    OrderCase{"none", {false, false, false, false, false}, unset, u""}));

// The places the XDG variables name, and their defaults.
TEST(SettingsPlaces, FromTheXdgVariables)
{
    const std::string bin = "/opt/v/bin";
    std::vector<std::string> tail;
#ifdef VANTREL_SYSCONFDIR_FROM_BINDIR
    tail.push_back(bin + "/" VANTREL_SYSCONFDIR_FROM_BINDIR "/xdg/vantrel/vantrel.conf");
#endif
    tail.push_back(bin + "/vantrel.conf");
    const auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        const char* name;
        std::optional<std::string> home, configHome, configDirs;
        std::vector<std::string> expected;
    } cases[] = {
        {"set", "/h", "/c", "/s1:/s2",
         with({"/c/vantrel/vantrel.conf", "/s1/vantrel/vantrel.conf", "/s2/vantrel/vantrel.conf"})},
        {"defaults", "/h", unset, unset, with({"/h/.config/vantrel/vantrel.conf", "/etc/xdg/vantrel/vantrel.conf"})},
        {"empty_means_default", "/h", "", "",
         with({"/h/.config/vantrel/vantrel.conf", "/etc/xdg/vantrel/vantrel.conf"})},
        {"relative_ones_ignored", "/h", "c",
         "s1::/s2:", with({"/h/.config/vantrel/vantrel.conf", "/s2/vantrel/vantrel.conf"})},
        {"no_home", unset, unset, "/s1", with({"/s1/vantrel/vantrel.conf"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment environment;
        environment.Set("HOME", c.home);
        environment.Set("XDG_CONFIG_HOME", c.configHome);
        environment.Set("XDG_CONFIG_DIRS", c.configDirs);
        EXPECT_EQ(SettingsFileCandidates(bin), c.expected);
        // The user's own file is the first place, when there is a home to have it in.
        EXPECT_EQ(UserSettingsFile(), c.home || c.configHome ? c.expected.front() : std::string());
    }
}

#else

// %APPDATA%\Vantrel\vantrel.conf, then the file beside the program; the XDG variables
// mean nothing here.
TEST(SettingsPlaces, WindowsReadsTheUsersAppDataThenTheFileBesideTheProgram)
{
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", "C:/c");
    environment.Set("XDG_CONFIG_DIRS", "C:/s");
    environment.Set("APPDATA", "C:\\Users\\kim\\AppData\\Roaming");
    EXPECT_EQ(UserSettingsFile(), "C:\\Users\\kim\\AppData\\Roaming\\Vantrel\\vantrel.conf");
    EXPECT_EQ(
        SettingsFileCandidates("C:/v"),
        (std::vector<std::string>{"C:\\Users\\kim\\AppData\\Roaming\\Vantrel\\vantrel.conf", "C:/v/vantrel.conf"}));

    // A variable that names no absolute folder counts as unset: the system's own folder.
    for (const std::optional<std::string>& appData : {std::optional<std::string>("Roaming"), unset}) {
        environment.Set("APPDATA", appData);
        const std::vector<std::string> places = SettingsFileCandidates("C:/v");
        ASSERT_EQ(places.size(), 2u);
        EXPECT_TRUE(std::filesystem::path(places[0]).is_absolute()) << places[0];
        EXPECT_TRUE(places[0].ends_with("\\Vantrel\\vantrel.conf")) << places[0];
        EXPECT_EQ(places[1], "C:/v/vantrel.conf");
    }
}

// The user's file wins over the one beside the program, which counts when there is none.
TEST(SettingsPlaces, WindowsUserFileFirst)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    std::filesystem::create_directories(root.Path() / "appdata" / "Vantrel");
    std::filesystem::create_directories(root.Path() / "program");
    root.Write("program/vantrel.conf", "default_credentials = beside\n");
    ScopedEnvironment environment;
    environment.Set("APPDATA", (root.Path() / "appdata").string());
    environment.Set(DEFAULT_CREDENTIALS_ENV, unset);
    const std::string program = (root.Path() / "program").string();
    EXPECT_EQ(ReadDefaultCredentials(ChooseSettingsFile(program)), u"beside");
    root.Write("appdata/Vantrel/vantrel.conf", "default_credentials = user\n");
    EXPECT_EQ(ReadDefaultCredentials(ChooseSettingsFile(program)), u"user");
}

#endif

// The user's own copy, made to be edited: from the file read until then, for the user
// alone, and never over anything already at its name.
TEST(UserSettings, MadeFromTheShippedFileAndNeverOverwritten)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    const std::filesystem::path program = root.Path() / "program";
    std::filesystem::create_directories(program);
    const std::string shipped = "# shipped\nreply_timeout_seconds = 30\n";
    root.Write("program/vantrel.conf", shipped);
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_DIRS", (root.Path() / "nothing").string());
    const std::string user = Utf8FromPath(root.Path() / "home" / "vantrel" / "vantrel.conf");   // its folder is made

    ASSERT_TRUE(MakeUserSettingsFile(user, Utf8FromPath(program)));
    EXPECT_EQ(ReadAll(user), shipped);
#ifndef _WIN32
    struct stat status {};
    ASSERT_EQ(::stat(user.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
#endif

    // The user's edits stay, whatever the shipped file says now.
    root.Write("home/vantrel/vantrel.conf", "language = en\n");
    root.Write("program/vantrel.conf", "language = ko\n");
    ASSERT_TRUE(MakeUserSettingsFile(user, Utf8FromPath(program)));
    EXPECT_EQ(ReadAll(user), "language = en\n");

    // Without any file to start from, a file that only says what it is.
    const std::string bare = Utf8FromPath(root.Path() / "bare" / "vantrel.conf");
    ASSERT_TRUE(MakeUserSettingsFile(bare, Utf8FromPath(root.Path() / "no-program")));
    std::string value;
    EXPECT_FALSE(FindSetting(ReadAll(bare), DEFAULT_CREDENTIALS_KEY, value));
    EXPECT_TRUE(ReadAll(bare).starts_with("#"));
}

TEST(UserSettings, NothingMadeWhereThereIsNoPlaceForIt)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    std::filesystem::create_directories(root.Path() / "folder");
    root.Write("plain", "x");
    const std::string program = Utf8FromPath(root.Path());
    EXPECT_FALSE(MakeUserSettingsFile("", program));   // the system names no user folder
    EXPECT_FALSE(MakeUserSettingsFile(Utf8FromPath(root.Path() / "folder"), program));
    EXPECT_FALSE(MakeUserSettingsFile(Utf8FromPath(root.Path() / "plain" / "vantrel.conf"), program));
#ifndef _WIN32
    // A link planted at the name is not written through.
    std::filesystem::create_symlink(root.Path() / "elsewhere", root.Path() / "link.conf");
    EXPECT_FALSE(MakeUserSettingsFile(Utf8FromPath(root.Path() / "link.conf"), program));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "elsewhere"));
#endif
}

// The row menu offers the user's file and opens it, made if need be, in the desktop's
// editor; a box says what could not be done.
TEST(UserSettings, RowMenuOpensTheUsersFile)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_DIRS", (root.Path() / "nothing").string());
    const std::string user = Utf8FromPath(root.Path() / "config" / "vantrel.conf");
    MainWindowUnderTest w;
    w.system.programFolder = Utf8FromPath(root.Path());
    root.Write("vantrel.conf", "max_devices = 500\n");
    w.dialog->userSettingsFile = user;

    w.window->popupChoice = CVantrelDlg::IDM_EDIT_SETTINGS;
    w.window->RightClickRow(IDC_DEVICE_LIST, -1);
    ASSERT_EQ(w.window->popupMenus.size(), 1u);
    std::u16string shown;
    utf8::ToUtf16(user, shown);
    EXPECT_EQ(w.window->popupMenus[0].back().text, u"Edit my settings (" + shown + u")");
    EXPECT_EQ(w.system.openedFiles, std::vector<std::string>{user});
    EXPECT_EQ(ReadAll(user), "max_devices = 500\n");
    EXPECT_TRUE(w.system.boxes.empty());

    w.system.openFileWorks = false;   // no editor on this desktop
    w.window->RightClickRow(IDC_DEVICE_LIST, -1);
    ASSERT_EQ(w.system.boxes.size(), 1u);
    EXPECT_NE(w.system.boxes[0].text.find(u"No program could open your settings file " + shown), std::u16string::npos);

    w.system.boxes.clear();
    w.system.openedFiles.clear();
    w.dialog->userSettingsFile = Utf8FromPath(root.Path() / "vantrel.conf" / "vantrel.conf");   // under a file
    w.window->RightClickRow(IDC_DEVICE_LIST, -1);
    ASSERT_EQ(w.system.boxes.size(), 1u);
    EXPECT_NE(w.system.boxes[0].text.find(u"could not be made"), std::u16string::npos);
    EXPECT_TRUE(w.system.openedFiles.empty());
}

// No user folder, no item.
TEST(UserSettings, NoItemWithoutAUserFolder)
{
    MainWindowUnderTest w;   // its user's settings file is none
    w.window->RightClickRow(IDC_DEVICE_LIST, -1);
    ASSERT_EQ(w.window->popupMenus.size(), 1u);
    for (const PopupItem& item : w.window->popupMenus[0])
        EXPECT_NE(item.command, CVantrelDlg::IDM_EDIT_SETTINGS);
}

TEST(SettingsPlaces, FolderNamedLikeTheFileIsSkipped)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    std::filesystem::create_directory(root.Path() / "folder");
    const std::string file = root.Write("file", "x");
    EXPECT_EQ(FirstExistingFile({(root.Path() / "folder").string(), (root.Path() / "missing").string(), file}), file);
    // When nothing exists the missing path itself comes back, not an empty string.
    EXPECT_EQ(FirstExistingFile({(root.Path() / "missing").string()}), (root.Path() / "missing").string());
}

}   // namespace
