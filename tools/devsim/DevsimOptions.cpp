#include "DevsimOptions.h"

#include "DeviceFactory.h"

#include <charconv>
#include <set>
#include <string_view>

namespace {

// The limit also keeps the value well inside the unsigned field it is cast to.
constexpr unsigned long kMaxSpreadMs = 60000;

bool ParseUnsigned(std::string_view text, unsigned long max, unsigned long& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out <= max;
}

}   // namespace

const char* DevsimUsage()
{
    return "usage: devsim [--count N] [--device KEY=VAL,...]... [--answer direct|broadcast|directed]\n"
           "              [--login USER:PASSWORD] [--log FILE] [--ready-file FILE] [--seed S]\n"
           "              [--spread MS | --burst] [--varied]\n"
           "\n"
           "Plays discovery devices on UDP port 8901: answers each probe with one announcement\n"
           "per device on port 8911 and applies change requests that carry its login.\n"
           "\n"
           "  --count N          N generated devices of mixed kinds (default 5 without --device)\n"
           "  --device SPEC      one more device; keys: mac ip mask gw dns1 dns2 master mode\n"
           "                     https http_port https_port kind model type version licensed\n"
           "                     replies (off: neither applies nor answers change requests)\n"
           "  --answer MODE      direct (to the sender, default), broadcast (255.255.255.255)\n"
           "                     or directed (the broadcast address of the arrival link)\n"
           "  --login U:P        the devices' login (default wrelk:wrelk)\n"
           "  --log FILE         one JSON line per received datagram, with its arrival time\n"
           "  --ready-file FILE  created once the socket is bound\n"
           "  --seed S           varies the generated devices (and the --spread delays)\n"
           "  --spread MS        each device answers a probe after a random delay of its own,\n"
           "                     uniform within MS milliseconds (default 0: all at once)\n"
           "  --burst            all answers to a probe at once, built before it comes and\n"
           "                     sent as fast as the link takes them\n"
           "  --varied           generated devices all static, each setting differing from\n"
           "                     device to device (netmask, gateway, DNS, master, HTTPS, ports)\n";
}

bool ParseDevsimOptions(int argc, char** argv, DevsimOptions& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "--burst") {
            o.burst = true;
            continue;
        }
        if (arg == "--varied") {
            o.varied = true;
            continue;
        }
        std::string_view value;
        const std::size_t eq = arg.find('=');
        if (arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = std::string(arg) + ": unknown option or missing value";
            return false;
        }

        unsigned long number = 0;
        if (arg == "--count") {
            if (!ParseUnsigned(value, kMaxGeneratedDevices, number)) {
                error = "--count wants a number from 0 to " + std::to_string(kMaxGeneratedDevices);
                return false;
            }
            o.count = number;
            o.countGiven = true;
        } else if (arg == "--device") {
            o.deviceSpecs.emplace_back(value);
        } else if (arg == "--answer") {
            if (value == "direct") {
                o.answer = AnswerMode::Direct;
            } else if (value == "broadcast") {
                o.answer = AnswerMode::Broadcast;
            } else if (value == "directed") {
                o.answer = AnswerMode::Directed;
            } else {
                error = "--answer wants direct, broadcast or directed";
                return false;
            }
        } else if (arg == "--login") {
            const std::size_t colon = value.find(':');
            if (colon == std::string_view::npos) {
                error = "--login wants USER:PASSWORD";
                return false;
            }
            o.userId = std::string(value.substr(0, colon));
            o.password = std::string(value.substr(colon + 1));
        } else if (arg == "--log") {
            o.logPath = std::string(value);
        } else if (arg == "--ready-file") {
            o.readyPath = std::string(value);
        } else if (arg == "--seed") {
            if (!ParseUnsigned(value, 0xFFFFFFFFul, number)) {
                error = "--seed wants a number";
                return false;
            }
            o.seed = static_cast<uint32_t>(number);
        } else if (arg == "--spread") {
            if (!ParseUnsigned(value, kMaxSpreadMs, number)) {
                error = "--spread wants milliseconds from 0 to " + std::to_string(kMaxSpreadMs);
                return false;
            }
            o.spreadMs = static_cast<unsigned>(number);
        } else {
            error = std::string(arg) + ": unknown option";
            return false;
        }
    }
    if (o.burst && o.spreadMs > 0) {
        error = "--burst answers at once: it does not go with --spread";
        return false;
    }
    return true;
}

bool BuildDevices(const DevsimOptions& o, std::vector<SimDevice>& devices, std::string& error)
{
    const std::size_t generated = o.countGiven || !o.deviceSpecs.empty() ? o.count : 5;
    if (generated + o.deviceSpecs.size() > kMaxGeneratedDevices) {
        error = "too many devices";
        return false;
    }
    devices.clear();
    for (std::size_t i = 0; i < generated; ++i) {
        devices.push_back(GeneratedDevice(i, o.seed));
        if (o.varied)
            VarySettings(i, devices.back());
    }
    for (const std::string& spec : o.deviceSpecs) {
        SimDevice device = GeneratedDevice(devices.size(), o.seed);
        if (!ApplyDeviceKeys(spec, device, error))
            return false;
        devices.push_back(device);
    }
    std::set<std::string> macs;
    for (const SimDevice& device : devices) {
        if (!macs.insert(device.mac).second) {
            error = "MAC " + device.mac + " is used by two devices";
            return false;
        }
    }
    return true;
}
