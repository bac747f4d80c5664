#include "DatagramLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DatagramLog::~DatagramLog()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool DatagramLog::Open(const std::string& path, std::string& error)
{
    // The log holds logins: never through a symbolic link someone put there, and readable
    // by its owner only even when the file existed with a wider mode.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0 || ::fchmod(fd_, 0600) != 0) {
        error = "cannot open log " + path + ": " + std::strerror(errno);
        if (fd_ >= 0)
            ::close(fd_), fd_ = -1;
        return false;
    }
    return true;
}

std::string DatagramLog::Line(const std::string& from, const std::string& to, std::span<const uint8_t> datagram,
                              int64_t timeUs)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(96 + 2 * datagram.size());
    line += "{\"from\":\"" + from + "\",\"to\":\"" + to + "\",\"len\":" + std::to_string(datagram.size())
          + ",\"type\":" + (datagram.size() > 9 ? std::to_string(datagram[9]) : std::string("-1")) + ",\"hex\":\"";
    for (uint8_t byte : datagram) {
        line += kHex[byte >> 4];
        line += kHex[byte & 0xF];
    }
    line += '"';
    if (timeUs >= 0)
        line += ",\"time_us\":" + std::to_string(timeUs);
    line += "}\n";
    return line;
}

void DatagramLog::Write(const std::string& from, const std::string& to, std::span<const uint8_t> datagram,
                        int64_t timeUs)
{
    if (fd_ < 0)
        return;
    const std::string line = Line(from, to, datagram, timeUs);
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}
