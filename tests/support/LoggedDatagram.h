#pragma once
// One line of the simulator's datagram log, read back:
//   {"from":"10.9.0.1:8901","to":"10.9.0.255","len":52,"type":1,"hex":"6b6f6c...","time_us":1700000000123456}

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LoggedDatagram {
    std::string from;   // "IP:PORT" of the sender
    std::string to;     // destination address the datagram was sent to
    std::size_t len = 0;
    int type = -1;                // byte 9, -1 for a datagram shorter than that
    std::vector<uint8_t> bytes;   // the whole datagram
    int64_t timeUs = -1;          // arrival, microseconds since 1970; -1 when the line has none

    std::string FromIp() const { return from.substr(0, from.rfind(':')); }
};

// Nothing for a line that is not such an object.
std::optional<LoggedDatagram> ParseLoggedDatagram(std::string_view line);
