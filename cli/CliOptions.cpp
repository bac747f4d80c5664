#include "CliOptions.h"

#include <cstddef>
#include <string_view>

namespace {

// Options that take a value, and the settings field each sets.
struct TextOption {
    std::string_view name;
    ChangeField field;
};
constexpr TextOption kTextOptions[] = {
    {"--netmask", ChangeField::Netmask},     {"--gateway", ChangeField::Gateway}, {"--dns1", ChangeField::Dns1},
    {"--dns2", ChangeField::Dns2},           {"--master", ChangeField::Master},   {"--http-port", ChangeField::HttpPort},
    {"--https-port", ChangeField::HttpsPort},
};

bool OnlyDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Seconds with an optional fraction, at most a day: "3", "0.5".
bool ParseSeconds(std::string_view text, std::chrono::milliseconds& out)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.size() > 5 || (!whole.empty() && !OnlyDigits(whole))
        || (point != std::string_view::npos && !OnlyDigits(fraction)))
        return false;
    long long ms = whole.empty() ? 0 : std::stoll(std::string(whole)) * 1000;
    long long scale = 100;
    for (std::size_t i = 0; i < fraction.size() && scale > 0; ++i, scale /= 10)
        ms += (fraction[i] - '0') * scale;
    if (ms > 86400000)
        return false;
    out = std::chrono::milliseconds(ms);
    return true;
}

bool SetField(GivenSettings& given, ChangeField field, const std::string& value, std::string& error)
{
    const auto k = static_cast<std::size_t>(field);
    if (k >= ADDRESS_FIELD_COUNT) {
        // A port is a number; how large it may be is the change rules' to say.
        if (!OnlyDigits(value)) {
            error = "a port is a number from 0 to 65535: " + value;
            return false;
        }
        given.portTexts[k - ADDRESS_FIELD_COUNT] = value;
    } else {
        given.addressTexts[k] = value;
    }
    return true;
}

CliCommand CommandNamed(std::string_view name, bool& known)
{
    known = true;
    if (name == "interfaces") return CliCommand::Interfaces;
    if (name == "scan") return CliCommand::Scan;
    if (name == "set") return CliCommand::Set;
    if (name == "apply") return CliCommand::Apply;
    known = false;
    return CliCommand::Help;
}

}  // namespace

bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& o, std::string& error)
{
    o = CliOptions{};
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            o.command = CliCommand::Help;
            return true;
        }
        if (arg == "--version") {
            o.command = CliCommand::Version;
            return true;
        }
    }
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    bool known = false;
    o.command = CommandNamed(args[0], known);
    if (!known) {
        error = "unknown command: " + args[0];
        return false;
    }

    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The options without a value.
        if (arg == "--dhcp") {
            o.settings.addressMode = 0;
            continue;
        }
        if (arg == "--dry-run" || arg == "--force") {
            (arg == "--dry-run" ? o.dryRun : o.force) = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " wants a value";
            return false;
        }
        const std::string& value = args[++i];
        bool taken = true;
        if (arg == "--interface") {
            o.interfaceName = value;
        } else if (arg == "--wait") {
            if (!ParseSeconds(value, o.wait)) {
                error = "--wait wants seconds, from 0 to 86400: " + value;
                return false;
            }
        } else if (arg == "--format") {
            if (value == "table") o.format = OutputFormat::Table;
            else if (value == "json") o.format = OutputFormat::Json;
            else if (value == "csv") o.format = OutputFormat::Csv;
            else {
                error = "--format wants table, json or csv: " + value;
                return false;
            }
        } else if (arg == "--mac") {
            o.mac = value;
        } else if (arg == "--static") {
            o.settings.addressMode = 1;
            o.settings.addressTexts[0] = value;
        } else if (arg == "--https") {
            o.settings.httpsEnabled = ParseSwitchText(value);
            if (!o.settings.httpsEnabled) {
                error = "--https wants on or off: " + value;
                return false;
            }
        } else if (arg == "--sequential") {
            o.sequentialStart = value;
        } else if (arg == "--user") {
            o.user = value;
        } else if (arg == "--password-file") {
            o.passwordFile = value;
        } else {
            taken = false;
            for (const TextOption& option : kTextOptions) {
                if (arg == option.name) {
                    if (!SetField(o.settings, option.field, value, error))
                        return false;
                    taken = true;
                }
            }
        }
        if (!taken) {
            error = "unknown option: " + arg;
            return false;
        }
    }

    // Which options belong to which command.
    const bool settingsGiven = AnyGiven(o.settings);
    const bool changes = o.command == CliCommand::Set || o.command == CliCommand::Apply;
    if (!changes && (settingsGiven || !o.mac.empty() || o.sequentialStart || o.user || o.passwordFile || o.dryRun || o.force)) {
        error = "change options are for set and apply only";
        return false;
    }
    if (o.command == CliCommand::Interfaces && (!o.interfaceName.empty() || o.wait != CliOptions{}.wait)) {
        error = "interfaces takes no --interface or --wait";
        return false;
    }
    if (o.command == CliCommand::Apply) {
        if (positional.size() != 1) {
            error = "apply wants one plan file";
            return false;
        }
        o.planFile = positional[0];
        if (!o.mac.empty()) {
            error = "apply takes its MACs from the plan, not --mac";
            return false;
        }
        if (o.settings.addressTexts[0]) {
            error = "apply takes addresses from the plan or --sequential, not --static";
            return false;
        }
        if (o.sequentialStart && o.settings.addressMode == 0) {
            error = "--sequential numbers static addresses: not with --dhcp";
            return false;
        }
        return true;
    }
    if (!positional.empty()) {
        error = "unexpected argument: " + positional[0];
        return false;
    }
    if (o.command == CliCommand::Set) {
        if (o.mac.empty()) {
            error = "set wants --mac";
            return false;
        }
        if (o.sequentialStart) {
            error = "--sequential is for apply";
            return false;
        }
    }
    return true;
}

const char* CliUsage()
{
    return "usage: vantrel-cli COMMAND [OPTIONS]\n"
           "\n"
           "Commands:\n"
           "  interfaces             the usable interfaces, as the window lists them\n"
           "  scan                   probe and list every device that answers\n"
           "  set --mac MAC [SETTINGS]\n"
           "                         change one device; settings not given stay as they are\n"
           "  apply PLAN.csv [--sequential START] [SETTINGS]\n"
           "                         change many devices: one plan line per MAC, or static\n"
           "                         addresses from START upwards in the plan's order\n"
           "\n"
           "Options:\n"
           "  --interface NAME|ADDRESS   the interface to work on (default: the first)\n"
           "  --wait SECONDS         how long to collect answers to the probes (default 3)\n"
           "  --format table|json|csv    output form (default table)\n"
           "  --user NAME            device login (default: default_credentials setting)\n"
           "  --password-file FILE   the password, first line of FILE; without it and with\n"
           "                         --user, the password is asked for on the terminal\n"
           "  --dry-run              set, apply: print the plan and its warnings, send nothing\n"
           "  --force                set, apply: send despite a gateway outside the subnet or\n"
           "                         an address another listed device holds\n"
           "  --help, --version\n"
           "\n"
           "Settings:\n"
           "  --static ADDRESS | --dhcp   --netmask A  --gateway A  --dns1 A  --dns2 A\n"
           "  --master A  --http-port N  --https-port N  --https on|off\n"
           "\n"
           "A plan is CSV with a header line naming its columns: mac (required), mode\n"
           "(static|dhcp), ip, netmask, gateway, dns1, dns2, master, https (on|off),\n"
           "http_port, https_port. An empty cell keeps the device's value. Every line is\n"
           "checked before anything is sent.\n"
           "\n"
           "Exit status: 0 every device answered success, 1 a device failed, did not answer\n"
           "or was not found, 2 bad usage or input.\n";
}
