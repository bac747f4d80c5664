// No copy of the device login stays in vantrel-cli's memory once a change is over: the
// commands run in this process against the simulator, then every writable page of the
// process (heap, stacks of the threads that have ended, static data) is read back through
// /proc/self/mem and searched for the password.
//
// The test itself must hold no plain copy: the password is made at random and kept only
// XOR-masked; it reaches the password file one byte at a time and the simulator through a
// wrapper script that reads that file. The search looks for it by two rolling hashes of
// every window of its length (Rabin-Karp), so that it never forms the text either: a
// compare with the unmasked bytes lets the compiler keep them on the stack.

#include "Commands.h"
#include "Environment.h"
#include "PrivateHomes.h"
#include "SimulatorProcess.h"
#include "TempDir.h"
#include "TestLan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#endif

namespace {

#ifdef __linux__

constexpr std::size_t SECRET_LENGTH = 24;

// Polynomial hashes modulo 2^64 of SECRET_LENGTH bytes, with two odd bases.
constexpr std::array<uint64_t, 2> BASES = {0x100000001B3ull, 0x9E3779B97F4A7C15ull};

uint64_t Power(uint64_t base, std::size_t exponent)
{
    uint64_t out = 1;
    while (exponent-- > 0)
        out *= base;
    return out;
}

// A random text of letters and digits, kept as `masked` XOR `mask`, and its hashes.
struct MaskedSecret {
    std::array<unsigned char, SECRET_LENGTH> masked{};
    std::array<unsigned char, SECRET_LENGTH> mask{};
    std::array<uint64_t, 2> hashes{};

    static MaskedSecret Random()
    {
        static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device device;
        std::mt19937_64 random(device());
        MaskedSecret secret;
        for (std::size_t i = 0; i < SECRET_LENGTH; ++i) {
            secret.mask[i] = static_cast<unsigned char>(1 + random() % 255);
            const auto plain = static_cast<unsigned char>(ALPHABET[random() % (sizeof ALPHABET - 1)]);
            secret.masked[i] = static_cast<unsigned char>(plain ^ secret.mask[i]);
            for (std::size_t h = 0; h < BASES.size(); ++h)
                secret.hashes[h] = secret.hashes[h] * BASES[h] + plain;
        }
        return secret;
    }

    unsigned char At(std::size_t i) const { return static_cast<unsigned char>(masked[i] ^ mask[i]); }

    // The secret into a new file, one byte at a time, with no buffer in between.
    bool WriteTo(const std::filesystem::path& path) const
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        bool written = true;
        for (std::size_t i = 0; i < SECRET_LENGTH && written; ++i) {
            volatile unsigned char byte = At(i);
            const unsigned char copy = byte;
            written = ::write(fd, &copy, 1) == 1;
            byte = 0;
        }
        return ::close(fd) == 0 && written;
    }
};

struct Place {
    uintptr_t address;
    std::string mapping;   // its line of /proc/self/maps
};

