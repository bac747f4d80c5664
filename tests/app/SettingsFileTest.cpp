// Which vantrel.conf the program reads: the user's, the system's, an installation's, the
// one beside the program, first found first; the environment variable above them all.

#include "Environment.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::optional<std::string> unset;

#ifndef _WIN32

// Every place holds a file naming that place; `present` tells which of them exist.
struct Places {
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
    if (c.expected == u"installed")
        GTEST_SKIP() << "this build installs its settings under an absolute folder";
#endif
    std::filesystem::create_directories(top / "prefix/bin");
    place(c.present.beside, "prefix/bin", "beside");

    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (top / "home").string());
    environment.Set("XDG_CONFIG_DIRS", (top / "sys1").string() + ":" + (top / "sys2").string());
    environment.Set(DEFAULT_CREDENTIALS_ENV, c.environment);

    EXPECT_EQ(ReadDefaultCredentials(ChooseSettingsFile((top / "prefix/bin").string())), c.expected);
}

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
    }
}

#else

TEST(SettingsPlaces, WindowsReadsOnlyTheFileBesideTheProgram)
{
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", "C:/c");
    environment.Set("XDG_CONFIG_DIRS", "C:/s");
    EXPECT_EQ(SettingsFileCandidates("C:/v"), std::vector<std::string>{"C:/v/vantrel.conf"});
}

#endif

TEST(SettingsPlaces, FolderNamedLikeTheFileIsSkipped)
{
    TempDir root;
    ASSERT_TRUE(root.Made());
    std::filesystem::create_directory(root.Path() / "folder");
    const std::string file = root.Write("file", "x");
    EXPECT_EQ(FirstExistingFile({(root.Path() / "folder").string(), (root.Path() / "missing").string(), file}), file);
    EXPECT_EQ(FirstExistingFile({(root.Path() / "missing").string()}), (root.Path() / "missing").string());
}

}   // namespace
