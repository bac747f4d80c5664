// The real simulator program in the test LAN, seen from the pc side: it answers probes
// and change requests over the veth link and logs what it received.

#include "TestLan.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <ostream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One datagram as Receive() returns it. The sender's address comes without its port, and the
// destination stays empty if the kernel attached no packet information.
struct Received {
    Bytes bytes;
    std::string from;
    std::string to;   // destination address
};

// The PC's two ports: answers arrive on 0.0.0.0:8911 of lan0, questions leave from
// the pc address's port 8901.
class PcPorts {
public:
    // The && chain stops at the first call that fails, so a test that finds ok() false can print
    // errno as the reason. The listening socket is tied to the interface before Bind(), so its
    // wildcard address takes traffic from the test LAN only. Without SO_BROADCAST the kernel
    // refuses sendto() to a broadcast address.
    PcPorts()
    {
        const int on = 1;
        // Answers queue here until the test reads them: 500 answers of 215 bytes are 107,500 bytes
        // of payload alone. The kernel may grant less than the megabyte asked for.
        const int buffer = 1 << 20;
        listen_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        send_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const std::string& dev = TestLan().pcIf;
        ok_ = listen_ >= 0 && send_ >= 0
           && ::setsockopt(listen_, SOL_SOCKET, SO_BINDTODEVICE, dev.c_str(), dev.size()) == 0
           && ::setsockopt(listen_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0
           && ::setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer) == 0
           && Bind(listen_, "0.0.0.0", 8911) && ::setsockopt(send_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0
           && Bind(send_, TestLan().pcIp, 8901);
    }
    ~PcPorts()
    {
        if (listen_ >= 0)
            ::close(listen_);
        if (send_ >= 0)
            ::close(send_);
    }
    bool ok() const { return ok_; }

    bool Send(const Bytes& datagram, const std::string& to)
    {
        const sockaddr_in dest = Address(to, 8901);
        return ::sendto(send_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&dest),
                        sizeof dest)
            == static_cast<ssize_t>(datagram.size());
    }

    // Waits up to timeoutMs for one datagram. A timeout and a failed call both give nullopt, so a
    // caller that gets nothing cannot tell them apart.
    std::optional<Received> Receive(int timeoutMs = 5000)
    {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1)
            return std::nullopt;
        // Larger than the biggest UDP payload over IPv4, 65,507 bytes, so no datagram is cut
        // short.
        Bytes buffer(65536);
        sockaddr_in from{};
        iovec iov{buffer.data(), buffer.size()};
        // The control messages are read in place as cmsghdr, so the buffer needs that type's
        // alignment. CMSG_SPACE adds the header and padding to the payload's size.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(listen_, &msg, 0);
        if (n < 0)
            return std::nullopt;
        Received r;
        r.bytes.assign(buffer.begin(), buffer.begin() + n);
        r.from = Text(from.sin_addr);
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                r.to = Text(info.ipi_addr);
            }
        }
        return r;
    }

private:
    static sockaddr_in Address(const std::string& ip, uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, ip.c_str(), &a.sin_addr);
        return a;
    }
    static bool Bind(int fd, const std::string& ip, uint16_t port)
    {
        const sockaddr_in a = Address(ip, port);
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    static std::string Text(in_addr a)
    {
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &a, text, sizeof text);
        return text;
    }

    int listen_ = -1;
    int send_ = -1;
    bool ok_ = false;
};

// Copies the characters without a terminating NUL; the zero-filled datagram supplies it when the
// text is shorter than its field. The caller keeps offset plus length inside the buffer.
void Put(Bytes& b, std::size_t offset, const std::string& text)
{
    std::memcpy(b.data() + offset, text.data(), text.size());
}

// Builds the 52-byte header and leaves the rest zero. Bytes 10 and 11 hold the length past the
// header, low byte first: a 318-byte request has 266 there, written as 0x0A, 0x01. size must be at
// least 52, or the subtraction wraps.
Bytes Datagram(std::size_t size, uint8_t type)
{
    Bytes b(size, 0);
    Put(b, 0, "kolvane");
    b[7] = 1;
    b[9] = type;
    b[10] = static_cast<uint8_t>(size - 52);
    b[11] = static_cast<uint8_t>((size - 52) >> 8);
    Put(b, 12, TestLan().pcMac);
    return b;
}

