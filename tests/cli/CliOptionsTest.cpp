// The command line's form: which argument lists are taken, what they set, and which are
// refused as bad usage.

#include "CliOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One argument list, without the program's name, and the verdict expected of the parser. For a
// refused list the test asks only that some error text is set, so the wording can change freely.
struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    bool accepted;
    std::function<bool(const CliOptions&)> holds;   // checked when accepted
};
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class CliOptionsParse : public testing::TestWithParam<OptionsCase> {};

TEST_P(CliOptionsParse, TakesOrRefuses)
{
    const OptionsCase& c = GetParam();
    CliOptions options;
    std::string error;
    // ASSERT stops the case on a wrong verdict, so holds never looks at options left behind by a
    // refused list.
    ASSERT_EQ(ParseCliOptions(c.args, options, error), c.accepted) << error;
    if (c.accepted)
        EXPECT_TRUE(c.holds(options));
    else
        EXPECT_FALSE(error.empty());
}

using ms = std::chrono::milliseconds;
// Fills the holds field of the refused cases, where it is not called.
const auto Any = [](const CliOptions&) { return true; };

// The cases create no files, so plan.csv and pw.txt must be taken as names without being opened.
// The MAC "m" is accepted as well: its form is not judged at this stage. Waits are in seconds, and
// 86401 is one more than a day has. Options that belong to another command are refused, not
// ignored: set takes no plan or --sequential, apply takes no --mac or --static. Since --sequential
// hands out static addresses, it cannot stand together with --dhcp.
INSTANTIATE_TEST_SUITE_P(
    Table, CliOptionsParse,
    testing::Values(
        OptionsCase{"help_wins_anywhere", {"scan", "--bogus", "--help"}, true,
                    [](const CliOptions& o) { return o.command == CliCommand::Help; }},
        OptionsCase{"version", {"--version"}, true, [](const CliOptions& o) { return o.command == CliCommand::Version; }},
        OptionsCase{"nothing", {}, false, Any},
        OptionsCase{"unknown_command", {"scna"}, false, Any},
        OptionsCase{"scan_defaults", {"scan"}, true,
                    [](const CliOptions& o) {
                        // What a bare scan gets: three seconds of waiting, the table form, and an
                        // empty interface name to say that none was given.
                        return o.command == CliCommand::Scan && o.wait == ms(3000) && o.format == OutputFormat::Table
                            && o.interfaceName.empty();
                    }},
        OptionsCase{"scan_everything", {"scan", "--interface", "lan0", "--wait", "1.25", "--format", "json"}, true,
                    [](const CliOptions& o) {
                        // Seconds with a fraction are kept to the millisecond: 1.25 becomes 1250,
                        // and .5 in the next case becomes 500 without a leading zero.
                        return o.interfaceName == "lan0" && o.wait == ms(1250) && o.format == OutputFormat::Json;
                    }},
        OptionsCase{"wait_fraction_only", {"scan", "--wait", ".5"}, true, [](const CliOptions& o) { return o.wait == ms(500); }},
        OptionsCase{"wait_not_a_number", {"scan", "--wait", "3s"}, false, Any},
        OptionsCase{"wait_negative", {"scan", "--wait", "-1"}, false, Any},
        OptionsCase{"wait_over_a_day", {"scan", "--wait", "86401"}, false, Any},
        OptionsCase{"format_unknown", {"scan", "--format", "xml"}, false, Any},
        OptionsCase{"value_missing", {"scan", "--interface"}, false, Any},
        OptionsCase{"scan_takes_no_change_options", {"scan", "--netmask", "255.0.0.0"}, false, Any},
        OptionsCase{"scan_takes_no_login", {"scan", "--user", "a"}, false, Any},
        OptionsCase{"interfaces_takes_no_wait", {"interfaces", "--wait", "1"}, false, Any},
        OptionsCase{"interfaces_csv", {"interfaces", "--format", "csv"}, true,
                    [](const CliOptions& o) { return o.command == CliCommand::Interfaces && o.format == OutputFormat::Csv; }},
        OptionsCase{"set_without_mac", {"set", "--dhcp"}, false, Any},
        OptionsCase{"set_static_and_fields", {"set", "--mac", "02:56:44:00:00:01", "--static", "10.9.0.9", "--netmask",
                                              "255.255.0.0", "--https", "on", "--https-port", "8443", "--user", "u",
                                              "--password-file", "pw.txt"},
                    true,
                    [](const CliOptions& o) {
                        // The places in the arrays are fixed: addressTexts holds address, netmask
                        // and gateway at 0, 1 and 2, and portTexts holds HTTP at 0 and HTTPS at 1.
                        // Mode 1 is static and 0 is DHCP. An option not given leaves its place
                        // unset, which is how the device's own value comes to be kept, so the test
                        // also checks that the gateway and the HTTP port are unset.
                        const GivenSettings& s = o.settings;
                        return o.command == CliCommand::Set && o.mac == "02:56:44:00:00:01" && s.addressMode == 1
                            && s.addressTexts[0] == "10.9.0.9" && s.addressTexts[1] == "255.255.0.0"
                            && !s.addressTexts[2] && s.httpsEnabled == true && s.portTexts[1] == "8443"
                            && !s.portTexts[0] && o.user == "u" && o.passwordFile == "pw.txt";
                    }},
        OptionsCase{"set_nothing_given_keeps_all", {"set", "--mac", "m"}, true,
                    [](const CliOptions& o) { return !AnyGiven(o.settings); }},
        OptionsCase{"set_dhcp", {"set", "--mac", "m", "--dhcp"}, true,
                    [](const CliOptions& o) { return o.settings.addressMode == 0 && !o.settings.addressTexts[0]; }},
        OptionsCase{"https_yes_is_not_a_switch", {"set", "--mac", "m", "--https", "yes"}, false, Any},
        OptionsCase{"port_not_digits", {"set", "--mac", "m", "--http-port", "80a"}, false, Any},
        // How large a port may be is the change rules' to say, with the dialog's text.
        OptionsCase{"port_too_large_left_to_the_rules", {"set", "--mac", "m", "--http-port", "70000"}, true,
                    [](const CliOptions& o) { return o.settings.portTexts[0] == "70000"; }},
        OptionsCase{"set_takes_no_plan", {"set", "--mac", "m", "plan.csv"}, false, Any},
        OptionsCase{"set_takes_no_sequential", {"set", "--mac", "m", "--sequential", "10.0.0.1"}, false, Any},
        OptionsCase{"apply_plan", {"apply", "plan.csv", "--gateway", "10.9.0.254"}, true,
                    [](const CliOptions& o) {
                        // Settings given beside a plan land in the same GivenSettings that set
                        // uses, here the gateway at place 2. Without --sequential the start
                        // address stays unset, which tells the two ways of running apply apart.
                        // The plan's name may stand before the options, as here, or after them, as
                        // in the next case.
                        return o.command == CliCommand::Apply && o.planFile == "plan.csv"
                            && o.settings.addressTexts[2] == "10.9.0.254" && !o.sequentialStart;
                    }},
        OptionsCase{"apply_sequential", {"apply", "--sequential", "10.9.0.200", "plan.csv"}, true,
                    [](const CliOptions& o) { return o.planFile == "plan.csv" && o.sequentialStart == "10.9.0.200"; }},
        OptionsCase{"apply_without_plan", {"apply"}, false, Any},
        OptionsCase{"apply_two_plans", {"apply", "a.csv", "b.csv"}, false, Any},
        OptionsCase{"apply_with_mac", {"apply", "a.csv", "--mac", "m"}, false, Any},
        OptionsCase{"apply_with_static", {"apply", "a.csv", "--static", "10.0.0.1"}, false, Any},
        OptionsCase{"apply_sequential_dhcp", {"apply", "a.csv", "--sequential", "10.0.0.1", "--dhcp"}, false, Any},
        OptionsCase{"unknown_option", {"set", "--mac", "m", "--password", "secret"}, false, Any}));

}  // namespace
