// The command line's form, as one table: which argument lists are taken and what they
// set, and which are refused as bad usage. A refused list is also given to the program
// itself, which must exit 2 with that one error line and the pointer to --help, having
// written nothing to standard output (nothing that needs the network runs then).

#include "CliOptions.h"
#include "CliProcess.h"
#include "PrivateHomes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int ACCEPTED = 0;
constexpr int USAGE = 2;

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    int exit;                                       // ACCEPTED or USAGE
    std::function<bool(const CliOptions&)> holds;   // checked when accepted
    std::string error = {};                         // a piece of the error line, when refused
};
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

bool OneLine(const std::string& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

class CliOptionsParse : public testing::TestWithParam<OptionsCase> {};

TEST_P(CliOptionsParse, TakesOrRefuses)
{
    const OptionsCase& c = GetParam();
    CliOptions options;
    std::string error;
    const bool accepted = ParseCliOptions(c.args, options, error);
    ASSERT_EQ(accepted ? ACCEPTED : USAGE, c.exit) << error;
    if (accepted) {
        EXPECT_TRUE(c.holds(options));
        return;
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(OneLine(error)) << error;

    TempDir dir;
    const PrivateHomes homes(dir.Path());
    std::vector<std::string> argv = c.args;
    argv.insert(argv.begin(), VANTREL_CLI_PATH);
    ProgramRun run = RunProgram(argv, dir.Path(), std::chrono::seconds(60));
    std::erase(run.err, '\r');   // standard error is text, with CR LF on Windows
    EXPECT_EQ(run.status, USAGE);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vantrel-cli: " + error + "\nsee 'vantrel-cli --help'\n");
}

using ms = std::chrono::milliseconds;
const auto Any = [](const CliOptions&) { return true; };
const auto Scanning = [](const char* interface, OutputFormat format, int waitMs) {
    return [=](const CliOptions& o) {
        return o.command == CliCommand::Scan && o.interfaceName == interface && o.format == format
            && o.wait == ms(waitMs);
    };
};
const auto MacIs = [](const char* mac) { return [=](const CliOptions& o) { return o.mac == mac; }; };

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CliOptionsParse,
    testing::Values(
        OptionsCase{"help_wins_anywhere", {"scan", "--bogus", "--help"}, ACCEPTED,
                    [](const CliOptions& o) { return o.command == CliCommand::Help; }},
        OptionsCase{"short_help", {"-h"}, ACCEPTED, [](const CliOptions& o) { return o.command == CliCommand::Help; }},
        OptionsCase{"version", {"--version"}, ACCEPTED, [](const CliOptions& o) { return o.command == CliCommand::Version; }},
        OptionsCase{"nothing", {}, USAGE, Any, "no command given"},
        OptionsCase{"unknown_command", {"scna"}, USAGE, Any, "unknown command: scna"},
        // Its error line, redirected, is the UTF-8 of the argument, whatever the code page.
        OptionsCase{"unknown_command_hangul", {"\xEC\x8A\xA4\xEC\xBA\x94"}, USAGE, Any,
                    "unknown command: \xEC\x8A\xA4\xEC\xBA\x94"},
        OptionsCase{"scan_defaults", {"scan"}, ACCEPTED, Scanning("", OutputFormat::Table, 3000)},
        OptionsCase{"scan_everything", {"scan", "--interface", "lan0", "--wait", "1.25", "--format", "json"}, ACCEPTED,
                    Scanning("lan0", OutputFormat::Json, 1250)},
        // The forms of a value: after '=', and the short forms apart or joined.
        OptionsCase{"equals_forms", {"scan", "--interface=lan0", "--wait=2", "--format=json"}, ACCEPTED,
                    Scanning("lan0", OutputFormat::Json, 2000)},
        OptionsCase{"equals_keeps_further_equals", {"scan", "--interface=a=b"}, ACCEPTED,
                    Scanning("a=b", OutputFormat::Table, 3000)},
        OptionsCase{"short_forms_apart", {"scan", "-i", "lan0", "-w", "2", "-f", "csv"}, ACCEPTED,
                    Scanning("lan0", OutputFormat::Csv, 2000)},
        OptionsCase{"short_forms_joined", {"scan", "-ilan0", "-w0.5", "-fjson"}, ACCEPTED,
                    Scanning("lan0", OutputFormat::Json, 500)},
        OptionsCase{"short_unknown", {"scan", "-x"}, USAGE, Any, "unknown option: -x"},
        OptionsCase{"short_without_value", {"scan", "-w"}, USAGE, Any, "--wait wants a value"},
        OptionsCase{"equals_empty_value", {"scan", "--format="}, USAGE, Any, "--format wants table, json or csv"},
        OptionsCase{"switch_takes_no_value", {"set", "--mac", "02:56:44:00:00:01", "--dhcp=yes"}, USAGE, Any,
                    "--dhcp takes no value"},
        OptionsCase{"unknown_option_last", {"scan", "--bogus"}, USAGE, Any, "unknown option: --bogus"},
        OptionsCase{"unknown_option_with_value", {"scan", "--bogus=1"}, USAGE, Any, "unknown option: --bogus"},
        OptionsCase{"wait_fraction_only", {"scan", "--wait", ".5"}, ACCEPTED, Scanning("", OutputFormat::Table, 500)},
        OptionsCase{"wait_not_a_number", {"scan", "--wait", "3s"}, USAGE, Any, "--wait wants seconds"},
        OptionsCase{"wait_negative", {"scan", "--wait", "-1"}, USAGE, Any, "--wait wants seconds"},
        OptionsCase{"wait_over_a_day", {"scan", "--wait", "86401"}, USAGE, Any, "--wait wants seconds"},
        OptionsCase{"format_unknown", {"scan", "--format", "xml"}, USAGE, Any, "--format wants table, json or csv: xml"},
        // What the user typed comes back on one line, without its control characters.
        OptionsCase{"control_characters_not_echoed", {"scan", "--format", "x\x1b]0;T\x07\nY"}, USAGE, Any,
                    "--format wants table, json or csv: x?]0;T??Y"},
        OptionsCase{"long_value_cut", {"scan", "--format", std::string(500, 'x')}, USAGE, Any,
                    std::string(64, 'x') + "..."},
        OptionsCase{"value_missing", {"scan", "--interface"}, USAGE, Any, "--interface wants a value"},
        OptionsCase{"scan_takes_no_change_options", {"scan", "--netmask", "255.0.0.0"}, USAGE, Any, "for set and apply"},
        OptionsCase{"scan_takes_no_login", {"scan", "--user", "a"}, USAGE, Any, "for set and apply"},
        OptionsCase{"interfaces_takes_no_wait", {"interfaces", "-w", "1"}, USAGE, Any, "interfaces takes no"},
        OptionsCase{"interfaces_csv", {"interfaces", "-f", "csv"}, ACCEPTED,
                    [](const CliOptions& o) { return o.command == CliCommand::Interfaces && o.format == OutputFormat::Csv; }},
        // The byte-order mark only when asked for, and only for a CSV.
        OptionsCase{"csv_plain_by_default", {"scan", "-f", "csv"}, ACCEPTED, [](const CliOptions& o) { return !o.bom; }},
        OptionsCase{"bom_before_format", {"scan", "--bom", "-f", "csv"}, ACCEPTED, [](const CliOptions& o) { return o.bom; }},
        OptionsCase{"bom_for_a_plan", {"apply", "p.csv", "--dry-run", "-f", "csv", "--bom"}, ACCEPTED,
                    [](const CliOptions& o) { return o.bom && o.dryRun; }},
        OptionsCase{"bom_without_csv", {"scan", "--bom"}, USAGE, Any, "--bom is for --format csv"},
        OptionsCase{"bom_with_json", {"interfaces", "--bom", "-f", "json"}, USAGE, Any, "--bom is for --format csv"},
        OptionsCase{"bom_takes_no_value", {"scan", "-f", "csv", "--bom=1"}, USAGE, Any, "--bom takes no value"},
        OptionsCase{"as_built_scan", {"scan", "--as-built", "-f", "csv", "--bom"}, ACCEPTED,
                    [](const CliOptions& o) { return o.asBuilt && o.bom; }},
        OptionsCase{"scan_plain_by_default", {"scan"}, ACCEPTED, [](const CliOptions& o) { return !o.asBuilt; }},
        OptionsCase{"as_built_for_scan_only", {"apply", "p.csv", "--as-built"}, USAGE, Any, "--as-built is for scan"},
        OptionsCase{"as_built_takes_no_value", {"scan", "--as-built=yes"}, USAGE, Any, "--as-built takes no value"},
        // MACs: either separator, either case, kept in the form devices announce.
        OptionsCase{"mac_colons", {"set", "--mac", "02:56:44:00:00:01"}, ACCEPTED, MacIs("02:56:44:00:00:01")},
        OptionsCase{"mac_dashes_lower_case", {"set", "--mac", "02-56-44-0a-0b-cd"}, ACCEPTED, MacIs("02:56:44:0A:0B:CD")},
        OptionsCase{"mac_mixed_case", {"set", "--mac=02:56:44:aB:Cd:eF"}, ACCEPTED, MacIs("02:56:44:AB:CD:EF")},
        OptionsCase{"mac_word", {"set", "--mac", "hello"}, USAGE, Any, "--mac wants six pairs of hexadecimal digits"},
        OptionsCase{"mac_mixed_separators", {"set", "--mac", "02:56-44:00:00:01"}, USAGE, Any, "--mac wants"},
        OptionsCase{"mac_five_pairs", {"set", "--mac", "02:56:44:00:00"}, USAGE, Any, "--mac wants"},
        OptionsCase{"mac_seven_pairs", {"set", "--mac", "02:56:44:00:00:01:02"}, USAGE, Any, "--mac wants"},
        OptionsCase{"mac_not_hex", {"set", "--mac", "02:56:44:00:00:0G"}, USAGE, Any, "--mac wants"},
        OptionsCase{"mac_no_separators", {"set", "--mac", "025644000001"}, USAGE, Any, "--mac wants"},
        OptionsCase{"mac_empty", {"set", "--mac="}, USAGE, Any, "--mac wants"},
        OptionsCase{"set_without_mac", {"set", "--dhcp"}, USAGE, Any, "set wants --mac"},
        OptionsCase{"set_static_and_fields", {"set", "--mac", "02:56:44:00:00:01", "--static", "10.9.0.9", "--netmask",
                                              "255.255.0.0", "--https", "on", "--https-port=8443", "--user", "u",
                                              "--password-file", "pw.txt"},
                    ACCEPTED,
                    [](const CliOptions& o) {
                        const GivenSettings& s = o.settings;
                        return o.command == CliCommand::Set && o.mac == "02:56:44:00:00:01" && s.addressMode == 1
                            && s.addressTexts[0] == "10.9.0.9" && s.addressTexts[1] == "255.255.0.0"
                            && !s.addressTexts[2] && s.httpsEnabled == true && s.portTexts[1] == "8443"
                            && !s.portTexts[0] && o.user == "u" && o.passwordFile == "pw.txt";
                    }},
        OptionsCase{"set_nothing_given_keeps_all", {"set", "--mac", "02:56:44:00:00:01"}, ACCEPTED,
                    [](const CliOptions& o) { return !AnyGiven(o.settings) && !o.dryRun && !o.force; }},
        OptionsCase{"set_dhcp_dry_run_force", {"set", "--mac", "02:56:44:00:00:01", "--dhcp", "--dry-run", "--force"},
                    ACCEPTED,
                    [](const CliOptions& o) {
                        return o.settings.addressMode == 0 && !o.settings.addressTexts[0] && o.dryRun && o.force;
                    }},
        OptionsCase{"https_yes_is_not_a_switch", {"set", "--mac", "02:56:44:00:00:01", "--https", "yes"}, USAGE, Any,
                    "--https wants on or off"},
        OptionsCase{"port_not_digits", {"set", "--mac", "02:56:44:00:00:01", "--http-port", "80a"}, USAGE, Any,
                    "a port is a number"},
        // How large a port may be is the change rules' to say, with the dialog's text.
        OptionsCase{"port_too_large_left_to_the_rules", {"set", "--mac", "02:56:44:00:00:01", "--http-port=70000"},
                    ACCEPTED, [](const CliOptions& o) { return o.settings.portTexts[0] == "70000"; }},
        OptionsCase{"set_takes_no_plan", {"set", "--mac", "02:56:44:00:00:01", "plan.csv"}, USAGE, Any,
                    "unexpected argument: plan.csv"},
        OptionsCase{"set_takes_no_sequential", {"set", "--mac", "02:56:44:00:00:01", "--sequential", "10.0.0.1"}, USAGE,
                    Any, "--sequential is for apply"},
        OptionsCase{"apply_plan", {"apply", "plan.csv", "--gateway", "10.9.0.254"}, ACCEPTED,
                    [](const CliOptions& o) {
                        return o.command == CliCommand::Apply && o.planFile == "plan.csv"
                            && o.settings.addressTexts[2] == "10.9.0.254" && !o.sequentialStart;
                    }},
        OptionsCase{"apply_sequential", {"apply", "--sequential=10.9.0.200", "plan.csv"}, ACCEPTED,
                    [](const CliOptions& o) { return o.planFile == "plan.csv" && o.sequentialStart == "10.9.0.200"; }},
        OptionsCase{"apply_plan_named_dash", {"apply", "-"}, ACCEPTED, [](const CliOptions& o) { return o.planFile == "-"; }},
        OptionsCase{"apply_without_plan", {"apply"}, USAGE, Any, "apply wants one plan file"},
        OptionsCase{"apply_two_plans", {"apply", "a.csv", "b.csv"}, USAGE, Any, "apply wants one plan file"},
        OptionsCase{"apply_with_mac", {"apply", "a.csv", "--mac", "02:56:44:00:00:01"}, USAGE, Any, "not --mac"},
        OptionsCase{"apply_with_static", {"apply", "a.csv", "--static", "10.0.0.1"}, USAGE, Any, "not --static"},
        OptionsCase{"apply_sequential_dhcp", {"apply", "a.csv", "--sequential", "10.0.0.1", "--dhcp"}, USAGE, Any,
                    "not with --dhcp"},
        OptionsCase{"unknown_option", {"set", "--mac", "02:56:44:00:00:01", "--password", "secret"}, USAGE, Any,
                    "unknown option: --password"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}   // namespace
