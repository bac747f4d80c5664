#include "DeviceWire.h"

#include "LocalText.h"
#include "Protocol.h"

#include <algorithm>
#include <cstring>

namespace devwire {
namespace {

// Listed as single characters so that sizeof is 7, with no NUL to copy or compare.
constexpr char kMagic[7] = {'k', 'o', 'l', 'v', 'a', 'n', 'e'};

void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

void PutText(uint8_t* at, std::size_t width, const std::string& text)
{
    localtext::WriteField(reinterpret_cast<char*>(at), width, text);
}

std::string GetText(std::span<const uint8_t> datagram, std::size_t offset, std::size_t width)
{
    return FieldText(std::string(localtext::ReadField(reinterpret_cast<const char*>(datagram.data() + offset), width)),
                     width);
}

void WriteHeader(uint8_t* out, std::size_t size, uint8_t type)
{
    std::memcpy(out, kMagic, sizeof kMagic);
    Put16(out + 7, 1);
    out[9] = type;
    Put16(out + 10, static_cast<uint16_t>(size - kBaseSize));
}

}   // namespace

std::string FieldText(const std::string& text, std::size_t width)
{
    return text.substr(0, localtext::CutLength(text, width - 1));
}

void WriteAnnouncement(const SimDevice& device, Announcement& out)
{
    out.fill(0);
    uint8_t* p = out.data();
    WriteHeader(p, out.size(), PKT_ANNOUNCE);
    PutText(p + 12, 32, device.mac);
    PutText(p + 52, 20, device.ip);
    p[92] = device.addressMode;
    PutText(p + 93, 20, device.netmask);
    PutText(p + 113, 20, device.gateway);
    PutText(p + 133, 20, device.dns1);
    PutText(p + 153, 20, device.dns2);
    p[173] = device.httpsEnabled;
    Put16(p + 174, device.httpPort);
    Put16(p + 176, device.httpsPort);
    PutText(p + 178, 20, device.master);
    p[198] = device.productKind;
    p[200] = device.model;
    Put16(p + 202, device.typeNumber);
    // A device may fill all ten bytes of the version: nothing after it needs a NUL.
    std::memcpy(p + 204, device.version.data(), localtext::CutLength(device.version, 10));
    p[214] = device.licensed;
}

void WriteChangeReply(const SimDevice& device, uint8_t result, ChangeReply& out)
{
    out.fill(0);
    uint8_t* p = out.data();
    WriteHeader(p, out.size(), PKT_SET_NETWORK_REPLY);
    PutText(p + 12, 32, device.mac);
    PutText(p + 52, 20, device.ip);
    p[92] = result;
}

Kind Classify(std::span<const uint8_t> datagram)
{
    if (datagram.size() < kBaseSize || !std::equal(kMagic, kMagic + sizeof kMagic, datagram.begin())) {
        return Kind::Other;
    }
    if (datagram[9] == PKT_PROBE)
        return Kind::Probe;
    if (datagram[9] == PKT_SET_NETWORK && datagram.size() >= kChangeRequestSize)
        return Kind::ChangeRequest;
    return Kind::Other;
}

ChangeRequest ReadChangeRequest(std::span<const uint8_t> datagram)
{
    ChangeRequest r;
    const uint8_t* p = datagram.data();
    r.targetMac = GetText(datagram, 32, 20);
    r.addressMode = p[92];
    r.ipAddress = GetText(datagram, 93, 20);
    r.netmask = GetText(datagram, 113, 20);
    r.gateway = GetText(datagram, 133, 20);
    r.dns1 = GetText(datagram, 153, 20);
    r.dns2 = GetText(datagram, 173, 20);
    r.httpsEnabled = p[193];
    r.httpPort = Get16(p + 194);
    r.httpsPort = Get16(p + 196);
    r.master = GetText(datagram, 198, 20);
    r.userId = GetText(datagram, 218, 50);
    r.password = GetText(datagram, 268, 50);
    return r;
}

}   // namespace devwire
