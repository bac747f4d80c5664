// vantrel.exe itself in the private test LAN, driven from outside as a user's tools see
// it: its window found by caption, its controls by their ids, the list view's texts read
// out of the program's memory. Against the simulator: the first probe on binding, the
// devices in the table with their texts, and a sequential change of two of them; sixty
// devices whose settings all differ, renumbered, each sent its own settings. And a
// start-up that fails: the program in a folder whose name no ANSI code page holds, with
// the answer port taken, shows its main window (with a taskbar button of its own) before
// the error box it owns, and reads the settings file of that folder.

#include "DeviceFactory.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "ProcessWindows.h"   // after winsock2.h, which must come before windows.h

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int IDC_DEVICE_LIST = 1000;
constexpr int IDC_USER_ID = 1094;
constexpr int IDC_PASSWORD = 1095;
constexpr int IDC_NETWORK = 1096;
constexpr int IDC_NET_APPLY = 1;
constexpr int IDC_NET_IP = 1175;
constexpr int IDC_NET_GATEWAY = 1177;
constexpr int IDC_NET_SEQUENTIAL = 1188;
constexpr int IDC_NET_HTTP_PORT = 1107;
constexpr int IDC_NET_HTTPS = 1086;
constexpr int COL_RESULT = 8;
// Column 0 holds the row number, 1 to 7 the device's texts and 8 the result, which makes nine.
constexpr int kColumns = 9;
constexpr auto kTimeout = 20s;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = kTimeout)
{
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A list view of another process: its item texts and check boxes go through a block of
// that process's memory, as pointers in list-view messages are the owner's.
class RemoteListView {
public:
    RemoteListView(HANDLE process, HWND list) : process_(process), list_(list)
    {
        block_ = static_cast<char*>(VirtualAllocEx(process, nullptr, kBlock, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteListView()
    {
        if (block_)
            VirtualFreeEx(process_, block_, 0, MEM_RELEASE);
    }
    bool Ok() const { return block_ != nullptr; }

    // No pointer is passed, so this message needs no block.
    int Rows() const { return int(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }

    std::wstring Text(int row, int column) const
    {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<wchar_t*>(block_ + sizeof item);
        item.cchTextMax = kTextChars;
        if (!WriteProcessMemory(process_, block_, &item, sizeof item, nullptr))
            return L"<unwritable>";
        const auto length = SendMessageW(list_, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(block_));
        std::wstring text(size_t(length), L'\0');
        if (length > 0
            && !ReadProcessMemory(process_, item.pszText, text.data(), size_t(length) * sizeof(wchar_t), nullptr))
            return L"<unreadable>";
        return text;
    }

    // The row's check box, as the user's click sets it: state image 2 (checked).
    bool Check(int row) const
    {
        LVITEMW item{};
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        return WriteProcessMemory(process_, block_, &item, sizeof item, nullptr)
            && SendMessageW(list_, LVM_SETITEMSTATE, WPARAM(row), LPARAM(block_));
    }

private:
    static constexpr int kTextChars = 256;
    static constexpr size_t kBlock = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
    HANDLE process_;
    HWND list_;
    char* block_ = nullptr;
};

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

// The program of this tree's Windows build (through drive Z:, the Linux root), with
// the settings file beside it.
class Program {
public:
    bool Start(std::string& error, const std::wstring& exe = VANTREL_EXE, const std::wstring& arguments = L"")
    {
        std::wstring command = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) {
            error = "CreateProcess failed: " + std::to_string(GetLastError());
            return false;
        }
        started_ = true;
        return true;
    }
    ~Program()
    {
        if (!started_)
            return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info_.hProcess, 99);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    DWORD Pid() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }

    // Its exit code once it has ended within `timeout`, else STILL_ACTIVE.
    DWORD WaitForExit(std::chrono::milliseconds timeout) const
    {
        // STILL_ACTIVE is 259, so a program that hangs can't pass for one that ended with 0.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(info_.hProcess, DWORD(timeout.count())) == WAIT_OBJECT_0)
            GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

// The visible window of process `pid` that another window owns (a message box), or
// none; with `owner`, one that window owns.
HWND FindOwnedWindow(DWORD pid, HWND owner = nullptr)
{
    struct Search {
        DWORD pid;
        HWND owner;
        HWND found = nullptr;
    } search{pid, owner};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            const HWND by = GetWindow(window, GW_OWNER);
            if (process == s.pid && IsWindowVisible(window) && by && (!s.owner || by == s.owner)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every text of a window's children (a message box's message is one of them).
std::wstring ChildTexts(HWND window)
{
    std::wstring texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        texts += text;
        texts += L'\n';
    }
    return texts;
}

// Waits for the question the Network dialog asks before it sends, and answers Yes; its
// text, or nothing when none came.
std::wstring AnswerYes(DWORD pid, HWND dialog)
{
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = FindOwnedWindow(pid, dialog)) != nullptr; }))
        return {};
    const std::wstring texts = ChildTexts(box);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), LPARAM(GetDlgItem(box, IDYES)));
    return texts;
}

