#include "DeviceSide.h"

#include "TestLan.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string SendHere(const Bytes& datagram, const std::string& sourceIp, const std::string& destinationIp,
                     uint16_t port)
{
    if (TestLan().devNs.empty())
        return "VANTREL_DEVNS is not set";
    const int ns = open(TestLan().devNs.c_str(), O_RDONLY | O_CLOEXEC);
    if (ns < 0)
        return Failed("open VANTREL_DEVNS");
    const int entered = setns(ns, CLONE_NEWNET);
    close(ns);
    if (entered != 0)
        return Failed("setns");

    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Failed("socket");
    std::string error;
    const int on = 1;
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (inet_pton(AF_INET, sourceIp.c_str(), &from.sin_addr) != 1
        || inet_pton(AF_INET, destinationIp.c_str(), &to.sin_addr) != 1)
        error = "bad address";
    else if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        error = Failed("SO_BROADCAST");
    else if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
        error = Failed("bind");
    else if (sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to)
             != static_cast<ssize_t>(datagram.size()))
        error = Failed("sendto");
    close(fd);
    return error;
}

}   // namespace

std::string SendFromDevices(const Bytes& datagram, const std::string& sourceIp, const std::string& destinationIp,
                            uint16_t port)
{
    // Entering another network namespace changes only the calling thread, which ends here.
    std::string error;
    std::thread([&] { error = SendHere(datagram, sourceIp, destinationIp, port); }).join();
    return error;
}
