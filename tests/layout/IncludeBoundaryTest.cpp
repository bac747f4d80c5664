// The folders' layering holds over the whole tree, and the check catches an include that
// breaks it.

#include "IncludeRules.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}   // namespace

TEST(IncludeBoundary, TheTreeKeepsItsLayers)
{
    const auto breaches = FindIncludeBreaches(VANTREL_SOURCE_DIR);
    EXPECT_TRUE(breaches.empty()) << BreachLines(breaches);
}

TEST(IncludeBoundary, PlantedIncludesAcrossABoundaryAreNamed)
{
    TempDir tree;
    const fs::path root = tree.Path();
    Write(root / "app/CVantrelDlg.h", "#pragma once\n");
    Write(root / "platform/CDialog.h", "#pragma once\n");
    Write(root / "text/Utf8.h", "#pragma once\n");
    Write(root / "session/Session.h", "#pragma once\n#include \"Utf8.h\"\n");
    // The command line on the window's rules, a rule on the window layer, and a toolkit
    // in the rules: each one breach, named by file and line.
    Write(root / "cli/Commands.cpp", "#include \"Session.h\"\n\n#include \"CVantrelDlg.h\"\n");
    Write(root / "model/DeviceModel.cpp", "#include \"CDialog.h\"\n#include <QString>\n");
    Write(root / "settings/SettingsFile.cpp", "#include <windows.h>\n");
    Write(root / "settings/SettingsFileWin32.cpp", "#include <windows.h>\n");

    const auto breaches = FindIncludeBreaches(root);
    ASSERT_EQ(breaches.size(), 4u) << BreachLines(breaches);
    EXPECT_EQ(breaches[0].file, "cli/Commands.cpp");
    EXPECT_EQ(breaches[0].line, 3);
    EXPECT_NE(breaches[0].rule.find("CVantrelDlg.h is in app/"), std::string::npos) << breaches[0].rule;
    EXPECT_EQ(breaches[1].file, "model/DeviceModel.cpp");
    EXPECT_EQ(breaches[1].line, 1);
    EXPECT_NE(breaches[1].rule.find("CDialog.h is in platform/"), std::string::npos) << breaches[1].rule;
    EXPECT_EQ(breaches[2].line, 2);
    EXPECT_NE(breaches[2].rule.find("Qt headers"), std::string::npos) << breaches[2].rule;
    EXPECT_EQ(breaches[3].file, "settings/SettingsFile.cpp");
    EXPECT_NE(breaches[3].rule.find("Windows headers"), std::string::npos) << breaches[3].rule;
}