std::wstring ItemText(HWND window, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(window, id, text, 128);
    return text;
}

// UDP port 8911 of every address, held while it lives: the window's listener cannot bind.
class TakenAnswerPort {
public:
    TakenAnswerPort()
    {
        WSADATA data{};
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        socket_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(8911);
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        bound_ = socket_ != INVALID_SOCKET && bind(socket_, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0;
    }
    ~TakenAnswerPort()
    {
        if (socket_ != INVALID_SOCKET)
            closesocket(socket_);
        if (started_)
            WSACleanup();
    }
    bool Bound() const { return bound_; }

private:
    bool started_ = false;
    SOCKET socket_ = INVALID_SOCKET;
    bool bound_ = false;
};

std::vector<LoggedDatagram> OfType(const SimulatorProcess& simulator, int type)
{
    std::vector<LoggedDatagram> found;
    for (const LoggedDatagram& d : simulator.Datagrams())
        if (d.type == type)
            found.push_back(d);
    return found;
}

std::string Field(const std::vector<uint8_t>& bytes, size_t offset, size_t width)
{
    std::string text;
    for (size_t i = offset; i < offset + width && i < bytes.size() && bytes[i]; ++i)
        text += char(bytes[i]);
    return text;
}

}   // namespace

TEST(Program, FindsTheDevicesAndChangesTwoInSequence)
{
    REQUIRE_TEST_LAN();
    // Shown in column order: MAC, Product, Model, Type, Licensed, Address, Version.
    const std::vector<std::pair<std::string, std::vector<std::wstring>>> devices = {
        {"mac=02:56:44:00:02:00,ip=10.9.0.110,kind=0,model=7,type=1,licensed=1,version=3.0.1",
         {L"02:56:44:00:02:00", L"Server", L"Elevator", L"1", L"Yes", L"10.9.0.110", L"3.0.1"}},
        {"mac=02:56:44:00:02:01,ip=10.9.0.111,kind=1,model=1,type=512,licensed=0,version=3.0.2",
         {L"02:56:44:00:02:01", L"1 Door", L"Tundra", L"512", L"No", L"10.9.0.111", L"3.0.2"}},
        {"mac=02:56:44:00:02:02,ip=10.9.0.112,kind=4,model=3,type=0,licensed=1,version=1.0.0",
         {L"02:56:44:00:02:02", L"4 Door", L"Meridian", L"N/A", L"Yes", L"10.9.0.112", L"1.0.0"}},
    };
    std::vector<std::string> args = {"--login", "installer:s3cret%"};
    for (const auto& [spec, texts] : devices)
        args.insert(args.end(), {"--device", spec});
    SimulatorProcess simulator(args);
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();

    Program program;
    std::string error;
    const auto started = Clock::now();
    ASSERT_TRUE(program.Start(error)) << error;

    // The first probe goes out as the window binds, before anyone presses Scan.
    ASSERT_TRUE(WaitFor([&] { return !OfType(simulator, 1).empty(); })) << "no probe reached the devices";
    const auto probed = Clock::now();
    const std::vector<LoggedDatagram> probes = OfType(simulator, 1);
    EXPECT_EQ(probes[0].to, "255.255.255.255");
    EXPECT_EQ(probes[0].from, TestLan().pcIp + ":8901");
    std::printf("start to first probe: %lld ms\n",
                (long long)std::chrono::duration_cast<std::chrono::milliseconds>(probed - started).count());

    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = FindProcessWindow(program.Pid(), L"Vantrel")) != nullptr; }));
    RemoteListView list(program.Handle(), GetDlgItem(main, IDC_DEVICE_LIST));
    ASSERT_TRUE(list.Ok());
    ASSERT_TRUE(WaitFor([&] { return list.Rows() == int(devices.size()); })) << list.Rows() << " rows";

    std::map<std::wstring, std::vector<std::wstring>> shown;
    for (int row = 0; row < list.Rows(); ++row) {
        EXPECT_EQ(list.Text(row, 0), L" " + std::to_wstring(row + 1));
        std::vector<std::wstring> texts;
        for (int column = 1; column < COL_RESULT; ++column)
            texts.push_back(list.Text(row, column));
        EXPECT_EQ(list.Text(row, COL_RESULT), L"");
        shown[texts.front()] = texts;
    }
    for (const auto& [spec, texts] : devices)
        EXPECT_EQ(shown[texts.front()], texts);
    EXPECT_EQ(
        int(SendMessageW(reinterpret_cast<HWND>(SendMessageW(GetDlgItem(main, IDC_DEVICE_LIST), LVM_GETHEADER, 0, 0)),
                         HDM_GETITEMCOUNT, 0, 0)),
        kColumns);

    // Two rows checked, the login typed, Network: sequential addresses from .250.
    ASSERT_TRUE(list.Check(0));
    ASSERT_TRUE(list.Check(1));
    const std::wstring firstMac = list.Text(0, 1), secondMac = list.Text(1, 1);
    SetDlgItemTextW(main, IDC_USER_ID, L"installer");
    SetDlgItemTextW(main, IDC_PASSWORD, L"s3cret%");
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDC_NETWORK, BN_CLICKED), LPARAM(GetDlgItem(main, IDC_NETWORK)));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindProcessWindow(program.Pid(), L"Network")) != nullptr; }));
    SetDlgItemTextW(dialog, IDC_NET_IP, L"192.168.0.250");
    SetDlgItemTextW(dialog, IDC_NET_GATEWAY, L"192.168.0.254");   // in the new subnet: no question
    SendMessageW(GetDlgItem(dialog, IDC_NET_SEQUENTIAL), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_NET_SEQUENTIAL), BM_GETCHECK, 0, 0), BST_CHECKED);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_NET_APPLY, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_NET_APPLY)));
    const std::wstring question = AnswerYes(program.Pid(), dialog);   // what will change
    EXPECT_NE(question.find(L"192.168.0.250"), std::wstring::npos) << Narrow(question);
    EXPECT_NE(question.find(L"192.168.0.251"), std::wstring::npos) << Narrow(question);

    for (int row : {0, 1})
        EXPECT_TRUE(WaitFor([&] { return list.Text(row, COL_RESULT) == L"Network setup successful"; }))
            << "row " << row << ": "
            << std::string(list.Text(row, COL_RESULT).begin(), list.Text(row, COL_RESULT).end());
    EXPECT_EQ(list.Text(2, COL_RESULT), L"");

    const std::vector<LoggedDatagram> requests = OfType(simulator, 2);
    ASSERT_EQ(requests.size(), 2u);
    const std::wstring expectedMacs[] = {firstMac, secondMac};
    const char* expectedAddresses[] = {"192.168.0.250", "192.168.0.251"};
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(Wide(Field(requests[k].bytes, 32, 20)), expectedMacs[k]);
        EXPECT_EQ(Field(requests[k].bytes, 93, 20), expectedAddresses[k]);
        EXPECT_EQ(Field(requests[k].bytes, 218, 50), "installer");
    }

    // The close box ends the program normally.
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.WaitForExit(10s), 0u);
}

