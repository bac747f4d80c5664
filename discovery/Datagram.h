#pragma once
// The four datagrams between the PC and the devices, read and written byte by byte:
// numbers little-endian by explicit shifts, texts NUL-terminated in fixed fields. Readers
// never look past the received length; whatever lies beyond it reads as zero.
//
// Every datagram starts with the 12-byte DatagramHeader:
//
//   0       7        9       10        12
//   +-------+--------+-------+---------+
//   |kolvane|version |type   |payload  |   version = 1, payload = bytes after offset 52
//   |7 bytes|uint16  |uint8  |uint16   |
//
// Probe, type 1, 52 bytes              Change request, type 2, 318 bytes
//   12  senderMac   20                   12  senderMac 20    153 dns1          20
//   32  targetMac   20 (zero)            32  targetMac 20    173 dns2          20
//                                        52  PC address 20   193 httpsEnabled   1
// Announcement, type 17, read up to 214  72  currentIp  20   194 httpPort       2
//   12 mac 32      153 dns2 20           92  addressMode 1   196 httpsPort      2
//   52 address 20  173 httpsEnabled 1    93  ipAddress  20   198 masterAddress 20
//   92 addressMode 1  174 httpPort 2    113  netmask    20   218 userId        50
//   93 netmask 20  176 httpsPort 2      133  gateway    20   268 password      50
//  113 gateway 20  178 masterAddress 20
//  133 dns1 20     198 productKind 1    Change reply, type 18, read up to 92
//  200 model 1     202 typeNumber 2       12 mac 32   52 address 20   92 result 1
//  204 version 10  214 licensed 1

#include "DeviceRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::size_t DATAGRAM_BASE_SIZE = 52;   // the listener looks only at longer ones
inline constexpr std::size_t PROBE_SIZE = 52;
inline constexpr std::size_t SET_NETWORK_SIZE = 318;
inline constexpr std::size_t MAX_DATAGRAM_SIZE = 65536;
inline constexpr uint16_t PROTOCOL_VERSION = 1;

struct DatagramHeader {
    char magic[7];
    uint16_t protocolVersion;
    uint8_t packetType;
    uint16_t payloadLength;
};

using ProbeDatagram = std::array<uint8_t, PROBE_SIZE>;
using SetNetworkDatagram = std::array<uint8_t, SET_NETWORK_SIZE>;

// The header of a received datagram; bytes beyond its length read as zero.
DatagramHeader ReadHeader(std::span<const uint8_t> received);

// What the listener does with a received datagram: longer than 52 bytes, "kolvane" in
// bytes 0 to 6, then byte 9 picks the decoder. Nothing else is examined.
enum class DatagramKind { Dropped, Announcement, SetNetworkReply };
DatagramKind ClassifyDatagram(std::span<const uint8_t> received);

// Fill `record` from an announcement. Every byte of the record is set, none depends on
// what it held before; probeTarget is the caller's.
void ReadAnnouncement(std::span<const uint8_t> received, uint8_t probeTarget, DeviceRecord& record);

// Fill `record` from a change reply: mac, currentIp and changeResult; the rest zero.
void ReadSetNetworkReply(std::span<const uint8_t> received, DeviceRecord& record);

// Build a probe from the PC's MAC text (8-bit).
void WriteProbe(ProbeDatagram& datagram, std::string_view senderMac);

// Build a change request: targetMac from the addressed device, the PC's MAC text and
// address, everything else from the settings record.
void WriteSetNetwork(SetNetworkDatagram& datagram, std::string_view senderMac, uint32_t localAddress,
                     const DeviceRecord& device, const DeviceRecord& settings);
