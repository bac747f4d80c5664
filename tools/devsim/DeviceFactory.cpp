#include "DeviceFactory.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

std::string Dotted(unsigned a, unsigned b, unsigned c, unsigned d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a, b, c, d);
    return text;
}

// 10.9.0.100-253, then 10.9.1.1-253, 10.9.2.1-253, ...: .0, .254 (the gateway) and .255
// are never a device's.
void DeviceAddress(std::size_t index, unsigned& third, unsigned& fourth)
{
    constexpr std::size_t kFirstBlock = 154;   // 100..253
    if (index < kFirstBlock) {
        third = 0;
        fourth = static_cast<unsigned>(100 + index);
        return;
    }
    const std::size_t rest = index - kFirstBlock;
    third = static_cast<unsigned>(1 + rest / 253);
    fourth = static_cast<unsigned>(1 + rest % 253);
}

template <typename T>
bool ParseNumber(std::string_view text, T& out)
{
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()
        || value > std::numeric_limits<T>::max()) {
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

bool ParseSwitch(std::string_view text, uint8_t& out)
{
    if (text == "1" || text == "on" || text == "yes" || text == "true") {
        out = 1;
    } else if (text == "0" || text == "off" || text == "no" || text == "false") {
        out = 0;
    } else {
        return false;
    }
    return true;
}

bool SetText(std::string_view value, std::size_t maxBytes, std::string& out)
{
    if (value.size() > maxBytes)
        return false;
    out = std::string(value);
    return true;
}

bool ApplyKey(std::string_view key, std::string_view value, SimDevice& d)
{
    if (key == "mac")
        return SetText(value, 31, d.mac);
    if (key == "ip")
        return SetText(value, 19, d.ip);
    if (key == "mask")
        return SetText(value, 19, d.netmask);
    if (key == "gw")
        return SetText(value, 19, d.gateway);
    if (key == "dns1")
        return SetText(value, 19, d.dns1);
    if (key == "dns2")
        return SetText(value, 19, d.dns2);
    if (key == "master")
        return SetText(value, 19, d.master);
    if (key == "version")
        return SetText(value, 10, d.version);
    if (key == "mode") {
        if (value == "static")
            value = "1";
        if (value == "dhcp")
            value = "0";
        return ParseSwitch(value, d.addressMode);
    }
    if (key == "https")
        return ParseSwitch(value, d.httpsEnabled);
    if (key == "licensed")
        return ParseSwitch(value, d.licensed);
    if (key == "replies")
        return ParseSwitch(value, d.answersChanges);
    if (key == "http_port")
        return ParseNumber(value, d.httpPort);
    if (key == "https_port")
        return ParseNumber(value, d.httpsPort);
    if (key == "kind")
        return ParseNumber(value, d.productKind);
    if (key == "model")
        return ParseNumber(value, d.model);
    if (key == "type")
        return ParseNumber(value, d.typeNumber);
    return false;
}

}   // namespace

SimDevice GeneratedDevice(std::size_t index, uint32_t seed)
{
    static constexpr uint8_t kKinds[] = {0, 1, 2, 4};
    static constexpr uint8_t kModels[] = {1, 2, 3, 5, 7};
    const std::size_t mix = index + seed;

    SimDevice d;
    char mac[18];
    std::snprintf(mac, sizeof mac, "02:56:44:%.2X:%.2X:%.2X", static_cast<unsigned>(seed & 0xFF),
                  static_cast<unsigned>((index >> 8) & 0xFF), static_cast<unsigned>(index & 0xFF));
    d.mac = mac;

    unsigned third = 0, fourth = 0;
    DeviceAddress(index, third, fourth);
    d.ip = Dotted(10, 9, third, fourth);
    d.netmask = "255.255.255.0";
    d.gateway = Dotted(10, 9, third, 254);
    d.dns1 = "10.9.0.254";
    d.dns2 = index % 2 ? "10.8.0.254" : "";
    d.addressMode = index % 5 == 4 ? 0 : 1;
    d.httpsEnabled = index % 3 == 1 ? 1 : 0;
    d.httpPort = index % 4 == 3 ? 8080 : 80;
    d.httpsPort = index % 4 == 3 ? 8443 : 443;
    d.productKind = kKinds[mix % 4];
    d.model = kModels[mix % 5];
    d.master = d.productKind == 0 ? "" : "10.9.0.100";
    // Now and then a type number outside 1..512, which the PC does not show.
    d.typeNumber = index % 7 == 6 ? 0 : static_cast<uint16_t>(1 + (index * 37 + seed) % 512);
    d.version = "2." + std::to_string(mix % 10) + "." + std::to_string(index % 100);
    d.licensed = index % 3 == 2 ? 0 : 1;
    return d;
}

void VarySettings(std::size_t index, SimDevice& d)
{
    static constexpr uint16_t kPorts[4][2] = {{80, 443}, {8080, 8443}, {81, 444}, {8081, 4443}};
    unsigned third = 0, fourth = 0;
    DeviceAddress(index, third, fourth);
    d.addressMode = 1;
    d.netmask = index % 2 ? "255.255.0.0" : "255.255.255.0";
    d.gateway = Dotted(10, 9, third, static_cast<unsigned>(254 - index % 3));
    d.dns1 = Dotted(10, 9, 0, static_cast<unsigned>(53 + index % 3));
    d.dns2 = index % 3 == 2 ? "" : Dotted(10, 8, 0, static_cast<unsigned>(1 + index % 3));
    d.master = Dotted(10, 9, 0, static_cast<unsigned>(10 + index % 5));
    d.httpsEnabled = index % 3 == 1 ? 1 : 0;
    d.httpPort = kPorts[index % 4][0];
    d.httpsPort = kPorts[index % 4][1];
}

bool ApplyDeviceKeys(std::string_view spec, SimDevice& device, std::string& error)
{
    while (!spec.empty()) {
        const std::size_t comma = spec.find(',');
        const std::string_view item = spec.substr(0, comma);
        spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
        if (item.empty())
            continue;
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = "'" + std::string(item) + "' is not KEY=VALUE";
            return false;
        }
        if (!ApplyKey(item.substr(0, eq), item.substr(eq + 1), device)) {
            error = "bad device setting '" + std::string(item) + "'";
            return false;
        }
    }
    return true;
}