// Where the process's writable memory holds `secret`. Mappings past 1 GiB are a
// sanitizer's shadow, reserved but no place where the program keeps data: left out.
std::vector<Place> FindInOwnMemory(const MaskedSecret& secret)
{
    constexpr uintptr_t MOST_MAPPING = uintptr_t{1} << 30;
    constexpr std::size_t CHUNK = 1 << 20;
    std::vector<std::string> writable;
    {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            std::istringstream fields(line);
            std::string range, perms;
            fields >> range >> perms;
            if (perms.size() > 1 && perms[1] == 'w')
                writable.push_back(line);
        }
    }
    std::array<uint64_t, 2> outgoing{};   // what the byte leaving a window weighs
    for (std::size_t h = 0; h < BASES.size(); ++h)
        outgoing[h] = Power(BASES[h], SECRET_LENGTH);
    std::vector<Place> found;
    std::vector<unsigned char> buffer(CHUNK + SECRET_LENGTH);
    const int mem = ::open("/proc/self/mem", O_RDONLY);
    if (mem < 0)
        return {{0, "cannot open /proc/self/mem"}};
    for (const std::string& line : writable) {
        const uintptr_t start = std::stoull(line.substr(0, line.find('-')), nullptr, 16);
        const uintptr_t end = std::stoull(line.substr(line.find('-') + 1), nullptr, 16);
        if (end - start > MOST_MAPPING)
            continue;
        for (uintptr_t at = start; at < end; at += CHUNK) {
            const std::size_t want = static_cast<std::size_t>(std::min<uintptr_t>(end - at, CHUNK + SECRET_LENGTH - 1));
            const ssize_t got = ::pread(mem, buffer.data(), want, static_cast<off_t>(at));
            if (got < static_cast<ssize_t>(SECRET_LENGTH))
                continue;   // a guard page or an unreadable special mapping
            const unsigned char* bytes = buffer.data();
            const auto size = static_cast<std::size_t>(got);
            std::array<uint64_t, 2> hash{};
            for (std::size_t i = 0; i < size; ++i) {
                for (std::size_t h = 0; h < BASES.size(); ++h) {
                    hash[h] = hash[h] * BASES[h] + bytes[i];
                    if (i >= SECRET_LENGTH)
                        hash[h] -= outgoing[h] * bytes[i - SECRET_LENGTH];
                }
                const std::size_t window = i + 1 - SECRET_LENGTH;   // where the window ending at i starts
                if (i + 1 >= SECRET_LENGTH && window < CHUNK && hash == secret.hashes)
                    found.push_back({at + window, line});
            }
        }
    }
    ::close(mem);
    std::fill(buffer.begin(), buffer.end(), 0);
    return found;
}

std::string Describe(const std::vector<Place>& places)
{
    std::ostringstream text;
    for (const Place& p : places)
        text << "  at 0x" << std::hex << p.address << std::dec << " in " << p.mapping << '\n';
    return text.str();
}

const std::string kUser = "installer";
const std::string kMac = "02:56:44:00:20:01";
const std::string kOther = "02:56:44:00:20:02";

// A pseudo-terminal as standard input, for the password prompt: the password is typed
// once the prompt has turned the echo off (turning it off flushes what came before).
class TypedAtTerminal {
public:
    explicit TypedAtTerminal(const MaskedSecret& password)
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        const int terminal = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (terminal < 0)
            return;
        stdinBefore_ = ::dup(STDIN_FILENO);
        ::dup2(terminal, STDIN_FILENO);
        ::close(terminal);
        typist_ = std::thread([this, &password] { Type(password); });
    }
    ~TypedAtTerminal()
    {
        if (typist_.joinable())
            typist_.join();
        if (stdinBefore_ >= 0) {
            ::dup2(stdinBefore_, STDIN_FILENO);
            ::close(stdinBefore_);
        }
        if (master_ >= 0)
            ::close(master_);
    }
    bool Ready() const { return stdinBefore_ >= 0; }

private:
    void Type(const MaskedSecret& password)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        termios mode{};
        while (std::chrono::steady_clock::now() < deadline) {
            if (::tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ECHO) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (std::size_t i = 0; i < SECRET_LENGTH; ++i) {
            const unsigned char byte = password.At(i);
            if (::write(master_, &byte, 1) != 1)
                return;
        }
        const char end = '\n';
        if (::write(master_, &end, 1) != 1)
            return;
    }

    int master_ = -1;
    int stdinBefore_ = -1;
    std::thread typist_;
};

struct ChangeCase {
    const char* name;
    std::vector<std::string> args;   // after the login and the interface
    std::string plan;                // the plan file's text, for apply
    bool typed = false;              // the password typed at the prompt, not from the file
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class LoginMemory : public testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override
    {
        REQUIRE_TEST_LAN();
        ASSERT_TRUE(dir_.Made());
        homes_ = std::make_unique<PrivateHomes>(dir_.Path());
        std::filesystem::create_directories(dir_.Path() / "config" / "vantrel");
        dir_.Write("config/vantrel/vantrel.conf", "reply_timeout_seconds = 2\n");
    }

    TempDir dir_;
    std::unique_ptr<PrivateHomes> homes_;
};

