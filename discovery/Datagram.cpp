#include "Datagram.h"

#include "DottedAddress.h"
#include "LocalText.h"
#include "Protocol.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char MAGIC[7] = {'k', 'o', 'l', 'v', 'a', 'n', 'e'};

// Where each field lies. Devices send their MAC text in a 32-byte field at 12; the PC
// sends its own and the target's in two 20-byte fields.
namespace at {
constexpr std::size_t magic = 0, protocolVersion = 7, packetType = 9, payloadLength = 10;
constexpr std::size_t senderMac = 12, targetMac = 32, deviceMac = 12;
// announcement and change reply
constexpr std::size_t address = 52, addressMode = 92, netmask = 93, gateway = 113, dns1 = 133, dns2 = 153,
                      httpsEnabled = 173, httpPort = 174, httpsPort = 176, masterAddress = 178, productKind = 198,
                      model = 200, typeNumber = 202, version = 204, licensed = 214, changeResult = 92;
}   // namespace at

namespace request {
constexpr std::size_t pcAddress = 52, currentIp = 72, addressMode = 92, ipAddress = 93, netmask = 113, gateway = 133,
                      dns1 = 153, dns2 = 173, httpsEnabled = 193, httpPort = 194, httpsPort = 196, masterAddress = 198,
                      userId = 218, password = 268;
constexpr uint16_t payloadLength = SET_NETWORK_SIZE - DATAGRAM_BASE_SIZE;   // 266
}   // namespace request

constexpr std::size_t MAC_WIDTH = 20, DEVICE_MAC_WIDTH = 32, TEXT_WIDTH = 20, LOGIN_WIDTH = 50, VERSION_WIDTH = 10;

// A received datagram as a reader sees it: any byte at or beyond its length is zero.
class Received {
public:
    explicit Received(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    uint16_t U16(std::size_t offset) const { return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8)); }

    // The text of a wire field, up to its NUL, the end of the field or the end of what
    // was received, kept to the record field's width minus one, never splitting a
    // character. `dest` must already be zero.
    template <std::size_t DestWidth>
    void Text(std::size_t offset, std::size_t wireWidth, char (&dest)[DestWidth]) const
    {
        if (offset >= bytes_.size())
            return;
        const std::size_t inField = std::min(wireWidth, bytes_.size() - offset);
        const auto field = localtext::ReadField(reinterpret_cast<const char*>(bytes_.data() + offset), inField);
        const std::size_t n = localtext::CutLength(field, DestWidth - 1);
        std::memcpy(dest, field.data(), n);
    }

private:
    std::span<const uint8_t> bytes_;
};

// A datagram being built; it starts all zero.
class Building {
public:
    // Fields that no writer sets, such as a probe's targetMac, therefore go out as zeros instead
    // of leftover memory.
    explicit Building(std::span<uint8_t> bytes) : bytes_(bytes) { std::fill(bytes_.begin(), bytes_.end(), 0); }

    void U8(std::size_t offset, uint8_t value) { bytes_[offset] = value; }
    void U16(std::size_t offset, uint16_t value)
    {
        bytes_[offset] = static_cast<uint8_t>(value & 0xFF);
        bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    void Text(std::size_t offset, std::size_t width, std::string_view text)
    {
        localtext::WriteField(reinterpret_cast<char*>(bytes_.data() + offset), width, text);
    }
    // A record's text field, up to its NUL (or its whole width when it has none).
    template <std::size_t Width>
    void Text(std::size_t offset, std::size_t width, const char (&field)[Width])
    {
        Text(offset, width, localtext::ReadField(field, Width));
    }
    void Header(uint8_t packetType, uint16_t payloadLength)
    {
        std::memcpy(bytes_.data() + at::magic, MAGIC, sizeof MAGIC);
        U16(at::protocolVersion, PROTOCOL_VERSION);
        U8(at::packetType, packetType);
        U16(at::payloadLength, payloadLength);
    }

private:
    std::span<uint8_t> bytes_;
};

}   // namespace

DatagramHeader ReadHeader(std::span<const uint8_t> received)
{
    const Received in(received);
    DatagramHeader header{};
    for (std::size_t i = 0; i < sizeof header.magic; ++i)
        header.magic[i] = static_cast<char>(in.U8(at::magic + i));
    header.protocolVersion = in.U16(at::protocolVersion);
    header.packetType = in.U8(at::packetType);
    header.payloadLength = in.U16(at::payloadLength);
    return header;
}

