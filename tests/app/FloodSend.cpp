// app_flood_send: a flood of announcements from the devices' namespace of the test LAN,
// for the window's flood benchmarks (Linux, and the Windows one under Wine through
// LinuxProgram). Every announcement is of a MAC not sent before; between them go
// malformed datagrams (wrong magic, cut short, a wrong type, random bytes). An
// announcement cut inside its fields is still read, the missing bytes as zero, so a
// fifth of the malformed ones bring a new MAC too (from 02:56:44:EE:..).
//
//   app_flood_send DESTINATION_IP [--port P] [--rate N] [--malformed N] [--seconds S]
//
// N a second each (defaults 3000 and 3000), for S seconds (default 60), on port P (8911).
// Prints what it sent on ending.

#include "DeviceFactory.h"
#include "DeviceWire.h"
#include "TestLan.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <random>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    std::string destination;
    int port = 8911;
    long rate = 3000;
    long malformed = 3000;
    long seconds = 60;
};

bool Number(const char* text, long max, long& out)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0 || value > max)
        return false;
    out = value;
    return true;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (arg.starts_with("--") && i + 1 < argc) {
            const char* text = argv[++i];
            if (arg == "--port" && Number(text, 65535, value) && value > 0)
                o.port = static_cast<int>(value);
            else if (arg == "--rate" && Number(text, 1000000, value))
                o.rate = value;
            else if (arg == "--malformed" && Number(text, 1000000, value))
                o.malformed = value;
            else if (arg == "--seconds" && Number(text, 86400, value))
                o.seconds = value;
            else
                return false;
        } else if (o.destination.empty() && !arg.starts_with("-")) {
            o.destination = arg;
        } else {
            return false;
        }
    }
    return !o.destination.empty();
}

// Kind number `n` of a malformed datagram, in `out`.
void Malformed(std::mt19937& random, uint64_t n, std::vector<uint8_t>& out)
{
    const SimDevice device = GeneratedDevice(n % 64000, 0xEE);
    devwire::Announcement good;
    devwire::WriteAnnouncement(device, good);
    out.assign(good.begin(), good.end());
    switch (n % 5) {
    case 0: out[0] ^= 0x20; break;                                    // wrong magic
    case 1: out.resize(random() % devwire::kBaseSize); break;         // shorter than a header
    case 2: out[9] = 99; break;                                       // a type no one sends
    case 3: out.resize(devwire::kBaseSize + random() % 100); break;   // cut inside the fields
    default:                                                          // noise of any length
        out.resize(random() % 1500);
        for (uint8_t& byte : out)
            byte = static_cast<uint8_t>(random());
    }
}

}   // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: app_flood_send DESTINATION_IP [--port P] [--rate N] [--malformed N] [--seconds S]\n");
        return 2;
    }
    // The devices' namespace, as the window hears devices only on its link.
    if (TestLan().devNs.empty()) {
        std::fprintf(stderr, "app_flood_send: VANTREL_DEVNS is not set (run inside scripts/testlan)\n");
        return 1;
    }
    const int ns = open(TestLan().devNs.c_str(), O_RDONLY | O_CLOEXEC);
    if (ns < 0 || setns(ns, CLONE_NEWNET) != 0) {
        std::fprintf(stderr, "app_flood_send: cannot enter the devices' namespace: %s\n", std::strerror(errno));
        return 1;
    }
    close(ns);
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(o.port));
    if (fd < 0 || inet_pton(AF_INET, o.destination.c_str(), &to.sin_addr) != 1) {
        std::fprintf(stderr, "app_flood_send: bad destination or no socket\n");
        return 1;
    }
    const int buffer = 4 << 20;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);

    using Clock = std::chrono::steady_clock;
    std::mt19937 random(17);
    std::vector<uint8_t> bad;
    devwire::Announcement announcement;
    uint64_t sent = 0, badSent = 0, failed = 0;
    const auto send = [&](const uint8_t* data, std::size_t size) {
        if (sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
            ++failed;
    };
    // In 1 ms steps, each step sending what is due by its end.
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(o.seconds);
    for (auto step = start; step < end; step += std::chrono::milliseconds(1)) {
        const double elapsed = std::chrono::duration<double>(step - start).count() + 0.001;
        for (const auto dueGood = static_cast<uint64_t>(elapsed * static_cast<double>(o.rate)); sent < dueGood;
             ++sent) {
            // 64,000 MACs a seed: the seed byte keeps every one distinct.
            const SimDevice device = GeneratedDevice(sent % 64000, static_cast<uint32_t>(sent / 64000) + 1);
            devwire::WriteAnnouncement(device, announcement);
            send(announcement.data(), announcement.size());
        }
        for (const auto dueBad = static_cast<uint64_t>(elapsed * static_cast<double>(o.malformed)); badSent < dueBad;
             ++badSent) {
            Malformed(random, badSent, bad);
            send(bad.data(), bad.size());
        }
        std::this_thread::sleep_until(step + std::chrono::milliseconds(1));
    }
    std::printf("app_flood_send: %llu announcements, %llu malformed, %llu failed sends in %ld s\n",
                static_cast<unsigned long long>(sent), static_cast<unsigned long long>(badSent),
                static_cast<unsigned long long>(failed), o.seconds);
    close(fd);
    return 0;
}
