// The wire format: golden bytes for what the PC writes, golden datagrams for what it
// reads, and every truncation of them.

#include "Bytes.h"
#include "Datagram.h"
#include "DeviceRecord.h"
#include "LocalText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string Text(const char* field) { return field; }

// Texts in the 8-bit set (UTF-8 on Linux, the ANSI code page on Windows), and the bytes
// one character takes there. kWide takes three in UTF-8 and two in code page 949.
std::string Local8(std::u16string_view text) { return localtext::ToLocal8(text); }
std::size_t Width(char16_t c) { return Local8(std::u16string(1, c)).size(); }
constexpr char16_t kWide = u'\uBE44';

void Set(char* field, std::size_t width, std::string_view text) { localtext::WriteField(field, width, text); }
#define SET(record, name, text) Set((record).name, sizeof(record).name, (text))

bool SameBytes(const DeviceRecord& a, const DeviceRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Field-by-field comparison, so that a failure names the field.
void ExpectRecord(const DeviceRecord& got, const DeviceRecord& want)
{
    EXPECT_EQ(Text(got.mac), Text(want.mac));
    EXPECT_EQ(got.changeResult, want.changeResult);
    EXPECT_EQ(got.shown, want.shown);
    EXPECT_EQ(Text(got.currentIp), Text(want.currentIp));
    EXPECT_EQ(Text(got.userId), Text(want.userId));
    EXPECT_EQ(Text(got.password), Text(want.password));
    EXPECT_EQ(Text(got.ipAddress), Text(want.ipAddress));
    EXPECT_EQ(Text(got.version), Text(want.version));
    EXPECT_EQ(Text(got.masterAddress), Text(want.masterAddress));
    EXPECT_EQ(Text(got.netmask), Text(want.netmask));
    EXPECT_EQ(Text(got.gateway), Text(want.gateway));
    EXPECT_EQ(Text(got.dns1), Text(want.dns1));
    EXPECT_EQ(Text(got.dns2), Text(want.dns2));
    EXPECT_EQ(got.httpsEnabled, want.httpsEnabled);
    EXPECT_EQ(got.httpPort, want.httpPort);
    EXPECT_EQ(got.httpsPort, want.httpsPort);
    EXPECT_EQ(got.productKind, want.productKind);
    EXPECT_EQ(got.model, want.model);
    EXPECT_EQ(got.addressMode, want.addressMode);
    EXPECT_EQ(got.licensed, want.licensed);
    EXPECT_EQ(got.typeNumber, want.typeNumber);
    EXPECT_EQ(got.probeTarget, want.probeTarget);
    EXPECT_TRUE(SameBytes(got, want)) << "bytes outside the fields differ";
}

// An announcement as a device sends it: 215 bytes, the last field at 214.
const Bytes kAnnouncement = Cat({
    Magic(),                          // 0   magic
    {0x01, 0x00},                     // 7   protocolVersion 1
    {0x11},                           // 9   packetType 17
    {0xA3, 0x00},                     // 10  payloadLength 163
    Field("02:56:4B:00:00:2A", 32),   // 12  device MAC text
    Zeros(8),                         // 44  not interpreted
    Field("10.9.0.100", 20),          // 52  address
    Field("ignored", 20),             // 72  not interpreted
    {0x01},                           // 92  addressMode static
    Field("255.255.255.0", 20),       // 93  netmask
    Field("10.9.0.254", 20),          // 113 gateway
    Field("10.9.0.53", 20),           // 133 dns1
    Field("8.8.4.4", 20),             // 153 dns2
    {0x01},                           // 173 httpsEnabled
    {0x50, 0x00},                     // 174 httpPort 80
    {0xBB, 0x01},                     // 176 httpsPort 443
    Field("10.9.0.10", 20),           // 178 masterAddress
    {0x04},                           // 198 productKind: four doors
    {0x99},                           // 199 not interpreted
    {0x05},                           // 200 model: door
    {0x99},                           // 201 not interpreted
    {0x2C, 0x01},                     // 202 typeNumber 300
    Field("2.31.7", 10),              // 204 version
    {0x01},                           // 214 licensed
});

DeviceRecord AnnouncedRecord()
{
    DeviceRecord r;
    ClearRecord(r);
    SET(r, mac, "02:56:4B:00:00:2A");
    SET(r, currentIp, "10.9.0.100");
    SET(r, ipAddress, "10.9.0.100");
    SET(r, version, "2.31.7");
    SET(r, masterAddress, "10.9.0.10");
    SET(r, netmask, "255.255.255.0");
    SET(r, gateway, "10.9.0.254");
    SET(r, dns1, "10.9.0.53");
    SET(r, dns2, "8.8.4.4");
    r.httpsEnabled = 1;
    r.httpPort = 80;
    r.httpsPort = 443;
    r.productKind = 4;
    r.model = 5;
    r.addressMode = 1;
    r.licensed = 1;
    r.typeNumber = 300;
    r.probeTarget = 1;
    return r;
}

// A change reply: 93 bytes, the result at 92.
const Bytes kReply = Cat({
    Magic(),
    {0x01, 0x00},
    {0x12},
    {0x29, 0x00},                     // header, packetType 18
    Field("02:56:4B:00:00:2A", 32),   // 12 device MAC text
    Zeros(8),                         // 44
    Field("10.9.0.100", 20),          // 52 address
    Zeros(20),                        // 72
    {0xFE},                           // 92 result: refused
});

// Decoding only a prefix must give what decoding the prefix followed by zeros gives,
// without reading past the prefix (each prefix lives in a buffer of exactly its size).
TEST(DatagramRead, EveryTruncationReadsTheMissingBytesAsZero)
{
    for (const Bytes* full : {&kAnnouncement, &kReply}) {
        for (std::size_t length = 0; length <= full->size(); ++length) {
            SCOPED_TRACE(length);
            const Bytes prefix(full->begin(), full->begin() + static_cast<std::ptrdiff_t>(length));
            Bytes padded = prefix;
            padded.resize(MAX_DATAGRAM_SIZE, 0);
            DeviceRecord got, want;
            ReadAnnouncement(prefix, 7, got);
            ReadAnnouncement(padded, 7, want);
            EXPECT_TRUE(SameBytes(got, want));
            ReadSetNetworkReply(prefix, got);
            ReadSetNetworkReply(padded, want);
            EXPECT_TRUE(SameBytes(got, want));
            const DatagramKind kind = ClassifyDatagram(prefix);
            if (length <= 52)
                EXPECT_EQ(kind, DatagramKind::Dropped);
            else
                EXPECT_EQ(kind, full == &kAnnouncement ? DatagramKind::Announcement : DatagramKind::SetNetworkReply);
        }
    }
}

TEST(DatagramRead, AnnouncementFillsEveryField)
{
    DeviceRecord got;
    std::memset(&got, 0xAB, sizeof got);   // nothing of what the storage held may survive
    ReadAnnouncement(kAnnouncement, 1, got);
    ExpectRecord(got, AnnouncedRecord());
}

TEST(DatagramRead, ShortAnnouncementKeepsOnlyWhatArrived)
{
    DeviceRecord want;
    ClearRecord(want);
    SET(want, mac, "02:56:4B:00:00:2A");
    SET(want, currentIp, "10.9.0.100");
    SET(want, ipAddress, "10.9.0.100");
    SET(want, netmask, "255.255");   // bytes 93 to 99
    want.addressMode = 1;
    want.probeTarget = 255;
    DeviceRecord got;
    ReadAnnouncement({kAnnouncement.data(), 100}, 255, got);
    ExpectRecord(got, want);
}

TEST(DatagramRead, ChangeReplyFillsMacAddressAndResultOnly)
{
    DeviceRecord want;
    ClearRecord(want);
    SET(want, mac, "02:56:4B:00:00:2A");
    SET(want, currentIp, "10.9.0.100");
    want.changeResult = 254;   // widened without sign
    DeviceRecord got;
    std::memset(&got, 0xAB, sizeof got);
    ReadSetNetworkReply(kReply, got);
    ExpectRecord(got, want);
}

// Texts that fill their field, or more: each is kept to what its record field holds,
// and a cut never splits a character.
TEST(DatagramRead, TextsAreCutToTheRecordField)
{
    const std::string mac35(35, 'M');
    const std::string wide = Local8(std::u16string(20, kWide));   // 60 bytes in UTF-8, 40 in code page 949
    Bytes datagram = kAnnouncement;
    std::copy(mac35.begin(), mac35.end(), datagram.begin() + 12);     // runs on past 44, no NUL
    std::fill(datagram.begin() + 113, datagram.begin() + 133, 'G');   // gateway full, no NUL
    std::copy_n(wide.begin(), 20, datagram.begin() + 133);            // dns1 full of wide characters
    std::copy_n("1234567890", 10, datagram.begin() + 204);            // version full, licensed follows

    DeviceRecord got;
    ReadAnnouncement(datagram, 0, got);
    EXPECT_EQ(Text(got.mac), std::string(31, 'M'));
    EXPECT_EQ(Text(got.gateway), std::string(19, 'G'));
    EXPECT_EQ(Text(got.dns1), Local8(std::u16string(19 / Width(kWide), kWide)));   // whole characters only
    EXPECT_EQ(Text(got.version), "1234567890");                                    // not run on into the licensed byte
    EXPECT_EQ(got.licensed, 1);
}

struct Acceptance {
    const char* name;
    Bytes datagram;
    DatagramKind kind;
};
void PrintTo(const Acceptance& c, std::ostream* os) { *os << c.name; }

Bytes WithByte(Bytes bytes, std::size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

class DatagramAccept : public testing::TestWithParam<Acceptance> {};

TEST_P(DatagramAccept, ClassifiesByLengthMagicAndType)
{
    EXPECT_EQ(ClassifyDatagram(GetParam().datagram), GetParam().kind);
}

const Bytes k53 = Cat({Magic(), {0x01, 0x00}, {0x11}, {0x00, 0x00}, Zeros(41)});

INSTANTIATE_TEST_SUITE_P(
    Table, DatagramAccept,
    testing::Values(Acceptance{"empty", {}, DatagramKind::Dropped},
                    Acceptance{"announcement_of_52", Bytes(k53.begin(), k53.end() - 1), DatagramKind::Dropped},
                    Acceptance{"announcement_of_53", k53, DatagramKind::Announcement},
                    Acceptance{"reply", WithByte(k53, 9, 18), DatagramKind::SetNetworkReply},
                    Acceptance{"probe_type", WithByte(k53, 9, 1), DatagramKind::Dropped},
                    Acceptance{"request_type", WithByte(k53, 9, 2), DatagramKind::Dropped},
                    Acceptance{"type_0", WithByte(k53, 9, 0), DatagramKind::Dropped},
                    Acceptance{"magic_upper_case", WithByte(k53, 0, 'K'), DatagramKind::Dropped},
                    Acceptance{"magic_last_byte", WithByte(k53, 6, 'a'), DatagramKind::Dropped},
                    Acceptance{"version_0", WithByte(k53, 7, 0), DatagramKind::Announcement},
                    Acceptance{"version_7", WithByte(k53, 7, 7), DatagramKind::Announcement},
                    Acceptance{"payload_length_wrong", WithByte(k53, 10, 0xFF), DatagramKind::Announcement},
                    Acceptance{"huge", WithByte(WithByte(Bytes(MAX_DATAGRAM_SIZE, 0), 9, 17), 0, 'k'),
                               DatagramKind::Dropped},
                    Acceptance{"huge_announcement",
                               [] {
                                   Bytes b = k53;
                                   b.resize(MAX_DATAGRAM_SIZE, 0xFF);
                                   return b;
                               }(),
                               DatagramKind::Announcement}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatagramHeader, ReadsEveryField)
{
    const DatagramHeader header = ReadHeader(WithByte(WithByte(k53, 8, 0x02), 11, 0x01));
    EXPECT_EQ(std::string(header.magic, 7), "kolvane");
    EXPECT_EQ(header.protocolVersion, 0x0201);
    EXPECT_EQ(header.packetType, 17);
    EXPECT_EQ(header.payloadLength, 0x0100);
}

// ---------------------------------------------------------------------------------------
// Writing

TEST(DatagramWrite, Probe)
{
    // 29 bytes in UTF-8, 20 in code page 949: a cut at 19 would split a character (the
    // sixth wide one, the ninth), so that one goes whole.
    const std::string wideMac = Local8(u"MA" + std::u16string(9, kWide));
    const std::size_t wholeWide = std::min<std::size_t>(9, 17 / Width(kWide));
    struct Case {
        std::string_view mac;
        Bytes senderMac;
    } cases[] = {
        {"02:56:54:00:00:01", Field("02:56:54:00:00:01", 20)},
        {"0123456789ABCDEFGHIJKLMNO", Field("0123456789ABCDEFGHI", 20)},   // cut to 19
        {"", Zeros(20)},
        {wideMac, Field(Local8(u"MA" + std::u16string(wholeWide, kWide)), 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mac);
        ProbeDatagram datagram;
        datagram.fill(0xEE);
        WriteProbe(datagram, c.mac);
        const Bytes want = Cat({
            Magic(),        // 0  magic
            {0x01, 0x00},   // 7  protocolVersion 1
            {0x01},         // 9  packetType 1
            {0x00, 0x00},   // 10 payloadLength 0
            c.senderMac,    // 12 senderMac
            Zeros(20),      // 32 targetMac
        });
        EXPECT_EQ(Bytes(datagram.begin(), datagram.end()), want);
    }
}

TEST(DatagramWrite, ChangeRequest)
{
    DeviceRecord device;
    std::memset(&device, 0x5A, sizeof device);       // only its mac may be used
    SET(device, mac, "0123456789ABCDEFGHIJKLMNO");   // 25 characters

    DeviceRecord settings;
    ClearRecord(settings);
    SET(settings, mac, "not sent");
    SET(settings, currentIp, "10.9.0.100");
    settings.addressMode = 1;
    SET(settings, ipAddress, "10.9.0.150");
    SET(settings, netmask, "255.255.0.0");
    SET(settings, gateway, "10.9.0.254");
    SET(settings, dns1, "10.9.0.53");
    SET(settings, dns2, "");
    settings.httpsEnabled = 1;
    settings.httpPort = 8080;
    settings.httpsPort = 0x1BB;
    SET(settings, masterAddress, "10.9.0.10");
    SET(settings, userId, std::string(49, 'u'));
    SET(settings, password, "p\xC3\xA4ss w\xC3\xB6rd");   // copied unchanged

    SetNetworkDatagram datagram;
    datagram.fill(0xEE);
    const uint32_t pcAddress = 0x0100090A;   // 10.9.0.1 in network byte order
    WriteSetNetwork(datagram, "02:56:54:00:00:01", pcAddress, device, settings);

    const Bytes want = Cat({
        Magic(),                                // 0   magic
        {0x01, 0x00},                           // 7   protocolVersion 1
        {0x02},                                 // 9   packetType 2
        {0x0A, 0x01},                           // 10  payloadLength 266
        Field("02:56:54:00:00:01", 20),         // 12  senderMac
        Field("0123456789ABCDEFGHI", 20),       // 32 targetMac: the device's first 19
        Field("10.9.0.1", 20),                  // 52  PC address
        Field("10.9.0.100", 20),                // 72  currentIp
        {0x01},                                 // 92  addressMode
        Field("10.9.0.150", 20),                // 93  ipAddress
        Field("255.255.0.0", 20),               // 113 netmask
        Field("10.9.0.254", 20),                // 133 gateway
        Field("10.9.0.53", 20),                 // 153 dns1
        Zeros(20),                              // 173 dns2 empty
        {0x01},                                 // 193 httpsEnabled
        {0x90, 0x1F},                           // 194 httpPort 8080
        {0xBB, 0x01},                           // 196 httpsPort 443
        Field("10.9.0.10", 20),                 // 198 masterAddress
        Field(std::string(49, 'u'), 50),        // 218 userId, 49 characters and the NUL
        Field("p\xC3\xA4ss w\xC3\xB6rd", 50),   // 268 password
    });
    ASSERT_EQ(want.size(), 318u);
    EXPECT_EQ(Bytes(datagram.begin(), datagram.end()), want);
}

TEST(DatagramWrite, RecordTextsWithoutNulAreCutToTheWireField)
{
    DeviceRecord device, settings;
    std::memset(&device, 'D', sizeof device);   // no NUL anywhere
    std::memset(&settings, 'S', sizeof settings);
    SetNetworkDatagram datagram;
    WriteSetNetwork(datagram, std::string(40, 'P'), 0, device, settings);
    EXPECT_EQ(Bytes(datagram.begin() + 12, datagram.begin() + 32), Field(std::string(19, 'P'), 20));
    EXPECT_EQ(Bytes(datagram.begin() + 32, datagram.begin() + 52), Field(std::string(19, 'D'), 20));
    EXPECT_EQ(Bytes(datagram.begin() + 52, datagram.begin() + 72), Field("0.0.0.0", 20));
    EXPECT_EQ(Bytes(datagram.begin() + 268, datagram.end()), Field(std::string(49, 'S'), 50));
}

}   // namespace
