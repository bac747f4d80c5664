#pragma once
// A change plan: one request per device, each a pair of the device as it last announced
// itself and the settings record its request carries. Each device's request carries its
// own settings but those the user gave: in the Network dialog, the boxes the user
// changed; on the command line, the options and the plan's cells. Every device's
// request is built before any is sent.

#include "DeviceRecord.h"
#include "GivenSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Login {
    std::string user;   // 8-bit, as the record's fields take them
    std::string password;
};

struct ChangeRequest {
    DeviceRecord device;     // as the scan heard it
    DeviceRecord settings;   // what its request carries
};
using ChangePlan = std::vector<ChangeRequest>;

// What the user asked for one device: its MAC and the settings given for it.
struct PlanLine {
    int lineNumber = 0;   // in the plan file, from 1; 0 when given on the command line
    std::string mac;
    GivenSettings given;
};

struct ChangeBuild {
    // In plan order, refused ones too, so that the checks see the whole plan; nothing of
    // it may be sent while `refusals` holds anything.
    ChangePlan requests;
    std::vector<FieldSet> refusedFields;   // by request: the fields refused, kept as they were
    std::vector<FieldSet> keptFields;      // by request: those carried as the device announced them
    std::vector<std::string> missing;      // MACs the scan did not hear
    std::vector<std::string> refusals;     // "MAC: why", one for each refusal
};

// The window's plan for the checked devices, in table order.
struct CheckedChange {
    ChangePlan requests;
    std::vector<FieldSet> keptFields;   // by request: those carried as the device announced them
    // Of what was given, each once, refused ones in the plan too (kept as they were), so
    // that the checks see the whole plan; nothing of it may be sent while this holds any.
    std::vector<ChangeRefusal> refusals;
};

// Each device keeps what `given` leaves out, and takes what it gives; a given address
// (`typedStart` the box in full) is every device's, or with `sequential` the first of
// addresses counting upwards. The devices' records carry the login.
CheckedChange PlanForChecked(const std::vector<const DeviceRecord*>& devices, const GivenSettings& given,
                             const std::string& typedStart, bool sequential);

// The fields a request for `device` carries as the device announced them when `given` is
// what the change gives: those it leaves out, except that a device the change makes
// static takes its address fields anew.
FieldSet KeptFields(const DeviceRecord& device, const GivenSettings& given);

// The command line's plan: one request per line, each device's settings its own with the
// line's given values over `common`'s. With `sequentialStart` the lines give only MACs and
// each device keeps its own settings but for `common`'s and a static address counting
// upwards from the start in plan order.
ChangeBuild BuildChanges(const std::vector<PlanLine>& lines, const GivenSettings& common,
                         const std::optional<std::string>& sequentialStart, const std::vector<DeviceRecord>& found,
                         const Login& login);

// One setting a request changes, with the names plan files use.
struct SettingChange {
    std::string name;   // mode, ip, netmask, gateway, dns1, dns2, master, https, http_port, https_port
    std::u16string before;
    std::u16string after;
};
// What `request` changes on its device, in the order above; the login is no setting.
std::vector<SettingChange> ChangedSettings(const ChangeRequest& request);

// Zeroes the login a record carries, and every request's of a plan: once their requests
// are queued, no copy of the password is kept.
void WipeLogin(DeviceRecord& record);
void WipeLogins(ChangePlan& plan);
void WipeLogin(Login& login);

// The MAC text of a record, as the device sent it.
std::string MacOf(const DeviceRecord& record);
