// The simulator's device behaviour without sockets: what it writes, what it accepts.

#include "AnswerSchedule.h"
#include "DatagramLog.h"
#include "DeviceFactory.h"
#include "DeviceSimulator.h"
#include "DeviceWire.h"
#include "DevsimOptions.h"
#include "LoggedDatagram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes no terminating NUL: short texts end at the zero bytes already in the buffer, and a text
// may fill its field completely. The caller keeps it within the buffer.
void Put(Bytes& b, std::size_t offset, const std::string& text)
{
    std::memcpy(b.data() + offset, text.data(), text.size());
}
// Low byte first, whatever the host's byte order: 8443 is 0x20FB and becomes 0xFB, 0x20.
void Put16(Bytes& b, std::size_t offset, uint16_t v)
{
    b[offset] = static_cast<uint8_t>(v);
    b[offset + 1] = static_cast<uint8_t>(v >> 8);
}

// The expected bytes are put together here with literal offsets instead of the simulator's own
// writer, so a wrong offset there cannot cancel itself out. The length field counts what follows
// the 52-byte header: 0 for a probe, 41 for a 93-byte reply, 163 for an announcement and 266 for a
// change request.
Bytes Header(std::size_t size, uint8_t type)
{
    Bytes b(size, 0);
    Put(b, 0, "kolvane");
    Put16(b, 7, 1);
    b[9] = type;
    Put16(b, 10, static_cast<uint16_t>(size - 52));
    return b;
}

Bytes Probe()
{
    Bytes b = Header(52, 1);
    Put(b, 12, "02:56:54:00:00:01");
    return b;
}

struct Login {
    std::string user, password;
};

// A change request as the PC writes it.
Bytes ChangeRequest(const std::string& targetMac, const Login& login, uint8_t mode = 1,
                    const std::string& ip = "10.9.3.3")
{
    // From byte 93 on the layout is the announcement's moved up by twenty bytes, because the new
    // address comes first: the mask is at 113 here and at 93 there. User and password have fifty
    // bytes each, which ends the request at 318. The values written here are repeated in the
    // expected device of the login test, so change both together.
    Bytes b = Header(318, 2);
    Put(b, 12, "02:56:54:00:00:01");
    Put(b, 32, targetMac);
    Put(b, 52, "10.9.0.1");
    b[92] = mode;
    Put(b, 93, ip);
    Put(b, 113, "255.255.0.0");
    Put(b, 133, "10.9.3.254");
    Put(b, 153, "10.9.3.53");
    Put(b, 173, "10.9.3.54");
    b[193] = 1;
    Put16(b, 194, 8081);
    Put16(b, 196, 8444);
    Put(b, 198, "10.9.3.100");
    Put(b, 218, login.user);
    Put(b, 268, login.password);
    return b;
}

// Keys missing from the description keep the values of generated device 0. A bad description fails
// the test but does not stop it, and the device is returned as it then stands.
SimDevice Explicit(const std::string& spec)
{
    SimDevice d = GeneratedDevice(0, 0);
    std::string error;
    EXPECT_TRUE(ApplyDeviceKeys(spec, d, error)) << error;
    return d;
}

// Hands the simulator one datagram and returns what it sent back, in order; an empty result means
// the datagram was ignored. The bytes are copied inside the callback because a span does not own
// them. A change request passed through here also alters sim.
std::vector<Bytes> Answers(DeviceSimulator& sim, const Bytes& datagram)
{
    std::vector<Bytes> out;
    sim.Handle(datagram, [&](std::span<const uint8_t> d) { out.emplace_back(d.begin(), d.end()); });
    return out;
}

// Needs a NUL somewhere after offset. It suits addresses and MACs, but not a version that fills
// its ten bytes, which would run on into the licensed byte.
std::string TextAt(const Bytes& b, std::size_t offset) { return reinterpret_cast<const char*>(b.data() + offset); }

