/*
 * Turns the command line's arguments into a CliOptions, or into one sentence saying what is wrong.
 * ParseCliOptions works in passes: it looks for help and version anywhere, takes the first
 * argument as the command, sorts the rest into options and positional texts, and then checks which
 * options go with the command. The tables and helpers before it say which names exist, which take
 * a value and which field a value belongs to. Address texts are stored unread and port texts need
 * only be digits, so a true result does not mean that the settings make sense.
 */
#include "CliOptions.h"

#include "MacText.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// Options that take a value, and the settings field each sets.
struct TextOption {
    std::string_view name;
    ChangeField field;
};
// A name added here is accepted by TakesValue and stored by the last branch of ParseCliOptions
// without further code. --static is not among them because it sets the address mode as well as a
// text.
constexpr TextOption kTextOptions[] = {
    {"--netmask", ChangeField::Netmask},
    {"--gateway", ChangeField::Gateway},
    {"--dns1", ChangeField::Dns1},
    {"--dns2", ChangeField::Dns2},
    {"--master", ChangeField::Master},
    {"--http-port", ChangeField::HttpPort},
    {"--https-port", ChangeField::HttpsPort},
};

// An empty text is no number; SetField relies on that to refuse "--http-port=", and ParseSeconds
// to refuse "3.".
bool OnlyDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An argument as an error line quotes it: on one line, control characters as '?', and
// cut short when long.
std::string Shown(std::string_view text)
{
    constexpr std::size_t MOST = 64;
    std::size_t length = std::min(text.size(), MOST);
    // text[length] is the first byte cut off; while it is a UTF-8 continuation byte (10xxxxxx) the
    // cut moves back. For a three-byte character that starts at byte 63 the cut goes from 64 to
    // 63, and the whole character is dropped.
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;   // not in the middle of a character
    std::string out;
    // The cast matters: where char is signed, the bytes of non-ASCII text are negative, would
    // count as below 0x20 and would all turn into '?'.
    for (char c : text.substr(0, length))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return length < text.size() ? out + "..." : out;
}

// Seconds with an optional fraction, at most a day: "3", "0.5".
bool ParseSeconds(std::string_view text, std::chrono::milliseconds& out)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Only the left side of the point may be missing: ".5" is half a second, while "3." and "."
    // are refused. Five digits are enough for 86400 and keep stoll far from its range limit, where
    // it would throw.
    if ((whole.empty() && fraction.empty()) || whole.size() > 5 || (!whole.empty() && !OnlyDigits(whole))
        || (point != std::string_view::npos && !OnlyDigits(fraction)))
        return false;
    long long ms = whole.empty() ? 0 : std::stoll(std::string(whole)) * 1000;
    long long scale = 100;
    // The first three digits count 100, 10 and 1 ms each; then `scale` is 0 and further digits are
    // dropped, not rounded. "1.2345" gives 1000 + 200 + 30 + 4 = 1234 ms.
    for (std::size_t i = 0; i < fraction.size() && scale > 0; ++i, scale /= 10)
        ms += (fraction[i] - '0') * scale;
    // Tested with the fraction added, so "86400.5" is refused as well.
    if (ms > 86400000)
        return false;
    out = std::chrono::milliseconds(ms);
    return true;
}

// Stores one text by its field's number: address fields come first and ports after them, hence the
// subtraction for portTexts. An address text is taken as it is, even an empty one. `error` is
// written only when the result is false.
bool SetField(GivenSettings& given, ChangeField field, const std::string& value, std::string& error)
{
    const auto k = static_cast<std::size_t>(field);
    if (k >= ADDRESS_FIELD_COUNT) {
        // A port is a number; how large it may be is the change rules' to say.
        if (!OnlyDigits(value)) {
            error = "a port is a number from 0 to 65535: " + Shown(value);
            return false;
        }
        given.portTexts[k - ADDRESS_FIELD_COUNT] = value;
    } else {
        given.addressTexts[k] = value;
    }
    return true;
}

// The short forms, each of a long option that takes a value.
struct ShortOption {
    char letter;
    std::string_view name;
};
// Each `name` must be one that TakesValue accepts, because the parser replaces the letter by it
// and goes on as if the long option had been written.
constexpr ShortOption kShortOptions[] = {{'i', "--interface"}, {'f', "--format"}, {'w', "--wait"}};

// A name in kValueOptions needs a branch of its own in ParseCliOptions. Without one it would pass
// this test, fall through to the loop over kTextOptions and have its value dropped without an
// error.
bool TakesValue(std::string_view name)
{
    constexpr std::string_view kValueOptions[] = {"--interface",  "--wait",   "--format",
                                                  "--mac",        "--static", "--https",
                                                  "--sequential", "--user",   "--password-file"};
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), name) != std::end(kValueOptions)
        || std::any_of(std::begin(kTextOptions), std::end(kTextOptions),
                       [&](const TextOption& option) { return option.name == name; });
}

