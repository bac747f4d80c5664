#include "CommandLine.h"

#include "Version.h"

#include <optional>
#include <string_view>

namespace {

constexpr int kBadUsage = 2;

// Cuts at the last slash of either kind, so "/usr/bin/vantrel" gives "vantrel". A missing, null or
// empty argv[0] falls back to the fixed name.
std::string ProgramName(int argc, const char* const* argv)
{
    std::string_view path = argc > 0 && argv[0] && argv[0][0] ? argv[0] : "vantrel";
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Usage(const std::string& program)
{
    return "Usage: " + program + " [--help | --version] [--language ko|en] [--plan FILE]\n";
}

std::string BadUsage(const std::string& program, const std::string& fault)
{
    return program + ": " + fault + "\n" + Usage(program) + "Try '" + program + " --help' for more information.\n";
}

std::string Help(const std::string& program)
{
    return Usage(program)
         + "Finds the access-control devices on the local network and changes their\n"
           "network settings, in a window.\n"
           "\n"
           "  -h, --help     show this text and exit\n"
           "      --version  show the version and exit\n"
           "      --language ko|en\n"
           "                 the window's language (else the language setting, else the\n"
           "                 user's: Korean for a Korean or unset locale, English otherwise)\n"
           "      --plan FILE\n"
           "                 a plan file (CSV, as vantrel-cli apply reads it) to open once\n"
           "                 the first scan has settled: its changes are shown and asked\n"
           "                 about before anything is sent\n"
           "\n"
           "Settings come from vantrel.conf: on Linux the user's\n"
           "($XDG_CONFIG_HOME/vantrel/), else the system's (/etc/xdg/vantrel/), else the\n"
           "one beside the program; on Windows the one beside the program.\n"
           "VANTREL_DEFAULT_CREDENTIALS, when set, gives the login boxes' starting text.\n"
           "\n"
           "One window per user: a start while one is open brings that window forward\n"
           "and ends (exit status 0; 1 when it could not be brought forward).\n";
}

// The value of option `name` at argv[i], given as "--name=VALUE" or as the next argument
// (taken: i moves past it); empty when none follows. None when argv[i] is another option.
std::optional<std::string_view> OptionValue(std::string_view name, int argc, const char* const* argv, int& i)
{
    const std::string_view argument = argv[i];
    if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    if (argument != name)
        return std::nullopt;
    return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
}

}   // namespace

CommandLineOutcome ReadCommandLine(int argc, const char* const* argv)
{
    const std::string program = ProgramName(argc, argv);
    CommandLineOutcome outcome;
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (const auto language = OptionValue("--language", argc, argv, i)) {
            const auto pick = ParseLanguagePick(*language);
            if (!pick || *pick == LanguagePick::Auto) {
                outcome.exitCode = kBadUsage;
                outcome.err = BadUsage(program, "--language wants ko or en");
                return outcome;
            }
            outcome.language = *pick;
        } else if (const auto plan = OptionValue("--plan", argc, argv, i)) {
            if (plan->empty()) {
                outcome.exitCode = kBadUsage;
                outcome.err = BadUsage(program, "--plan wants a file");
                return outcome;
            }
            outcome.planFile = std::string(*plan);
        } else {
            outcome.exitCode = kBadUsage;
            outcome.err = BadUsage(program, "unknown argument '" + std::string(argument) + "'");
            return outcome;
        }
    }
    if (help)
        outcome.out = Help(program);
    else if (version)
        outcome.out = "vantrel " + std::string(VANTREL_VERSION) + "\n";
    else
        outcome.runWindow = true;
    return outcome;
}