// Neighbouring fields get different values, so two swapped ones would show. Type 258 is 0x0102,
// whose two bytes differ and so reveal a wrong byte order.
TEST(DevsimWire, AnnouncementCarriesEveryFieldAtItsOffset)
{
    const SimDevice d =
        Explicit("mac=02:56:44:AA:BB:CC,ip=10.9.0.77,mask=255.255.0.0,gw=10.9.0.254,dns1=10.9.0.53,dns2=10.9.0.54,"
                 "master=10.9.0.100,mode=static,https=1,http_port=8080,https_port=8443,kind=4,model=7,type=258,"
                 "version=1.23.45678,licensed=1");
    // Starting from zeros also fixes the gaps: bytes 199 and 201 and the unused ends of the text
    // fields must come out as zero, not as the 0xEE the output is filled with.
    Bytes expected = Header(215, 17);
    Put(expected, 12, "02:56:44:AA:BB:CC");
    Put(expected, 52, "10.9.0.77");
    expected[92] = 1;
    Put(expected, 93, "255.255.0.0");
    Put(expected, 113, "10.9.0.254");
    Put(expected, 133, "10.9.0.53");
    Put(expected, 153, "10.9.0.54");
    expected[173] = 1;
    Put16(expected, 174, 8080);
    Put16(expected, 176, 8443);
    Put(expected, 178, "10.9.0.100");
    expected[198] = 4;
    expected[200] = 7;
    Put16(expected, 202, 258);
    Put(expected, 204, "1.23.45678");   // fills its ten bytes, no NUL
    expected[214] = 1;

    devwire::Announcement out;
    out.fill(0xEE);   // every byte must be written
    devwire::WriteAnnouncement(d, out);
    EXPECT_EQ(Bytes(out.begin(), out.end()), expected);
}

// Answers are expected in the order of Devices(), which the index comparison relies on.
TEST(DevsimSimulator, ProbeGetsOneAnnouncementPerDeviceAndNothingElseIsAnswered)
{
    DeviceSimulator sim({GeneratedDevice(0, 0), GeneratedDevice(1, 0), GeneratedDevice(2, 0)}, "u", "p");
    const std::vector<Bytes> answers = Answers(sim, Probe());
    ASSERT_EQ(answers.size(), 3u);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_EQ(answers[i].size(), 215u);
        EXPECT_EQ(answers[i][9], 17);
        EXPECT_EQ(TextAt(answers[i], 12), sim.Devices()[i].mac);
    }

    // Four datagrams with one fault each: a probe one byte short, a magic that differs in case
    // only, a message type that devices send rather than receive, and a request of 317 bytes. The
    // request names a real device and the right login, so its length alone must get it ignored.
    Bytes shortProbe = Probe();
    shortProbe.pop_back();
    Bytes badMagic = Probe();
    badMagic[0] = 'K';
    Bytes announcement = Probe();
    announcement[9] = 17;
    Bytes shortRequest = ChangeRequest(sim.Devices()[0].mac, {"u", "p"});
    shortRequest.resize(317);
    for (const Bytes& ignored : {shortProbe, badMagic, announcement, shortRequest}) {
        EXPECT_TRUE(Answers(sim, ignored).empty());
    }
}

