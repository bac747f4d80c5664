// Files from outside read with a bound: the password file (49 bytes and a line end, read
// no further) and the plan (4 MiB), including endless files, which must be refused at
// once rather than read until memory runs out.

#include "BoundedRead.h"
#include "CliProcess.h"
#include "Login.h"
#include "PrivateHomes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// Standard error caught while it lives.
class CaughtErrors {
public:
    CaughtErrors() : saved_(std::cerr.rdbuf(caught_.rdbuf())) {}
    ~CaughtErrors() { std::cerr.rdbuf(saved_); }
    std::string Text() const { return caught_.str(); }

private:
    std::ostringstream caught_;
    std::streambuf* saved_;
};

const std::string P49(49, 'p');

struct PasswordCase {
    const char* name;
    std::string content;   // of the file written; ignored when `path` is given
    const char* path;      // a file of the system instead
    bool othersRead;       // the file's mode lets group and others read it
    bool accepted;
    std::string password;   // when accepted
    std::string fault;      // a piece of the error, when refused
};
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordFile : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordFile, ReadUpToTheLoginWidth)
{
    const PasswordCase& c = GetParam();
#ifdef _WIN32
    if (c.path && std::string_view(c.path).starts_with("/dev/"))
        GTEST_SKIP() << "no such file on Windows";
#endif
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string file = c.path ? std::string(c.path) : dir.Write("password.txt", c.content);
    if (!c.path) {
        using std::filesystem::perms;
        std::filesystem::permissions(file, c.othersRead ? perms::owner_read | perms::group_read | perms::others_read
                                                        : perms::owner_read | perms::owner_write);
    }
    const PrivateHomes homes(dir.Path());
    CliOptions options;
    options.user = "installer";
    options.passwordFile = file;
    Login login;
    std::string error;
    CaughtErrors errors;
    ASSERT_EQ(ResolveLogin(options, dir.Write("vantrel.conf", ""), login, error), c.accepted) << error;
    if (c.accepted) {
        EXPECT_EQ(login.user, "installer");
        EXPECT_EQ(login.password, c.password);
    } else {
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(error.find(P49), std::string::npos) << "the password is not shown";
    }
#ifdef _WIN32
    const bool warned = false;   // who reads it is the access list's to say
#else
    const bool warned = c.othersRead;
#endif
    EXPECT_EQ(errors.Text().find("may be read by other users") != std::string::npos, warned) << errors.Text();
    EXPECT_EQ(errors.Text().find(P49), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PasswordFile,
    testing::Values(
        PasswordCase{"49_bytes_and_line_end", P49 + "\n", nullptr, false, true, P49, ""},
        PasswordCase{"49_bytes_and_crlf", P49 + "\r\n", nullptr, false, true, P49, ""},
        PasswordCase{"49_bytes_no_line_end", P49, nullptr, false, true, P49, ""},
        PasswordCase{"first_line_of_a_large_file", "pw\n" + std::string(1 << 20, 'x'), nullptr, false, true, "pw", ""},
        PasswordCase{"empty_file", "", nullptr, false, true, "", ""},
        PasswordCase{"50_bytes_and_line_end", P49 + "q\n", nullptr, false, false, "", "longer than 49 bytes"},
        PasswordCase{"50_bytes_no_line_end", P49 + "q", nullptr, false, false, "", "longer than 49 bytes"},
        PasswordCase{"one_long_line", std::string(300000, 'p') + "\n", nullptr, false, false, "",
                     "longer than 49 bytes"},
        PasswordCase{"nul_byte", std::string("ab\0cd\n", 6), nullptr, false, false, "", "NUL byte"},
        PasswordCase{"endless_file", "", "/dev/zero", true, false, "", "/dev/zero"},
        PasswordCase{"not_a_file", "", "no-such-folder/password.txt", false, false, "",
                     "cannot read the password file"},
        // Still used, with a warning, as ssh does for keys.
        PasswordCase{"others_may_read_warned", "pw\n", nullptr, true, true, "pw", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The plan's bound, read by the program itself: a refused plan touches no network.
struct PlanSizeCase {
    const char* name;
    std::size_t bytes;   // of a plan written with a header and filler lines
    const char* path;    // a file of the system instead
    std::string diagnostic;
};
void PrintTo(const PlanSizeCase& c, std::ostream* os) { *os << c.name; }

class PlanSize : public testing::TestWithParam<PlanSizeCase> {};

std::string PlanOfSize(std::size_t bytes)
{
    std::string text = "mac\n";
    while (text.size() < bytes)
        text += "#\n";
    text.resize(bytes, '\n');
    return text;
}

TEST_P(PlanSize, RefusedPastFourMebibytes)
{
    const PlanSizeCase& c = GetParam();
#ifdef _WIN32
    if (c.path)
        GTEST_SKIP() << "no such file on Windows";
#endif
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string plan = c.path ? std::string(c.path) : dir.Write("plan.csv", PlanOfSize(c.bytes));
    std::string text;
    const BoundedRead read = ReadBounded(plan, 4 << 20, text);
    EXPECT_EQ(read, c.bytes <= (4u << 20) && !c.path ? BoundedRead::Read : BoundedRead::TooLarge);
    EXPECT_LE(text.size(), 4u << 20);

    const PrivateHomes homes(dir.Path());
    const ProgramRun run = RunProgram({VANTREL_CLI_PATH, "apply", plan}, dir.Path(), std::chrono::seconds(60));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.diagnostic), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Table, PlanSize,
                         testing::Values(
                             // Read whole and then refused for what it holds, not for its size.
                             PlanSizeCase{"exactly_4_mib", 4u << 20, nullptr, "the plan names no device"},
                             PlanSizeCase{"a_byte_more", (4u << 20) + 1, nullptr, "is larger than 4 MiB"},
                             PlanSizeCase{"endless_file", 0, "/dev/zero", "the plan /dev/zero is larger than 4 MiB"}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