// The search itself: it finds a secret this test put on its heap and its stack.
TEST(OwnMemorySearch, FindsASecretOnTheHeapAndTheStack)
{
    const MaskedSecret marker = MaskedSecret::Random();
    std::vector<unsigned char> heap(SECRET_LENGTH);
    volatile unsigned char stack[SECRET_LENGTH];
    for (std::size_t i = 0; i < SECRET_LENGTH; ++i) {
        heap[i] = marker.At(i);
        stack[i] = marker.At(i);
    }
    const std::vector<Place> found = FindInOwnMemory(marker);
    const auto holds = [&](const void* at) {
        return std::any_of(found.begin(), found.end(),
                           [&](const Place& p) { return p.address == reinterpret_cast<uintptr_t>(at); });
    };
    EXPECT_TRUE(holds(heap.data())) << Describe(found);
    EXPECT_TRUE(holds(const_cast<unsigned char*>(stack))) << Describe(found);
    std::fill(heap.begin(), heap.end(), 0);
    for (auto& byte : stack)
        byte = 0;
}

TEST_P(LoginMemory, NoCopyOfThePasswordIsLeftOnceTheChangeIsOver)
{
    const ChangeCase& c = GetParam();
    const MaskedSecret password = MaskedSecret::Random();
    const std::filesystem::path passwordFile = dir_.Path() / "password";
    ASSERT_TRUE(password.WriteTo(passwordFile));

    // The simulator learns the login from the file, through a shell: the right login is
    // what makes its devices answer success.
    const std::filesystem::path wrapper = dir_.Path() / "devsim-with-login";
    {
        std::ofstream script(wrapper);
        script << "#!/bin/sh\nexec '" << SimulatorProcess::DevsimPath() << "' --login '" << kUser << ":'\"$(cat '"
               << passwordFile.string() << "')\" \"$@\"\n";
    }
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    ScopedEnvironment devsim;
    devsim.Set("VANTREL_DEVSIM", wrapper.string());
    SimulatorProcess sim({"--device", "mac=" + kMac + ",ip=10.9.0.60", "--device", "mac=" + kOther + ",ip=10.9.0.61"});
    ASSERT_TRUE(sim.Ready()) << sim.Error();

    std::vector<std::string> args = c.args;
    if (!c.plan.empty())
        args.insert(args.begin() + 1, dir_.Write("plan.csv", c.plan));
    for (const std::string& more : {std::string("--user"), kUser, std::string("--interface"), TestLan().pcIf,
                                    std::string("--wait"), std::string("1")})
        args.push_back(more);
    if (!c.typed)
        args.insert(args.end(), {"--password-file", passwordFile.string()});
    CliOptions options;
    std::string error;
    ASSERT_TRUE(ParseCliOptions(args, options, error)) << error;

    std::optional<TypedAtTerminal> terminal;
    if (c.typed) {
        terminal.emplace(password);
        if (!terminal->Ready())
            GTEST_SKIP() << "no pseudo-terminal can be opened here for the password prompt";
    }
    std::ostringstream out;
    std::streambuf* const stdoutBefore = std::cout.rdbuf(out.rdbuf());
    const int status = RunCommand(options);
    std::cout.rdbuf(stdoutBefore);
    terminal.reset();
    // Success proves that the password went all the way: file or terminal, plan, request,
    // device.
    ASSERT_EQ(status, EXIT_ALL_DONE) << out.str();
    EXPECT_NE(out.str().find(" ok"), std::string::npos) << out.str();

    const std::vector<Place> found = FindInOwnMemory(password);
    EXPECT_TRUE(found.empty()) << found.size() << " copies of the password left:\n" << Describe(found);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LoginMemory,
    testing::Values(ChangeCase{"set", {"set", "--mac", kMac, "--static", "10.9.0.150"}, ""},
                    ChangeCase{"apply", {"apply"}, "mac,ip\n" + kMac + ",10.9.0.151\n" + kOther + ",10.9.0.152\n"},
                    ChangeCase{"set_typed_at_the_prompt", {"set", "--mac", kMac, "--dhcp"}, "", true}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

#else

TEST(LoginMemory, NoCopyOfThePasswordIsLeftOnceTheChangeIsOver)
{
    GTEST_SKIP() << "reads the process's memory through /proc/self/maps and /proc/self/mem, which only Linux has";
}

#endif

}   // namespace