TEST(DevsimSimulator, ChangeRequestAppliesOnlyWithTheLogin)
{
    // Stands first in the simulator so that the addressed device is the second one. A change
    // applied to the wrong device, or to both, then shows.
    const SimDevice other = GeneratedDevice(0, 0);
    const SimDevice before = GeneratedDevice(3, 0);
    SimDevice applied = before;
    applied.addressMode = 1;
    applied.ip = "10.9.3.3";
    applied.netmask = "255.255.0.0";
    applied.gateway = "10.9.3.254";
    applied.dns1 = "10.9.3.53";
    applied.dns2 = "10.9.3.54";
    applied.httpsEnabled = 1;
    applied.httpPort = 8081;
    applied.httpsPort = 8444;
    applied.master = "10.9.3.100";
    // With mode 0 the other settings of the request still apply; only its address is left unused.
    SimDevice dhcp = applied;
    dhcp.addressMode = 0;
    dhcp.ip = before.ip;   // the simulated DHCP server hands out the old address

    // The colon belongs to the password. The wrong password below is the part before it, so a
    // comparison that stopped at the colon or accepted a prefix would let it through.
    const Login right{"admin", "s3cret:x"};
    struct Case {
        const char* name;
        std::string target;
        Login login;
        uint8_t mode;
        bool answered;
        uint8_t result;
        SimDevice after;
    };
    // A wrong login is answered with result 1 and changes nothing, while a request for a MAC the
    // simulator does not have gets no reply at all.
    const std::vector<Case> cases = {
        {"applied", before.mac, right, 1, true, 0, applied},
        {"dhcp", before.mac, right, 0, true, 0, dhcp},
        {"wrong password", before.mac, {"admin", "s3cret"}, 1, true, 1, before},
        {"wrong user", before.mac, {"Admin", "s3cret:x"}, 1, true, 1, before},
        {"empty login", before.mac, {"", ""}, 1, true, 1, before},
        {"another device's MAC", "02:56:44:00:00:99", right, 1, false, 0, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh simulator for each case, so an applied change cannot carry over into the next.
        DeviceSimulator sim({other, before}, right.user, right.password);
        const std::vector<Bytes> replies = Answers(sim, ChangeRequest(c.target, c.login, c.mode));
        EXPECT_EQ(sim.Devices()[0], other);
        EXPECT_EQ(sim.Devices()[1], c.after);
        ASSERT_EQ(replies.size(), c.answered ? 1u : 0u);
        // There is no reply to look at, and replies[0] would be out of range.
        if (!c.answered)
            continue;
        // The reply carries the address the device has afterwards: the new one when a static
        // change is applied, the old one after a refusal or a switch to DHCP.
        Bytes expected = Header(93, 18);
        Put(expected, 12, before.mac);
        Put(expected, 52, c.after.ip);
        expected[92] = c.result;
        EXPECT_EQ(replies[0], expected);
        // From now on the device announces what it has.
        EXPECT_EQ(TextAt(Answers(sim, Probe())[1], 52), c.after.ip);
    }
}

// The login is right, so the silence comes from replies=off; a wrong login would have been
// answered with a refusal.
TEST(DevsimSimulator, DeviceWithRepliesOffAnnouncesButIgnoresChanges)
{
    const SimDevice mute = Explicit("mac=02:56:44:00:00:08,ip=10.9.0.88,replies=off");
    DeviceSimulator sim({mute}, "u", "p");
    EXPECT_TRUE(Answers(sim, ChangeRequest(mute.mac, {"u", "p"})).empty());
    EXPECT_EQ(sim.Devices()[0], mute);
    ASSERT_EQ(Answers(sim, Probe()).size(), 1u);
}

// The target field runs from byte 32 to 51 and keeps one byte for the NUL, which leaves 19
// characters of this 28-character MAC: "02-56-44-00-00-07-E". One character fewer must not match,
// so this is no general prefix search.
TEST(DevsimSimulator, LongMacIsAddressedByTheNineteenBytesThatFitTheTargetField)
{
    const SimDevice longMac = Explicit("mac=02-56-44-00-00-07-EXTRA-TAIL");
    DeviceSimulator sim({longMac}, "u", "p");
    EXPECT_EQ(Answers(sim, ChangeRequest(longMac.mac.substr(0, 19), {"u", "p"})).size(), 1u);
    EXPECT_TRUE(Answers(sim, ChangeRequest(longMac.mac.substr(0, 18), {"u", "p"})).empty());
}

TEST(DevsimDevices, FiveHundredGeneratedDevicesAreDistinctAndMixed)
{
    DevsimOptions options;
    options.count = 500;
    options.countGiven = true;
    std::vector<SimDevice> devices;
    std::string error;
    ASSERT_TRUE(BuildDevices(options, devices, error)) << error;
    ASSERT_EQ(devices.size(), 500u);

    std::set<std::string> macs, ips;
    std::set<int> kinds, models, modes, https, licensed;
    for (const SimDevice& d : devices) {
        macs.insert(d.mac);
        ips.insert(d.ip);
        kinds.insert(d.productKind);
        models.insert(d.model);
        modes.insert(d.addressMode);
        https.insert(d.httpsEnabled);
        licensed.insert(d.licensed);
        unsigned a, b, c, e, first;
        char tail;
        // The trailing %c must find nothing: a result of 4 means four numbers and no text after
        // them, where 5 would mean something followed.
        ASSERT_EQ(std::sscanf(d.ip.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &e, &tail), 4) << d.ip;
        EXPECT_TRUE(a == 10 && b == 9 && c <= 255 && e >= 1 && e <= 253) << d.ip;
        // Upper-case hex, locally administered unicast.
        ASSERT_EQ(std::sscanf(d.mac.c_str(), "%2X", &first), 1);
        // In the first byte of a MAC the lowest bit marks multicast and the next one a locally
        // administered address, so the pair must read binary 10, as in 0x02. %2X accepts small
        // letters too, hence the separate check for upper case.
        EXPECT_EQ(first & 0x03, 0x02) << d.mac;
        EXPECT_EQ(d.mac.find_first_of("abcdef"), std::string::npos) << d.mac;
    }
    EXPECT_EQ(devices[0].ip, "10.9.0.100");
    EXPECT_EQ(macs.size(), 500u);
    EXPECT_EQ(ips.size(), 500u);
    // Exact sets, so a value that stops turning up among the 500 devices fails as surely as a new
    // one.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 4}));
    EXPECT_EQ(models, (std::set<int>{1, 2, 3, 5, 7}));
    EXPECT_EQ(modes.size(), 2u);
    EXPECT_EQ(https.size(), 2u);
    EXPECT_EQ(licensed.size(), 2u);
}

// --varied: every device static, and among any twelve each setting a change request sets
// takes as many values as its cycle has; an explicit device is not varied.
TEST(DevsimDevices, VariedDevicesDifferInEverySetting)
{
    DevsimOptions options;
    options.count = 12;
    options.countGiven = true;
    options.varied = true;
    // The explicit device comes after the twelve generated ones, at index 12, and must keep
    // mode=dhcp although varied devices are static.
    options.deviceSpecs = {"mac=02:56:44:00:10:01,mode=dhcp"};
    std::vector<SimDevice> devices;
    std::string error;
    ASSERT_TRUE(BuildDevices(options, devices, error)) << error;
    ASSERT_EQ(devices.size(), 13u);
    std::set<std::string> masks, gateways, dns1, dns2, masters, ports;
    std::set<int> https;
    for (std::size_t i = 0; i < 12; ++i) {
        const SimDevice& d = devices[i];
        EXPECT_EQ(d.addressMode, 1) << i;
        EXPECT_EQ(d.gateway.rfind("10.9.0.", 0), 0u) << d.gateway;
        masks.insert(d.netmask);
        gateways.insert(d.gateway);
        dns1.insert(d.dns1);
        dns2.insert(d.dns2);
        masters.insert(d.master);
        https.insert(d.httpsEnabled);
        // The two ports are counted as a pair, so a change in either one makes a new value.
        ports.insert(std::to_string(d.httpPort) + "/" + std::to_string(d.httpsPort));
    }
    EXPECT_EQ(masks.size(), 2u);
    EXPECT_EQ(gateways.size(), 3u);
    EXPECT_EQ(dns1.size(), 3u);
    EXPECT_EQ(dns2.size(), 3u);
    // Having no second DNS server is one of the three values in the cycle.
    EXPECT_TRUE(dns2.contains(""));
    EXPECT_EQ(masters.size(), 5u);
    EXPECT_EQ(https.size(), 2u);
    EXPECT_EQ(ports.size(), 4u);
    EXPECT_EQ(devices[12].addressMode, 0);
}

TEST(DevsimDevices, BadDeviceDescriptionsAreRefused)
{
    // In order: an unknown key, a key without a value, a port one above the 16-bit limit, a
    // negative number, a version too long for its field, and two devices with the same MAC. Change
    // requests name their device by MAC, so a duplicate would leave the target unclear.
    const std::vector<std::vector<std::string>> refused = {
        {"colour=red"},
        {"ip"},
        {"http_port=65536"},
        {"kind=-1"},
        {"version=12345678901"},   // eleven bytes for a ten-byte field
        {"mac=02:56:44:00:00:01", "mac=02:56:44:00:00:01"},
    };
    for (const auto& specs : refused) {
        DevsimOptions options;
        options.deviceSpecs = specs;
        std::vector<SimDevice> devices;
        std::string error;
        EXPECT_FALSE(BuildDevices(options, devices, error)) << specs[0];
        EXPECT_FALSE(error.empty());
    }
}

// The hex begins with 6b6f, the letters "ko" of the magic. The type is taken from byte 9, so a
// datagram too short to have one, like the three bytes below, is logged with type -1. A line
// without an arrival time parses to timeUs -1.
TEST(DevsimLog, LineHoldsSenderDestinationLengthTypeAndBytes)
{
    const Bytes probe = Probe();
    const std::string line = DatagramLog::Line("10.9.0.1:8901", "10.9.0.255", probe);
    EXPECT_TRUE(line.starts_with(R"({"from":"10.9.0.1:8901","to":"10.9.0.255","len":52,"type":1,"hex":"6b6f)")) << line;
    EXPECT_EQ(line.back(), '\n');
    const auto parsed = ParseLoggedDatagram(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->FromIp(), "10.9.0.1");
    EXPECT_EQ(parsed->to, "10.9.0.255");
    EXPECT_EQ(parsed->type, 1);
    EXPECT_EQ(parsed->bytes, probe);

    const Bytes tiny = {0x00, 0xFF, 0x10};
    EXPECT_EQ(DatagramLog::Line("10.9.0.1:40000", "10.9.0.2", tiny),
              "{\"from\":\"10.9.0.1:40000\",\"to\":\"10.9.0.2\",\"len\":3,\"type\":-1,\"hex\":\"00ff10\"}\n");
    EXPECT_EQ(ParseLoggedDatagram(line)->timeUs, -1);
}

// The time is an optional last field, so the rest of the line stays as it is without one. The
// value needs more than 32 bits and must come back exactly.
TEST(DevsimLog, ArrivalTimeIsOneMoreFieldAtTheEnd)
{
    const Bytes tiny = {0x00, 0xFF, 0x10};
    const std::string line = DatagramLog::Line("10.9.0.1:40000", "10.9.0.2", tiny, 1700000000123456);
    EXPECT_EQ(line, "{\"from\":\"10.9.0.1:40000\",\"to\":\"10.9.0.2\",\"len\":3,\"type\":-1,\"hex\":\"00ff10\","
                    "\"time_us\":1700000000123456}\n");
    const auto parsed = ParseLoggedDatagram(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->timeUs, 1700000000123456);
    EXPECT_EQ(parsed->bytes, tiny);
}

// The log carries logins: an existing file is narrowed to its owner, a symbolic link is
// not followed.
TEST(DevsimLog, FileIsTheOwnersOnlyAndNoLinkIsFollowed)
{
    TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::string existing = dir.Write("existing.log", "old\n");
    // Set explicitly, because the mode the file was created with depends on the process's umask.
    ASSERT_EQ(::chmod(existing.c_str(), 0644), 0);
    const std::string target = dir.Write("target", "untouched\n");
    const std::string link = (dir.Path() / "link.log").string();
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    std::string error;
    {
        // The inner scope destroys the log before the file is examined. Opening also empties the
        // file: the four bytes of "old\n" are gone and the size is 0.
        DatagramLog log;
        ASSERT_TRUE(log.Open(existing, error)) << error;
    }
    struct stat info {};
    ASSERT_EQ(::stat(existing.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);

    DatagramLog linked;
    EXPECT_FALSE(linked.Open(link, error));
    EXPECT_NE(error.find("link.log"), std::string::npos);
    // "untouched\n" is ten bytes long; had the link been followed, the target would have been
    // emptied as the existing log was.
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 10);
}

TEST(DevsimOptions, SpreadTakesMillisecondsUpToAMinuteAndBurstGoesWithoutIt)
{
    // The limit is tested from both sides, 60000 accepted and 60001 refused. Burst with a spread
    // of 0 is allowed, and the forbidden pair appears in both orders, so the check cannot depend
    // on which option is read first.
    const struct {
        std::vector<std::string> args;
        bool accepted;
        unsigned spreadMs;
        bool burst = false;
    } cases[] = {
        {{}, true, 0},
        {{"--spread", "250"}, true, 250},
        {{"--spread=0"}, true, 0},
        {{"--spread", "60000"}, true, 60000},
        {{"--spread", "60001"}, false, 0},
        {{"--spread", "-5"}, false, 0},
        {{"--spread", "1.5"}, false, 0},
        {{"--spread"}, false, 0},
        {{"--burst"}, true, 0, true},
        {{"--burst", "--spread", "0"}, true, 0, true},
        {{"--burst", "--spread", "10"}, false, 0},
        {{"--spread=10", "--burst"}, false, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"devsim"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The pointers lead into the strings of args, which therefore must not change or go away
        // until the parser has returned.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        DevsimOptions options;
        std::string error;
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseDevsimOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.accepted) << error;
        // After a refusal the contents of options are left unchecked; callers have only the false
        // result and the error to go by.
        if (c.accepted) {
            EXPECT_EQ(options.spreadMs, c.spreadMs);
            EXPECT_EQ(options.burst, c.burst);
        }
    }
}

// Every device answers once, in due order, never before its moment, within the spread,
// and spread out over it rather than all at once.
TEST(DevsimSchedule, EachDeviceAnswersOnceWithinTheSpreadInDueOrder)
{
    using Clock = AnswerSchedule::Clock;
    using std::chrono::milliseconds;
    // The test runs on made-up time: the clock is read once for t0 and later moments are computed
    // from it, so nothing sleeps and a slow machine cannot change the outcome.
    constexpr std::size_t kDevices = 10000;
    const milliseconds spread(250);
    AnswerSchedule later(spread, 7);
    const Clock::time_point t0 = Clock::now();
    const in_addr to{0x0100000A};
    later.AddProbe(kDevices, t0, to, 3);
    EXPECT_EQ(later.Size(), kDevices);

    std::vector<std::size_t> answers(kDevices, 0);
    Clock::time_point previous = t0;
    // Violations are counted and checked once at the end, so a broken schedule gives one failure
    // per rule instead of up to 10,000.
    std::size_t taken = 0, early = 0, late = 0, outOfOrder = 0, takenByHalfway = 0, spinning = 0;
    EXPECT_GE(later.TimeoutMs(t0), 0);
    EXPECT_LE(later.TimeoutMs(t0), 250);
    // Steps one millisecond at a time to 300, past the 250 of the spread, so whatever is scheduled
    // within it has been taken by the end.
    for (int step = 0; step <= 300; ++step) {
        const Clock::time_point now = t0 + milliseconds(step);
        // previous lives outside the loop, so the order must hold from one TakeDue() to the next
        // as well as within a call. An answer due exactly at t0 plus the spread already counts as
        // late, and at() throws on a device number out of range.
        later.TakeDue(now, [&](const AnswerSchedule::Answer& a) {
            ++taken;
            ++answers.at(a.device);
            early += a.due > now ? 1 : 0;
            late += a.due >= t0 + spread ? 1 : 0;
            outOfOrder += a.due < previous ? 1 : 0;
            previous = a.due;
            EXPECT_EQ(a.ifindex, 3);
            EXPECT_EQ(a.destination.s_addr, to.s_addr);
        });
        // Halfway through the spread some answers must be out and some still waiting, which rules
        // out a schedule bunched at either end.
        if (step == 125)
            takenByHalfway = taken;
        // Nothing left is due yet, so poll must not be told to return at once.
        if (later.Size() > 0)
            spinning += later.TimeoutMs(now) == 0 ? 1 : 0;
    }
    // With nothing waiting the timeout is -1, which poll() takes as no time limit.
    EXPECT_EQ(later.Size(), 0u);
    EXPECT_EQ(later.TimeoutMs(t0), -1);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), 1u), static_cast<long>(kDevices));
    EXPECT_EQ(early, 0u);
    EXPECT_EQ(late, 0u);
    EXPECT_EQ(outOfOrder, 0u);
    EXPECT_EQ(spinning, 0u);
    EXPECT_GT(takenByHalfway, 0u);
    EXPECT_LT(takenByHalfway, kDevices);
}

// A spread of zero leaves the schedule empty even after a probe for five devices, so answers
// without a spread cannot come from here.
TEST(DevsimSchedule, NoSpreadSchedulesNothing)
{
    AnswerSchedule later(std::chrono::milliseconds(0), 1);
    later.AddProbe(5, AnswerSchedule::Clock::now(), in_addr{}, 0);
    EXPECT_EQ(later.Size(), 0u);
    EXPECT_EQ(later.TimeoutMs(AnswerSchedule::Clock::now()), -1);
}

}   // namespace