DatagramKind ClassifyDatagram(std::span<const uint8_t> received)
{
    if (received.size() <= DATAGRAM_BASE_SIZE)
        return DatagramKind::Dropped;
    const DatagramHeader header = ReadHeader(received);
    if (std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0)
        return DatagramKind::Dropped;
    switch (header.packetType) {
    case PKT_ANNOUNCE: return DatagramKind::Announcement;
    case PKT_SET_NETWORK_REPLY: return DatagramKind::SetNetworkReply;
    default: return DatagramKind::Dropped;
    }
}

void ReadAnnouncement(std::span<const uint8_t> received, uint8_t probeTarget, DeviceRecord& record)
{
    const Received in(received);
    ClearRecord(record);
    in.Text(at::address, TEXT_WIDTH, record.currentIp);
    in.Text(at::deviceMac, DEVICE_MAC_WIDTH, record.mac);
    // Within its own 10 bytes: a full version field must not run on into the bytes after it.
    in.Text(at::version, VERSION_WIDTH, record.version);
    in.Text(at::address, TEXT_WIDTH, record.ipAddress);
    in.Text(at::masterAddress, TEXT_WIDTH, record.masterAddress);
    in.Text(at::netmask, TEXT_WIDTH, record.netmask);
    in.Text(at::gateway, TEXT_WIDTH, record.gateway);
    in.Text(at::dns1, TEXT_WIDTH, record.dns1);
    in.Text(at::dns2, TEXT_WIDTH, record.dns2);
    record.productKind = in.U8(at::productKind);
    record.model = in.U8(at::model);
    record.typeNumber = in.U16(at::typeNumber);
    record.addressMode = in.U8(at::addressMode);
    record.licensed = in.U8(at::licensed);
    record.httpsEnabled = in.U8(at::httpsEnabled);
    record.httpPort = in.U16(at::httpPort);
    record.httpsPort = in.U16(at::httpsPort);
    record.probeTarget = probeTarget;
}

void ReadSetNetworkReply(std::span<const uint8_t> received, DeviceRecord& record)
{
    const Received in(received);
    ClearRecord(record);
    in.Text(at::address, TEXT_WIDTH, record.currentIp);
    in.Text(at::deviceMac, DEVICE_MAC_WIDTH, record.mac);
    record.changeResult = static_cast<int32_t>(static_cast<uint32_t>(in.U8(at::changeResult)));
}

void WriteProbe(ProbeDatagram& datagram, std::string_view senderMac)
{
    Building out(datagram);
    out.Header(PKT_PROBE, 0);
    out.Text(at::senderMac, MAC_WIDTH, senderMac);
}

void WriteSetNetwork(SetNetworkDatagram& datagram, std::string_view senderMac, uint32_t localAddress,
                     const DeviceRecord& device, const DeviceRecord& settings)
{
    Building out(datagram);
    out.Header(PKT_SET_NETWORK, request::payloadLength);
    out.Text(at::senderMac, MAC_WIDTH, senderMac);
    out.Text(at::targetMac, MAC_WIDTH, device.mac);
    char pcAddress[TEXT_WIDTH];
    FormatDottedDecimal(localAddress, pcAddress, sizeof pcAddress);
    out.Text(request::pcAddress, TEXT_WIDTH, pcAddress);
    out.Text(request::currentIp, TEXT_WIDTH, settings.currentIp);
    out.U8(request::addressMode, settings.addressMode);
    out.Text(request::ipAddress, TEXT_WIDTH, settings.ipAddress);
    out.Text(request::netmask, TEXT_WIDTH, settings.netmask);
    out.Text(request::gateway, TEXT_WIDTH, settings.gateway);
    out.Text(request::dns1, TEXT_WIDTH, settings.dns1);
    out.Text(request::dns2, TEXT_WIDTH, settings.dns2);
    out.U8(request::httpsEnabled, settings.httpsEnabled);
    out.U16(request::httpPort, settings.httpPort);
    out.U16(request::httpsPort, settings.httpsPort);
    out.Text(request::masterAddress, TEXT_WIDTH, settings.masterAddress);
    out.Text(request::userId, LOGIN_WIDTH, settings.userId);
    out.Text(request::password, LOGIN_WIDTH, settings.password);
}