// vantrel --plan FILE: once the first scan has settled, the plan's device is checked and
// shows its planned change while the one question is open; Yes sends it. The login is the
// shipped default, which the simulator's devices take.
TEST(Program, OpensThePlanOnItsCommandLineAndSendsItOnYes)
{
    REQUIRE_TEST_LAN();
    SimulatorProcess simulator({"--device", "mac=02:56:44:00:03:00,ip=10.9.0.120,mode=static,gw=10.9.0.254", "--device",
                                "mac=02:56:44:00:03:01,ip=10.9.0.121,mode=static,gw=10.9.0.254"});
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    const std::filesystem::path plan = std::filesystem::temp_directory_path() / "vantrel-program-plan.csv";
    std::ofstream(plan, std::ios::binary) << "mac,ip,gateway\r\n02:56:44:00:03:01,10.9.0.221,10.9.0.254\r\n";

    Program program;
    std::string error;
    ASSERT_TRUE(program.Start(error, VANTREL_EXE, L"--plan \"" + plan.wstring() + L"\"")) << error;
    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = FindProcessWindow(program.Pid(), L"Vantrel")) != nullptr; }));
    RemoteListView list(program.Handle(), GetDlgItem(main, IDC_DEVICE_LIST));
    ASSERT_TRUE(list.Ok());
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = FindOwnedWindow(program.Pid())) != nullptr; })) << "no question";
    const std::wstring asked = ChildTexts(question);
    EXPECT_NE(asked.find(L"Send 1 change request?"), std::wstring::npos) << std::string(asked.begin(), asked.end());
    int row = -1;
    for (int r = 0; r < list.Rows(); ++r)
        if (list.Text(r, 1) == L"02:56:44:00:03:01")
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.Text(row, COL_RESULT), L"Planned: ip 10.9.0.121 \u2192 10.9.0.221");
    EXPECT_TRUE(OfType(simulator, 2).empty()) << "nothing before the answer";

    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), LPARAM(GetDlgItem(question, IDYES)));
    EXPECT_TRUE(WaitFor([&] { return list.Text(row, COL_RESULT) == L"Network setup successful"; }))
        << std::string(list.Text(row, COL_RESULT).begin(), list.Text(row, COL_RESULT).end());
    const std::vector<LoggedDatagram> requests = OfType(simulator, 2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Field(requests[0].bytes, 32, 20), "02:56:44:00:03:01");
    EXPECT_EQ(Field(requests[0].bytes, 93, 20), "10.9.0.221");
    EXPECT_EQ(Field(requests[0].bytes, 218, 50), "wrelk");

    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.WaitForExit(10s), 0u);
    std::error_code ignored;
    std::filesystem::remove(plan, ignored);
}

