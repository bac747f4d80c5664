// devsim: plays any number of discovery devices on the local network, so that the PC
// program can be tried and tested without hardware. Run it where it cannot reach a real
// network, e.g. in the devices namespace of scripts/testlan.

#include "AnswerBurst.h"
#include "AnswerSchedule.h"
#include "DatagramLog.h"
#include "DeviceSimulator.h"
#include "DeviceSocket.h"
#include "DeviceWire.h"
#include "DevsimOptions.h"
#include "Protocol.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

namespace {

// Creates the ready file in one step (write a neighbour, then rename), so that whoever
// waits for it never reads it half written.
bool WriteReadyFile(const std::string& path, std::string& error)
{
    const std::string partial = path + ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + partial + ": " + std::strerror(errno);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool written = ::write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    ::close(fd);
    if (!written || ::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "devsim: %s\n", message.c_str());
    return 1;
}

// Sends answers out of the link their question came in on, reporting failures and going on.
DeviceSimulator::Send AnswerTo(DeviceSocket& socket, in_addr destination, int ifindex)
{
    return [&socket, destination, ifindex](std::span<const uint8_t> answer) {
        std::string error;
        if (!socket.Send(answer, destination, LISTEN_PORT, ifindex, error))
            std::fprintf(stderr, "devsim: %s\n", error.c_str());
    };
}

}   // namespace

int main(int argc, char** argv)
{
    DevsimOptions options;
    std::string error;
    if (!ParseDevsimOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "devsim: %s\n%s", error.c_str(), DevsimUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(DevsimUsage(), stdout);
        return 0;
    }
    std::vector<SimDevice> devices;
    if (!BuildDevices(options, devices, error))
        return Fail(error);
    const std::size_t deviceCount = devices.size();
    DeviceSimulator simulator(std::move(devices), options.userId, options.password);

    // SIGTERM and SIGINT arrive through a descriptor, so the loop below ends between two
    // datagrams, never inside one. A parent that ignored them (a script's background job)
    // must not make us deaf to them.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    if (::sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0)
        return Fail("sigprocmask failed");
    const int signalFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (signalFd < 0)
        return Fail(std::string("signalfd: ") + std::strerror(errno));

    DatagramLog log;
    if (!options.logPath.empty() && !log.Open(options.logPath, error))
        return Fail(error);

    DeviceSocket socket;
    if (!socket.Open(DEVICE_PORT, error))
        return Fail(error);
    if (!options.readyPath.empty() && !WriteReadyFile(options.readyPath, error))
        return Fail(error);

    static const char* const kModeNames[] = {"direct", "broadcast", "directed"};
    std::printf("devsim: %zu devices on 0.0.0.0:%u, answering %s to port %u", deviceCount, DEVICE_PORT,
                kModeNames[static_cast<int>(options.answer)], LISTEN_PORT);
    if (options.spreadMs > 0)
        std::printf(", each within %u ms of a probe", options.spreadMs);
    if (options.burst)
        std::printf(", in one burst");
    std::printf("\n");
    std::fflush(stdout);

    std::vector<uint8_t> buffer(65536);
    AnswerBurst burst;
    if (options.burst)
        burst.Build(simulator.Devices());
    AnswerSchedule later(std::chrono::milliseconds(options.spreadMs), options.seed);
    pollfd fds[2] = {{socket.Fd(), POLLIN, 0}, {signalFd, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, later.TimeoutMs(AnswerSchedule::Clock::now())) < 0) {
            if (errno == EINTR)
                continue;
            return Fail(std::string("poll: ") + std::strerror(errno));
        }
        if (fds[1].revents != 0)
            break;
        later.TakeDue(AnswerSchedule::Clock::now(), [&](const AnswerSchedule::Answer& answer) {
            simulator.Announce(answer.device, AnswerTo(socket, answer.destination, answer.ifindex));
        });
        if (fds[0].revents == 0)
            continue;

        Arrival arrival;
        if (!socket.Receive(buffer, arrival, error)) {
            if (!error.empty())
                return Fail(error);
            continue;
        }
        const std::span<const uint8_t> datagram(buffer.data(), arrival.length);
        log.Write(AddressText(arrival.from.sin_addr) + ":" + std::to_string(ntohs(arrival.from.sin_port)),
                  AddressText(arrival.to), datagram, arrival.timeUs);

        in_addr destination = arrival.from.sin_addr;
        if (options.answer == AnswerMode::Broadcast
            || (options.answer == AnswerMode::Directed && !DeviceSocket::LinkBroadcast(arrival.ifindex, destination))) {
            destination.s_addr = htonl(INADDR_BROADCAST);
        }
        const devwire::Kind kind = devwire::Classify(datagram);
        if (options.spreadMs > 0 && kind == devwire::Kind::Probe) {
            later.AddProbe(deviceCount, AnswerSchedule::Clock::now(), destination, arrival.ifindex);
            continue;
        }
        if (options.burst && kind == devwire::Kind::Probe) {
            if (!socket.SendAll(burst.Datagrams(), destination, LISTEN_PORT, arrival.ifindex, error))
                std::fprintf(stderr, "devsim: %s\n", error.c_str());
            continue;
        }
        // As fast as the link takes them: queueing the answers is the listener's job.
        simulator.Handle(datagram, AnswerTo(socket, destination, arrival.ifindex));
        if (options.burst && kind == devwire::Kind::ChangeRequest)
            burst.Build(simulator.Devices());   // a device may have new settings to announce
    }
    std::printf("devsim: stopped\n");
    return 0;
}
