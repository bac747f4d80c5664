// discovery_device_send SOURCE_IP DESTINATION_IP PORT HEX: sends one datagram from the
// devices' namespace of the test LAN, for the Windows tests under Wine, which cannot
// enter it themselves (see DeviceSide.h). Linux only; exit status 0 when it left.

#include "DeviceSide.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: discovery_device_send SOURCE_IP DESTINATION_IP PORT HEX\n");
        return 2;
    }
    const std::optional<Bytes> datagram = FromHexText(argv[4]);
    const int port = std::atoi(argv[3]);
    if (!datagram || port <= 0 || port > 65535) {
        std::fprintf(stderr, "discovery_device_send: bad port or datagram\n");
        return 2;
    }
    const std::string error = SendFromDevices(*datagram, argv[1], argv[2], static_cast<uint16_t>(port));
    if (error.empty())
        return 0;
    std::fprintf(stderr, "discovery_device_send: %s\n", error.c_str());
    return 1;
}
