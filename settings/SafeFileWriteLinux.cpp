#include "SafeFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ATTEMPTS = 16;   // fresh names to try while others are taken

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// So that the rename itself outlives a power cut.
void SyncFolder(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}   // namespace

std::string TemporaryPrefix(const std::string& file) { return file + ".tmp-"; }

bool WriteFileSafely(const std::string& file, std::string_view bytes, const std::function<uint32_t()>& nextName)
{
    std::random_device random;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(nextName ? nextName() : random()));
        const std::string temporary = TemporaryPrefix(file) + suffix;
        // O_EXCL with O_CREAT opens nothing that exists, a link included; O_NOFOLLOW says
        // the same once more.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST || errno == ELOOP)
                continue;
            return false;
        }
        bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        written = ::close(fd) == 0 && written;
        if (written && ::rename(temporary.c_str(), file.c_str()) == 0) {
            SyncFolder(file);
            return true;
        }
        ::unlink(temporary.c_str());
        return false;
    }
    return false;
}

bool AppendFileSafely(const std::string& file, std::string_view bytes, std::uint64_t rotateAt, std::string_view heading)
{
    // O_NONBLOCK: a FIFO planted at the name is refused at once, never waited on for a
    // reader (it makes no difference to a regular file).
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    bool empty = status.st_size == 0;
    if (!empty && static_cast<std::uint64_t>(status.st_size) + bytes.size() > rotateAt) {
        ::close(fd);
        if (::rename(file.c_str(), (file + ".1").c_str()) != 0)
            return false;
        fd = ::open(file.c_str(), flags | O_EXCL, 0600);
        if (fd < 0)
            return false;
        empty = true;
    }
    bool written = (!empty || WriteAll(fd, heading)) && WriteAll(fd, bytes);
    written = ::close(fd) == 0 && written;
    return written;
}
