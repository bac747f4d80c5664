#include "DhcpLeaseText.h"

#include <vector>

namespace dhcplease {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(Trim(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string Checked(std::string_view value)
{
    value = Trim(value);
    return IsDottedQuad(value) ? std::string(value) : std::string();
}

}   // namespace

bool IsDottedQuad(std::string_view text)
{
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
            value = value * 10 + (text[digits] - '0');
            if (++digits > 3)
                return false;
        }
        if (digits == 0 || value > 255)
            return false;
        text.remove_prefix(digits);
        if (++parts == 4)
            return text.empty();
        if (text.empty() || text.front() != '.')
            return false;
        text.remove_prefix(1);
    }
}

std::string ServerFromNetworkdLease(std::string_view text)
{
    constexpr std::string_view kKey = "SERVER_ADDRESS=";
    for (std::string_view line : Lines(text)) {
        if (StartsWith(line, kKey))
            return Checked(line.substr(kKey.size()));
    }
    return {};
}

std::string ServerFromNetworkManagerState(std::string_view text)
{
    bool inDhcp4 = false;
    for (std::string_view line : Lines(text)) {
        if (StartsWith(line, "[")) {
            inDhcp4 = line == "[dhcp4]";
            continue;
        }
        if (!inDhcp4)
            continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = Trim(line.substr(0, equals));
        // Depending on the version the option names carry the group as a prefix.
        if (StartsWith(key, "dhcp4."))
            key.remove_prefix(6);
        if (key == "dhcp_server_identifier")
            return Checked(line.substr(equals + 1));
    }
    return {};
}

std::string ServerFromDhclientLeases(std::string_view text, std::string_view interfaceName)
{
    std::string newest;
    bool inLease = false;
    bool ours = false;
    std::string server;
    for (std::string_view line : Lines(text)) {
        if (StartsWith(line, "lease") && line.find('{') != std::string_view::npos) {
            inLease = true;
            ours = false;
            server.clear();
        } else if (inLease && line == "}") {
            if (ours && !server.empty())
                newest = server;
            inLease = false;
        } else if (inLease && StartsWith(line, "interface ")) {
            std::string_view name = Trim(line.substr(10));
            if (!name.empty() && name.back() == ';')
                name.remove_suffix(1);
            ours = name.size() >= 2 && name.front() == '"' && name.back() == '"'
                && name.substr(1, name.size() - 2) == interfaceName;
        } else if (inLease && StartsWith(line, "option dhcp-server-identifier ")) {
            std::string_view value = line.substr(30);
            if (!value.empty() && value.back() == ';')
                value.remove_suffix(1);
            server = Checked(value);
        }
    }
    return newest;
}

}   // namespace dhcplease
