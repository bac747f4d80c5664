#pragma once
// The change requests of `set` and `apply`, built as the Network dialog builds them: the
// settings record starts as the device's own (for numbered addresses, as the first
// device's), takes what was given, carries the login, and passes the dialog's checks.
// Every device is checked before any request is sent.

#include "ApplyPlan.h"
#include "DeviceRecord.h"

#include <optional>
#include <string>
#include <vector>

struct Login {
    std::string user;       // 8-bit, as the record's fields take them
    std::string password;
};

struct ChangeRequest {
    DeviceRecord device;     // as the scan heard it
    DeviceRecord settings;   // what its request carries
};

struct ChangeBuild {
    std::vector<ChangeRequest> requests;   // in plan order
    std::vector<std::string> missing;      // MACs the scan did not hear
    std::vector<std::string> refusals;     // "MAC: why", for each device refused
};

// One request per plan line, each device with its own settings: the line's given values
// over `common`'s over the device's. With `sequentialStart`, the lines give only MACs, and
// every device gets the first device's settings with `common`'s and static addresses
// counting upwards from the start.
ChangeBuild BuildChanges(const std::vector<PlanLine>& lines, const GivenSettings& common,
                         const std::optional<std::string>& sequentialStart, const std::vector<DeviceRecord>& found,
                         const Login& login);

// `line`'s values over `common`'s.
GivenSettings Overlay(const GivenSettings& common, const GivenSettings& line);