// Sixty devices whose settings all differ, every one checked: the dialog shows HTTPS
// partly checked and the ports empty (they differ); renumbered, each request carries the
// device's own netmask, gateway, DNS, HTTPS switch, ports and master, and a re-scan lists
// them at their new addresses.
TEST(Program, RenumberingDevicesThatDifferSendsEachItsOwnSettings)
{
    REQUIRE_TEST_LAN();
    constexpr int kDevices = 60;
    SimulatorProcess simulator({"--count", std::to_string(kDevices), "--varied", "--login", "installer:pw"});
    ASSERT_TRUE(simulator.Ready()) << simulator.Error();
    std::map<std::wstring, SimDevice> own;   // as devsim made them, by MAC
    for (int i = 0; i < kDevices; ++i) {
        SimDevice d = GeneratedDevice(std::size_t(i), 0);
        VarySettings(std::size_t(i), d);
        own[Wide(d.mac)] = d;
    }

    Program program;
    std::string error;
    ASSERT_TRUE(program.Start(error)) << error;
    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = FindProcessWindow(program.Pid(), L"Vantrel")) != nullptr; }));
    RemoteListView list(program.Handle(), GetDlgItem(main, IDC_DEVICE_LIST));
    ASSERT_TRUE(list.Ok());
    ASSERT_TRUE(WaitFor([&] { return list.Rows() == kDevices; })) << list.Rows() << " rows";
    std::vector<std::wstring> order;
    for (int row = 0; row < kDevices; ++row) {
        ASSERT_TRUE(list.Check(row));
        order.push_back(list.Text(row, 1));
        ASSERT_TRUE(own.contains(order.back())) << Narrow(order.back());
    }
    SetDlgItemTextW(main, IDC_USER_ID, L"installer");
    SetDlgItemTextW(main, IDC_PASSWORD, L"pw");
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDC_NETWORK, BN_CLICKED), LPARAM(GetDlgItem(main, IDC_NETWORK)));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindProcessWindow(program.Pid(), L"Network")) != nullptr; }));
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_NET_HTTPS), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(ItemText(dialog, IDC_NET_HTTP_PORT), L"");
    EXPECT_EQ(ItemText(dialog, IDC_NET_IP), L"");
    SendMessageW(GetDlgItem(dialog, IDC_NET_SEQUENTIAL), BM_CLICK, 0, 0);
    SetDlgItemTextW(dialog, IDC_NET_IP, L"10.9.0.180");
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_NET_APPLY, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_NET_APPLY)));
    const std::wstring question = AnswerYes(program.Pid(), dialog);
    EXPECT_NE(question.find(L"10.9.0.180"), std::wstring::npos) << Narrow(question);
    EXPECT_NE(question.find(L"10.9.0.239"), std::wstring::npos) << Narrow(question);

    for (int row = 0; row < kDevices; ++row)
        ASSERT_TRUE(WaitFor([&] { return list.Text(row, COL_RESULT) == L"Network setup successful"; }, kTimeout + 30s))
            << "row " << row << ": " << Narrow(list.Text(row, COL_RESULT));

    std::map<std::wstring, std::vector<uint8_t>> requests;
    for (const LoggedDatagram& d : OfType(simulator, 2))
        requests[Wide(Field(d.bytes, 32, 20))] = d.bytes;
    ASSERT_EQ(requests.size(), size_t(kDevices));
    for (int k = 0; k < kDevices; ++k) {
        const SimDevice& d = own.at(order[size_t(k)]);
        const std::vector<uint8_t>& r = requests.at(order[size_t(k)]);
        SCOPED_TRACE(d.mac);
        EXPECT_EQ(Field(r, 93, 20), "10.9.0." + std::to_string(180 + k));
        EXPECT_EQ(Field(r, 113, 20), d.netmask);
        EXPECT_EQ(Field(r, 133, 20), d.gateway);
        EXPECT_EQ(Field(r, 153, 20), d.dns1);
        EXPECT_EQ(Field(r, 173, 20), d.dns2);
        EXPECT_EQ(r[193], d.httpsEnabled);
        EXPECT_EQ(r[194] | r[195] << 8, d.httpPort);
        EXPECT_EQ(r[196] | r[197] << 8, d.httpsPort);
        EXPECT_EQ(Field(r, 198, 20), d.master);
    }
    // The probe once every reply is in: each row at its new address.
    for (int row = 0; row < kDevices; ++row)
        EXPECT_TRUE(WaitFor([&] { return list.Text(row, 6) == L"10.9.0." + std::to_wstring(180 + row); }))
            << "row " << row << ": " << Narrow(list.Text(row, 6));

    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.WaitForExit(10s), 0u);
}

