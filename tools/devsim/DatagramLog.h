#pragma once
// The simulator's record of what it receives: one JSON object per datagram and line,
//   {"from":"10.9.0.1:8901","to":"10.9.0.255","len":52,"type":1,"hex":"6b6f6c...","time_us":1700000000123456}
// where "to" is the datagram's destination address, "type" its byte 9 (-1 when the
// datagram is shorter than that) and "time_us" when the kernel took it in, in microseconds
// since 1970 (left out when unknown). Each line is written with one call, so a reader
// never sees half a line once a newline has arrived.

#include <cstdint>
#include <span>
#include <string>

class DatagramLog {
public:
    DatagramLog() = default;
    ~DatagramLog();
    DatagramLog(const DatagramLog&) = delete;
    DatagramLog& operator=(const DatagramLog&) = delete;

    // Creates or empties `path`, readable by its owner only: change requests carry a login.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    void Write(const std::string& from, const std::string& to, std::span<const uint8_t> datagram, int64_t timeUs = -1);

    // timeUs < 0: no "time_us".
    static std::string Line(const std::string& from, const std::string& to, std::span<const uint8_t> datagram,
                            int64_t timeUs = -1);

private:
    int fd_ = -1;
};