// The header already names the PC's MAC at byte 12; the device to change is named at byte 32. Only
// mode, address and login are filled in, so the request's other settings go out as zero bytes.
Bytes ChangeRequest(const std::string& mac, const std::string& newIp, const std::string& user,
                    const std::string& password)
{
    Bytes b = Datagram(318, 2);
    Put(b, 32, mac);
    b[92] = 1;
    Put(b, 93, newIp);
    Put(b, 218, user);
    Put(b, 268, password);
    return b;
}

// Reads up to the first NUL, so the field must have one before the datagram ends; a field filled
// to its last byte would run on into the next.
std::string TextAt(const Bytes& b, std::size_t offset) { return reinterpret_cast<const char*>(b.data() + offset); }

struct AnswerCase {
    const char* mode;
    const char* arrivesAt;   // destination address of the answers as the pc sees it
    // GoogleTest finds this by argument-dependent lookup and shows the mode in its messages
    // instead of the struct's raw bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "--answer " << c.mode; }
};

class DevsimLan : public ::testing::TestWithParam<AnswerCase> {};

// The ports are opened before the simulator starts and the probe leaves, so no answer can arrive
// before there is a socket to hold it.
TEST_P(DevsimLan, EveryDeviceAnswersOneProbeAndTheProbeIsLogged)
{
    REQUIRE_TEST_LAN();
    constexpr std::size_t kDevices = 500;
    PcPorts pc;
    ASSERT_TRUE(pc.ok()) << std::strerror(errno);
    SimulatorProcess sim({"--count", std::to_string(kDevices), "--answer", GetParam().mode});
    ASSERT_TRUE(sim.Ready()) << sim.Error();

    const Bytes probe = Datagram(52, 1);
    ASSERT_TRUE(pc.Send(probe, TestLan().pcBroadcast));
    std::set<std::string> macs;
    // Takes exactly as many datagrams as there are devices. A device that answered twice among
    // them would leave the set of MACs short of 500, so the size check after the loop catches
    // duplicates as well as silent devices.
    for (std::size_t i = 0; i < kDevices; ++i) {
        const auto answer = pc.Receive();
        ASSERT_TRUE(answer) << "after " << i << " answers";
        ASSERT_EQ(answer->bytes.size(), 215u);
        EXPECT_EQ(answer->bytes[9], 17);
        // The simulated devices share the simulator's one address as sender; they are told apart
        // by the MAC in the payload.
        EXPECT_EQ(answer->from, TestLan().devIp);
        EXPECT_EQ(answer->to, GetParam().arrivesAt);
        macs.insert(TextAt(answer->bytes, 12));
    }
    EXPECT_EQ(macs.size(), kDevices);

    // The log is written by another process, so the test waits for the line before it reads the
    // file.
    ASSERT_TRUE(sim.WaitForLogLines(1));
    const std::vector<LoggedDatagram> logged = sim.Datagrams();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].from, TestLan().pcIp + ":8901");
    EXPECT_EQ(logged[0].to, TestLan().pcBroadcast);
    EXPECT_EQ(logged[0].type, 1);
    EXPECT_EQ(logged[0].bytes, probe);
    EXPECT_EQ(sim.Stop(), 0);   // a clean end on SIGTERM
}

// The mode doubles as the test's name suffix, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AnswerModes, DevsimLan,
                         ::testing::Values(AnswerCase{"direct", "10.9.0.1"}, AnswerCase{"broadcast", "255.255.255.255"},
                                           AnswerCase{"directed", "10.9.0.255"}),
                         [](const auto& info) { return std::string(info.param.mode); });

