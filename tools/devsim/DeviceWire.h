#pragma once
// The device's side of the discovery datagrams: it reads probes (type 1) and change
// requests (type 2) and writes announcements (type 17) and change replies (type 18).
// Every datagram starts with the 12-byte header
//
//    0       7     9      10        12
//   +-------+-----+------+---------+
//   | magic | ver | type | payload |   magic "kolvane", ver uint16 1, payload = length - 52
//   +-------+-----+------+---------+
//
// Numbers are little-endian, texts NUL-terminated inside fixed fields, and every byte
// not written is zero.

#include "SimDevice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace devwire {

inline constexpr std::size_t kBaseSize = 52;
inline constexpr std::size_t kProbeSize = 52;
inline constexpr std::size_t kChangeRequestSize = 318;
inline constexpr std::size_t kAnnouncementSize = 215;   // last field: the licensed byte at 214
inline constexpr std::size_t kChangeReplySize = 93;     // last field: the result byte at 92

// Announcement, type 17.
//   12 mac[32]  52 ip[20]  92 addressMode  93 netmask[20]  113 gateway[20]  133 dns1[20]
//   153 dns2[20]  173 https  174 httpPort u16  176 httpsPort u16  178 master[20]
//   198 productKind  200 model  202 typeNumber u16  204 version[10]  214 licensed
using Announcement = std::array<uint8_t, kAnnouncementSize>;
void WriteAnnouncement(const SimDevice& device, Announcement& out);

// Change reply, type 18: 12 mac[32]  52 ip[20]  92 result (0 applied).
using ChangeReply = std::array<uint8_t, kChangeReplySize>;
void WriteChangeReply(const SimDevice& device, uint8_t result, ChangeReply& out);

// Change request, type 2 (318 bytes):
//   12 senderMac[20]  32 targetMac[20]  52 pcIp[20]  72 currentIp[20]  92 addressMode
//   93 ipAddress[20]  113 netmask[20]  133 gateway[20]  153 dns1[20]  173 dns2[20]
//   193 https  194 httpPort u16  196 httpsPort u16  198 master[20]  218 userId[50]
//   268 password[50]
struct ChangeRequest {
    std::string targetMac;
    uint8_t addressMode = 0;
    std::string ipAddress, netmask, gateway, dns1, dns2, master;
    uint8_t httpsEnabled = 0;
    uint16_t httpPort = 0;
    uint16_t httpsPort = 0;
    std::string userId, password;
};

enum class Kind { Other, Probe, ChangeRequest };

// What a received datagram is: a probe (magic, type 1, at least 52 bytes), a change
// request (magic, type 2, at least 318 bytes), or anything else, which a device ignores.
Kind Classify(std::span<const uint8_t> datagram);

// The fields of a datagram that Classify took for a change request. Texts are read up to
// their NUL and at most width - 1 bytes, as the sender writes them.
ChangeRequest ReadChangeRequest(std::span<const uint8_t> datagram);

// `text` cut on a character boundary to fit a field of `width` bytes with its NUL.
std::string FieldText(const std::string& text, std::size_t width);

}   // namespace devwire
