// vantrel-cli's output on a Windows console: Hangul shows whatever the console's code
// page, a character cut between two writes still shows whole, and the code page is left
// as it was found. Run on a terminal, which Wine makes the process's console (see
// CMakeLists.txt), and read back from the console's screen.

#include "ConsoleSystem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iostream>
#include <string>

namespace {

class Console : public testing::Test {
protected:
    void SetUp() override
    {
        DWORD mode = 0;
        ASSERT_TRUE(GetConsoleMode(out_, &mode)) << "standard output is no console: start the test on a terminal";
        ASSERT_TRUE(GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode));
        found_ = GetConsoleOutputCP();
    }
    void TearDown() override { SetConsoleOutputCP(found_); }

    // Where the next text will show.
    COORD Cursor() const
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        EXPECT_TRUE(GetConsoleScreenBufferInfo(out_, &info));
        return info.dwCursorPosition;
    }

    // What the screen holds from `at` on.
    std::u16string Shown(COORD at, DWORD count) const
    {
        std::wstring text(count, L'\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadConsoleOutputCharacterW(out_, text.data(), count, at, &read));
        text.resize(read);
        return std::u16string(text.begin(), text.end());
    }

    HANDLE out_ = GetStdHandle(STD_OUTPUT_HANDLE);
    UINT found_ = 0;
};

TEST_F(Console, CodePageIsLeftAsFound)
{
    for (const UINT codePage : {437u, 949u, 1252u}) {
        SCOPED_TRACE(codePage);
        ASSERT_TRUE(SetConsoleOutputCP(codePage));
        console::PrepareOutput();
        std::cout << "\xEA\xB0\x80\n" << std::flush;
        EXPECT_EQ(GetConsoleOutputCP(), codePage);
    }
}

// Code page 437 holds no Hangul: only UTF-16 to the console shows it. Standard error
// flushes after each <<, here in the middle of a character.
TEST_F(Console, HangulShowsWholeInACodePageWithoutIt)
{
    ASSERT_TRUE(SetConsoleOutputCP(437));
    console::PrepareOutput();
    std::cout << "\n" << std::flush;
    const COORD errorAt = Cursor();
    std::cerr << "\xEA\xB0";
    std::cerr << "\x80\xEB\x82\x98 1";
    EXPECT_EQ(Shown(errorAt, 4), u"\uAC00\uB098 1");

    std::cout << "\n" << std::flush;
    const COORD outputAt = Cursor();
    std::cout << "\xED\x98\x84\xEC\x9E\xA5 \xEC\x84\xA4\xEC\xA0\x95" << std::flush;   // 현장 설정
    EXPECT_EQ(Shown(outputAt, 5), u"\uD604\uC7A5 \uC124\uC815");
    std::cout << "\n" << std::flush;
}

}   // namespace
