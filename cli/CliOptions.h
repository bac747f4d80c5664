#pragma once
// The command line of vantrel-cli, read into one plain record. Only the form of the
// arguments is checked here; what the values mean for a device is checked by the change
// rules the Network dialog uses.

#include "GivenSettings.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

enum class CliCommand { Help, Version, Interfaces, Scan, Set, Apply };
enum class OutputFormat { Table, Json, Csv };

struct CliOptions {
    CliCommand command = CliCommand::Help;
    std::string interfaceName;   // name, description or address; empty: the first
    std::chrono::milliseconds wait{3000};
    OutputFormat format = OutputFormat::Table;
    bool bom = false;                             // csv: after the byte-order mark
    bool asBuilt = false;                         // scan: the as-built list
    std::string mac;                              // set
    std::string planFile;                         // apply
    std::optional<std::string> sequentialStart;   // apply --sequential
    GivenSettings settings;                       // set, and apply for every device of the plan
    std::optional<std::string> user;
    std::optional<std::string> passwordFile;
    bool dryRun = false;   // set, apply: print the plan, send nothing
    bool force = false;    // set, apply: send despite the warnings a user may overrule
};

// False with `error` set when the arguments (without the program name) are not a
// valid command line.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error);

// The usage text of --help.
const char* CliUsage();
