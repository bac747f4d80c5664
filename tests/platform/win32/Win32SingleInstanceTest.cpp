// One window program per user session under Wine: this test claims it as the program
// does and shows the main window minimised; vantrel.exe started beside it brings that
// window back, says so and ends with status 0, and --version still answers. (A killed
// program leaves nothing behind: the system lets go of its mutex.)

#include "Win32TestDialog.h"

#include "Resource.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Ended {
    DWORD status = STILL_ACTIVE;
    std::string said;   // standard output and error
};

// vantrel.exe with `arguments`, its output in a file; the thread's messages are handled
// while it runs, as the window it may bring forward is this thread's.
Ended RunProgram(const std::wstring& arguments)
{
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / (L"vantrel-instance-" + std::to_wstring(GetCurrentProcessId()));
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = CreateFileW(output.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = startup.hStdError = file;
    std::wstring command = L"\"" VANTREL_EXE L"\" " + arguments;
    PROCESS_INFORMATION process{};
    Ended ended;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        const bool done = PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; });
        if (!done)
            TerminateProcess(process.hProcess, 99);
        GetExitCodeProcess(process.hProcess, &ended.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
    }
    CloseHandle(file);
    std::ostringstream text;
    text << std::ifstream(output, std::ios::binary).rdbuf();
    ended.said = text.str();
    DeleteFileW(output.wstring().c_str());
    return ended;
}

TEST(Win32SingleInstance, ALaterStartBringsTheMinimisedWindowBackAndEnds)
{
    // Should it not find the window, the program would open its own and listen.
    REQUIRE_TEST_LAN();
    ASSERT_EQ(TestSystem().ClaimInstance(), InstanceClaim::First);

    TestDialog main(IDD_MAIN);
    Ended later, version;
    bool wasIconic = false, restored = false;
    main.Run([&] {
        ShowWindow(main.Handle(), SW_MINIMIZE);
        wasIconic = IsIconic(main.Handle());
        later = RunProgram(L"");
        restored = PumpUntil([&] { return !IsIconic(main.Handle()); });
        version = RunProgram(L"--version");
    });
    EXPECT_TRUE(wasIconic);
    EXPECT_EQ(later.status, 0u) << later.said;
    EXPECT_NE(later.said.find("vantrel: already running; its window was brought forward"), std::string::npos)
        << later.said;
    EXPECT_TRUE(restored) << "the window stayed minimised";
    EXPECT_EQ(version.status, 0u);
    EXPECT_EQ(version.said.rfind("vantrel ", 0), 0u) << version.said;
}

}   // namespace