TEST(Program, StartUpErrorFromAFolderNoCodePageHoldsComesAfterItsWindow)
{
    REQUIRE_TEST_LAN();
    // "현장 ไทย": Hangul and Thai, which neither a Korean nor a Western code page holds both of.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path()
        / (L"vantrel-" + std::to_wstring(GetCurrentProcessId()) + L" \uD604\uC7A5 \u0E44\u0E17\u0E22");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup()
        {
            std::error_code e;
            std::filesystem::remove_all(folder, e);
        }
    } cleanup{folder};
    const std::filesystem::path exe = folder / L"vantrel.exe";
    std::filesystem::copy_file(std::filesystem::path(VANTREL_EXE), exe);
    std::ofstream(folder / L"vantrel.conf") << "default_credentials = site-login\n";

    TakenAnswerPort port;
    ASSERT_TRUE(port.Bound()) << "cannot take port 8911: " << WSAGetLastError();
    Program program;
    std::string error;
    ASSERT_TRUE(program.Start(error, exe.wstring())) << error;

    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindOwnedWindow(program.Pid())) != nullptr; })) << "no error box";
    const HWND main = GetWindow(box, GW_OWNER);
    wchar_t caption[64] = {};
    GetWindowTextW(main, caption, 64);
    EXPECT_STREQ(caption, L"Vantrel");
    EXPECT_TRUE(IsWindowVisible(main)) << "the box stands without its window";
    EXPECT_NE(ChildTexts(box).find(L"8911"), std::wstring::npos);
    // Its own taskbar button, as its template gives it.
    EXPECT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_APPWINDOW) << std::hex << GetWindowLongW(main, GWL_EXSTYLE);
    // The settings file beside the program, in that folder.
    EXPECT_EQ(ItemText(main, IDC_USER_ID), L"site-login");

    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.WaitForExit(10s), 0u);
}