// `known` is needed because the Help returned for an unknown name is a real command too, and the
// result alone would not show the mistake.
CliCommand CommandNamed(std::string_view name, bool& known)
{
    known = true;
    if (name == "interfaces")
        return CliCommand::Interfaces;
    if (name == "scan")
        return CliCommand::Scan;
    if (name == "set")
        return CliCommand::Set;
    if (name == "apply")
        return CliCommand::Apply;
    known = false;
    return CliCommand::Help;
}

}   // namespace

// On false, `error` holds the message and `o` whatever had been read by then, so `o` is to be used
// only after true.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& o, std::string& error)
{
    o = CliOptions{};
    // Looked for first, so that help is shown even when the rest of the line is faulty. Whole
    // arguments are compared, also one meant as another option's value: "--user -h" asks for help,
    // "--user=-h" does not.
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
        error = "unknown command: " + Shown(args[0]);
        return false;
    }

    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone '-' count as positional; the length test also guarantees
        // that arg[1] exists below.
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        // "--name=value", "--name value", "-x value" or "-xvalue".
        std::string name;
        std::optional<std::string> attached;
        if (arg[1] == '-') {
            // Only the first '=' divides, so "--user=a=b" gives the value "a=b". "--user="
            // attaches an empty value, which is not the same as none: the next argument is then
            // left alone.
            const std::size_t equals = arg.find('=');
            name = arg.substr(0, equals);
            if (equals != std::string::npos)
                attached = arg.substr(equals + 1);
        } else {
            const auto shortForm = std::find_if(std::begin(kShortOptions), std::end(kShortOptions),
                                                [&](const ShortOption& s) { return s.letter == arg[1]; });
            if (shortForm == std::end(kShortOptions)) {
                error = "unknown option: " + Shown(arg.substr(0, 2));
                return false;
            }
            // From here on the long name stands for the letter, so "-w 2", "-w2" and "--wait=2"
            // take the same path, and later errors quote the long form.
            name = shortForm->name;
            if (arg.size() > 2)
                attached = arg.substr(2);
        }
        // The options without a value.
        if (name == "--dhcp" || name == "--dry-run" || name == "--force" || name == "--bom" || name == "--as-built") {
            if (attached) {
                error = name + " takes no value";
                return false;
            }
            if (name == "--dhcp")
                o.settings.addressMode = 0;
            else if (name == "--bom")
                o.bom = true;
            else if (name == "--as-built")
                o.asBuilt = true;
            else
                (name == "--dry-run" ? o.dryRun : o.force) = true;
            continue;
        }
        if (!TakesValue(name)) {
            error = "unknown option: " + Shown(name);
            return false;
        }
        if (!attached && i + 1 >= args.size()) {
            error = name + " wants a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--user --force" the user is
        // "--force". The increment keeps the loop from reading it again as an option, and the test
        // above ensures that it exists.
        const std::string value = attached ? *attached : args[++i];
        if (name == "--interface") {
            o.interfaceName = value;
        } else if (name == "--wait") {
            if (!ParseSeconds(value, o.wait)) {
                error = "--wait wants seconds, from 0 to 86400: " + Shown(value);
                return false;
            }
        } else if (name == "--format") {
            if (value == "table")
                o.format = OutputFormat::Table;
            else if (value == "json")
                o.format = OutputFormat::Json;
            else if (value == "csv")
                o.format = OutputFormat::Csv;
            else {
                error = "--format wants table, json or csv: " + Shown(value);
                return false;
            }
        } else if (name == "--mac") {
            const std::optional<std::string> mac = CanonicalMac(value);
            if (!mac) {
                error = "--mac wants six pairs of hexadecimal digits joined by ':' or '-', as "
                        "02:56:44:00:00:01: "
                      + Shown(value);
                return false;
            }
            o.mac = *mac;
        } else if (name == "--static") {
            o.settings.addressMode = 1;
            // Index 0 is the device's address in ChangeField order. No other option fills it, so
            // apply can test it below to learn whether --static was given.
            o.settings.addressTexts[0] = value;
        } else if (name == "--https") {
            o.settings.httpsEnabled = ParseSwitchText(value);
            if (!o.settings.httpsEnabled) {
                error = "--https wants on or off: " + Shown(value);
                return false;
            }
        } else if (name == "--sequential") {
            o.sequentialStart = value;
        } else if (name == "--user") {
            o.user = value;
        } else if (name == "--password-file") {
            o.passwordFile = value;
        } else {
            for (const TextOption& option : kTextOptions)
                if (name == option.name && !SetField(o.settings, option.field, value, error))
                    return false;
        }
    }

    // Which options belong to which command.
    if (o.bom && o.format != OutputFormat::Csv) {
        error = "--bom is for --format csv";
        return false;
    }
    // --static, --dhcp, --https and every name in kTextOptions end up in o.settings, so this one
    // question covers them all.
    const bool settingsGiven = AnyGiven(o.settings);
    const bool changes = o.command == CliCommand::Set || o.command == CliCommand::Apply;
    if (!changes
        && (settingsGiven || !o.mac.empty() || o.sequentialStart || o.user || o.passwordFile || o.dryRun || o.force)) {
        error = "change options are for set and apply only";
        return false;
    }
    if (o.asBuilt && o.command != CliCommand::Scan) {
        error = "--as-built is for scan";
        return false;
    }
    // Whether --wait was written is not recorded, only its value is: one that equals the default
    // passes here as if it were not there.
    if (o.command == CliCommand::Interfaces && (!o.interfaceName.empty() || o.wait != CliOptions{}.wait)) {
        error = "interfaces takes no --interface or --wait";
        return false;
    }
    // This block returns in every case, so the checks after it, such as the one against positional
    // arguments, are for the other commands.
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
        // A mode that was not given does not compare equal to 0, so --sequential without --dhcp
        // passes.
        if (o.sequentialStart && o.settings.addressMode == 0) {
            error = "--sequential numbers static addresses: not with --dhcp";
            return false;
        }
        return true;
    }
    if (!positional.empty()) {
        error = "unexpected argument: " + Shown(positional[0]);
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

// The adjacent strings form one literal, which lives as long as the program and must not be freed.
// Nothing here is built from the option tables or from CliOptions' defaults: a new option or
// another default has to be written into this text by hand.
const char* CliUsage()
{
    return "usage: vantrel-cli COMMAND [OPTIONS]\n"
           "\n"
           "Commands:\n"
           "  interfaces             the usable interfaces, as the window lists them\n"
           "  scan [--as-built]      probe and list every device that answers; its last\n"
           "                         column, flags, marks an address outside the\n"
           "                         interface's subnet or shared with another device;\n"
           "                         with --as-built, for the site owner: every setting,\n"
           "                         the last change's result and time from the change\n"
           "                         log, and the marks at the address (readable as a plan)\n"
           "  set --mac MAC [SETTINGS]\n"
           "                         change one device; settings not given stay as they are\n"
           "  apply PLAN.csv [--sequential START] [SETTINGS]\n"
           "                         change many devices: one plan line per MAC, or static\n"
           "                         addresses from START upwards in the plan's order\n"
           "\n"
           "Options (a value may also follow '=': --wait=2, or a short form: -w 2, -w2):\n"
           "  -i, --interface NAME|ADDRESS  the interface to work on (default: the first)\n"
           "  -w, --wait SECONDS     how long to collect answers to the probes (default 3)\n"
           "  -f, --format table|json|csv  output form (default table)\n"
           "  --bom                  with --format csv: start the output with a UTF-8\n"
           "                         byte-order mark, so that a spreadsheet opening the\n"
           "                         file reads Hangul right (default: plain UTF-8)\n"
           "  --mac MAC              six hex pairs joined by ':' or '-', in either case\n"
           "  --user NAME            device login (default: default_credentials setting)\n"
           "  --password-file FILE   the password, first line of FILE (at most 49 bytes);\n"
           "                         else, with --user, it is asked for on the terminal\n"
           "  --dry-run              set, apply: print the plan and warnings; send nothing\n"
           "  --force                set, apply: send despite a gateway outside the subnet\n"
           "                         or an address another listed device holds\n"
           "  -h, --help, --version\n"
           "\n"
           "Settings:\n"
           "  --static ADDRESS | --dhcp   --netmask A  --gateway A  --dns1 A  --dns2 A\n"
           "  --master A  --http-port N  --https-port N  --https on|off\n"
           "\n"
           "A plan is CSV in UTF-8 (at most 4 MiB) with a header line naming its columns,\n"
           "in any case: mac (required), mode (static|dhcp), ip (or address), netmask,\n"
           "gateway, dns1, dns2, master, https (on|off, true|false, 1|0), http_port,\n"
           "https_port; other columns are skipped, so a scan's or the window's CSV is a\n"
           "plan. Cells are split at the header line's comma, semicolon or tab; rows of\n"
           "empty cells are skipped. An empty cell, and any setting not given, keeps that\n"
           "device's own value. Every request is checked before anything is sent, and\n"
           "every finding is reported at once: malformed settings, this PC's own address\n"
           "and one static address for two devices are refused; see --force for the rest.\n"
           "Each outcome is added to the change log, changes.csv in the user's state\n"
           "folder.\n"
           "\n"
           "Results of set and apply carry a status: ok, failed, no_reply, not_found,\n"
           "refused or not_sent. A scan lists at most max_devices devices (a setting).\n"
           "\n"
           "Exit status: 0 every device answered success (or a scan ended), 1 a device\n"
           "failed, did not answer or was not found, 2 bad usage or input, 3 the program\n"
           "could not set up (no such interface, port 8911 taken, no sockets), 130\n"
           "Ctrl-C or SIGTERM stopped a change (the results so far are printed).\n"
           "\n"
           "Messages are in English whatever the system's language, for scripts to read.\n";
}
