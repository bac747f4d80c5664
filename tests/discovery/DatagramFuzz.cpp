// Any datagram the listener can receive, of any length and content, is either dropped or
// decoded without reading past its end, into a record whose texts are all terminated.
// The bytes stay in the exact-size buffer the fuzzer hands over, so a read past the end
// is caught by the address sanitizer.

#include "Datagram.h"
#include "DeviceRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace {

// A text field holds its text, a NUL and zeros up to its end.
template <std::size_t Width>
void CheckText(const char (&field)[Width])
{
    const void* nul = std::memchr(field, 0, Width);
    if (!nul)
        __builtin_trap();
    for (const char* p = static_cast<const char*>(nul); p < field + Width; ++p)
        if (*p != 0)
            __builtin_trap();
}

void CheckRecord(const DeviceRecord& r)
{
    CheckText(r.mac);
    CheckText(r.currentIp);
    CheckText(r.userId);
    CheckText(r.password);
    CheckText(r.ipAddress);
    CheckText(r.version);
    CheckText(r.masterAddress);
    CheckText(r.netmask);
    CheckText(r.gateway);
    CheckText(r.dns1);
    CheckText(r.dns2);
    if (r.userId[0] != 0 || r.password[0] != 0 || r.shown != 0)
        __builtin_trap();
    if (std::strlen(r.version) > 10)
        __builtin_trap();
}

}   // namespace

// Lengths up to the largest receive, unless the command line says otherwise (by default
// the fuzzer would stop at 4096 bytes).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return 0;
    static char maxLen[] = "-max_len=65536";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(maxLen);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size > MAX_DATAGRAM_SIZE)
        return 0;   // no receive gives more
    const std::span<const uint8_t> received(data, size);
    DeviceRecord record;
    switch (ClassifyDatagram(received)) {
    case DatagramKind::Announcement:
        ReadAnnouncement(received, 255, record);
        CheckRecord(record);
        break;
    case DatagramKind::SetNetworkReply:
        ReadSetNetworkReply(received, record);
        CheckRecord(record);
        break;
    case DatagramKind::Dropped:
        if (size > DATAGRAM_BASE_SIZE && std::memcmp(data, "kolvane", 7) == 0 && (data[9] == 17 || data[9] == 18))
            __builtin_trap();
        break;
    }
    return 0;
}
