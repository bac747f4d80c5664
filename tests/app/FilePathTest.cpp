// File names beyond ASCII: the settings file, the remembered state and an export in a
// folder with a Hangul name, each named in UTF-8 as the program names its files. On
// Windows this runs in a Korean and in a Western ANSI code page: in the Western one a
// name made in the ANSI code page would lose its Hangul, and nothing would be found.
// And where an export starts: the user's documents folder.

#include "CsvWriter.h"
#include "Environment.h"
#include "FilePath.h"
#include "MainWindowKit.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TempDir.h"
#include "UserState.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// "현장 설정" (site settings), as UTF-8 bytes.
constexpr char kHangulFolder[] = "\xED\x98\x84\xEC\x9E\xA5 \xEC\x84\xA4\xEC\xA0\x95";

struct HangulFolder {
    HangulFolder()
    {
        if (root.Made())
            made = std::filesystem::create_directory(root.Path() / PathFromUtf8(kHangulFolder));
        name = Utf8FromPath(root.Path() / PathFromUtf8(kHangulFolder));
    }
    // A file of the folder, named in UTF-8.
    std::string File(const char* leaf) const { return name + "/" + leaf; }
    void Write(const char* leaf, const std::string& bytes) const
    {
        std::ofstream(PathFromUtf8(File(leaf)), std::ios::binary) << bytes;
    }

    TempDir root;
    bool made = false;
    std::string name;
};

std::string ReadAll(const std::string& file)
{
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HangulFolder, SettingsFileIsFoundAndRead)
{
    HangulFolder folder;
    ASSERT_TRUE(folder.made);
    // The program's folder holds the settings; on Linux the user's and the system's
    // places come first: none of them exists here.
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", Utf8FromPath(folder.root.Path() / "no-config"));
    environment.Set("XDG_CONFIG_DIRS", Utf8FromPath(folder.root.Path() / "no-system"));
    environment.Set(DEFAULT_CREDENTIALS_ENV, std::optional<std::string>());
    folder.Write(CONFIG_FILE_NAME, "default_credentials = site:pass\nreply_timeout_seconds = 7\n");

    const std::string chosen = ChooseSettingsFile(folder.name);
    EXPECT_EQ(chosen, folder.File(CONFIG_FILE_NAME));
    EXPECT_EQ(ReadDefaultCredentials(chosen), u"site:pass");
    std::string value;
    EXPECT_TRUE(ReadSetting(chosen, "reply_timeout_seconds", value));
    EXPECT_EQ(value, "7");
}

TEST(HangulFolder, RememberedStateIsWrittenAndReadBack)
{
    HangulFolder folder;
    ASSERT_TRUE(folder.made);
    // Its folder is made as it is written.
    const std::string file = folder.name + "/Vantrel/" + USER_STATE_FILE_NAME;
    UserState state;
    state.interfaceName = "lan0";
    state.interfaceAddress = "10.9.0.1";
    state.windowWidth = 900;
    state.windowHeight = 600;
    ASSERT_TRUE(WriteUserState(file, state));
    const UserState read = ReadUserState(file);
    EXPECT_EQ(read.interfaceName, "lan0");
    EXPECT_EQ(read.interfaceAddress, "10.9.0.1");
    EXPECT_EQ(read.windowWidth, 900);
    EXPECT_EQ(read.windowHeight, 600);
}

TEST(HangulFolder, ExportWritesTheListToTheChosenFile)
{
    HangulFolder folder;
    ASSERT_TRUE(folder.made);
    MainWindowUnderTest w;
    w.Announce(Device("02:56:44:00:00:01"));
    w.Announce(Device("02:56:44:00:00:02", "10.9.0.51"));
    ASSERT_EQ(w.list().GetItemCount(), 2);
    w.window->saveFileName = folder.File("devices.csv");
    w.dialog->OnRowCommand(CVantrelDlg::IDM_EXPORT, -1);
    const std::string written = ReadAll(folder.File("devices.csv"));
    // The mark first, so that a spreadsheet reads the file as UTF-8; then the list.
    EXPECT_EQ(written, std::string(UTF8_BOM) + w.dialog->ExportText());
    EXPECT_NE(written.find("02:56:44:00:00:02"), std::string::npos);
    EXPECT_TRUE(w.system.boxes.empty());
}

// The export box opens on devices.csv in the documents folder.
TEST(ExportStart, DevicesCsvInTheDocumentsFolder)
{
    MainWindowUnderTest w;
    w.Announce(Device("02:56:44:00:00:01"));
    w.dialog->OnRowCommand(CVantrelDlg::IDM_EXPORT, -1);   // cancelled: the fake box returns nothing
    ASSERT_EQ(w.window->saveDefaultNames.size(), 1u);
    const std::string folder = DocumentsFolder();
    ASSERT_FALSE(folder.empty());
    std::u16string expected;
    utf8::ToUtf16(Utf8FromPath(PathFromUtf8(folder) / "devices.csv"), expected);
    EXPECT_EQ(w.window->saveDefaultNames[0], expected);
}

#ifndef _WIN32

// Which folder is the documents folder: the XDG one when it exists, else the home folder.
TEST(ExportStart, DocumentsFolderFromTheXdgUserDirs)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    const std::string home = Utf8FromPath(root.Path() / "home");
    std::filesystem::create_directories(root.Path() / "home" / ".config");
    std::filesystem::create_directories(root.Path() / "home" / PathFromUtf8("\xEB\xAC\xB8\xEC\x84\x9C"));   // 문서
    std::filesystem::create_directories(root.Path() / "elsewhere");
    const std::string elsewhere = Utf8FromPath(root.Path() / "elsewhere");
    const struct {
        const char* name;
        std::optional<std::string> userDirs;   // the line in user-dirs.dirs; none: no file
        std::optional<std::string> homeVariable;
        std::string expected;
    } cases[] = {
        {"home_relative", "XDG_DOCUMENTS_DIR=\"$HOME/\xEB\xAC\xB8\xEC\x84\x9C\"", home,
         home + "/\xEB\xAC\xB8\xEC\x84\x9C"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"" + elsewhere + "\"", home, elsewhere},
        {"missing_folder", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", home, home},
        {"relative_ignored", "XDG_DOCUMENTS_DIR=\"elsewhere\"", home, home},
        {"other_key_only", "XDG_MUSIC_DIR=\"" + elsewhere + "\"", home, home},
        {"no_file", std::nullopt, home, home},
        {"no_home", "XDG_DOCUMENTS_DIR=\"$HOME/\xEB\xAC\xB8\xEC\x84\x9C\"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = root.Path() / "home" / ".config" / "user-dirs.dirs";
        std::filesystem::remove(file);
        if (c.userDirs)
            std::ofstream(file) << "# written by xdg-user-dirs-update\n" << *c.userDirs << "\n";
        ScopedEnvironment environment;
        environment.Set("HOME", c.homeVariable);
        environment.Set("XDG_CONFIG_HOME", home + "/.config");
        EXPECT_EQ(DocumentsFolder(), c.expected);
    }
}

#endif

}   // namespace