// Microseconds since the Unix epoch, the form in which the log gives its arrival times.
int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// With --spread every device still answers once; the log tells when the probe came, on
// the clock this process reads.
TEST(DevsimLanSpread, EveryDeviceAnswersOnceAndTheProbeArrivalIsLogged)
{
    REQUIRE_TEST_LAN();
    constexpr std::size_t kDevices = 300;
    PcPorts pc;
    ASSERT_TRUE(pc.ok()) << std::strerror(errno);
    SimulatorProcess sim({"--count", std::to_string(kDevices), "--spread", "200"});
    ASSERT_TRUE(sim.Ready()) << sim.Error();

    // Taken before the probe is sent, as the later reading is taken after the last answer, so the
    // probe's arrival must lie between the two. A line without a time would parse as -1 and fail
    // the lower bound.
    const int64_t before = NowUs();
    ASSERT_TRUE(pc.Send(Datagram(52, 1), TestLan().pcBroadcast));
    std::set<std::string> macs;
    for (std::size_t i = 0; i < kDevices; ++i) {
        const auto answer = pc.Receive();
        ASSERT_TRUE(answer) << "after " << i << " answers";
        EXPECT_EQ(answer->bytes[9], 17);
        macs.insert(TextAt(answer->bytes, 12));
    }
    const int64_t after = NowUs();
    EXPECT_EQ(macs.size(), kDevices);

    ASSERT_TRUE(sim.WaitForLogLines(1));
    const std::vector<LoggedDatagram> logged = sim.Datagrams();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_GE(logged[0].timeUs, before);
    EXPECT_LE(logged[0].timeUs, after);
}

// Also with --burst, whose announcements are built before the probe: the next one after a
// change carries the new settings.
class DevsimLanChange : public ::testing::TestWithParam<const char*> {};

// The password holds a space, and the refused request differs from the accepted one by that space
// alone, so a login cut or squeezed at blanks would show here.
TEST_P(DevsimLanChange, RequestWithTheLoginChangesTheDeviceAndOthersAreRefused)
{
    REQUIRE_TEST_LAN();
    PcPorts pc;
    ASSERT_TRUE(pc.ok()) << std::strerror(errno);
    const std::string mac = "02:56:44:00:10:01";
    std::vector<std::string> args = {"--device", "mac=" + mac + ",ip=10.9.0.50", "--login", "installer:pa ss"};
    // The empty parameter stands for the plain run and must not reach the simulator as an argument
    // of its own.
    if (*GetParam() != '\0')
        args.push_back(GetParam());
    SimulatorProcess sim(args);
    ASSERT_TRUE(sim.Ready()) << sim.Error();

    const Bytes refused = ChangeRequest(mac, "10.9.0.60", "installer", "pass");
    const Bytes accepted = ChangeRequest(mac, "10.9.0.60", "installer", "pa ss");
    // Waiting for the reply before the next request keeps the log in sending order: refused,
    // accepted, then the probe. That is why logged[1] below is the accepted one.
    for (const auto& [request, result] : {std::pair{refused, 1}, std::pair{accepted, 0}}) {
        ASSERT_TRUE(pc.Send(request, "255.255.255.255"));
        const auto reply = pc.Receive();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->bytes.size(), 93u);
        EXPECT_EQ(reply->bytes[9], 18);
        EXPECT_EQ(TextAt(reply->bytes, 12), mac);
        EXPECT_EQ(reply->bytes[92], result);
    }
    ASSERT_TRUE(pc.Send(Datagram(52, 1), "255.255.255.255"));
    const auto announcement = pc.Receive();
    ASSERT_TRUE(announcement);
    EXPECT_EQ(TextAt(announcement->bytes, 52), "10.9.0.60");

    ASSERT_TRUE(sim.WaitForLogLines(3));
    const std::vector<LoggedDatagram> logged = sim.Datagrams();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[1].to, "255.255.255.255");
    EXPECT_EQ(logged[1].bytes, accepted);
}

// Neither parameter can serve as a test name, one being empty and the other holding hyphens, so
// both are mapped to words.
INSTANTIATE_TEST_SUITE_P(Answering, DevsimLanChange, ::testing::Values("", "--burst"),
                         [](const auto& info) { return std::string(*info.param ? "burst" : "one_by_one"); });

}   // namespace
