#pragma once
// The checks a change plan passes before anything is sent, the same for every front end.
// Each finding is one sentence that names the device and the field. What a front end does
// with a finding depends on its kind: settings no device can work with are never sent;
// the others a user may overrule (the window asks, the command line wants --force),
// except that the command line never sends one static address to two devices.

#include "ChangeEntry.h"
#include "ChangePlan.h"
#include "KeptAddress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PlanFault {
    Invalid,          // not an address, a netmask with gaps, a port out of range, a network or broadcast address
    OwnAddress,       // the new address is the PC's own, on the interface the change goes out on
    SameAddress,      // two or more devices of the change would get one static address
    GatewayOutside,   // the gateway lies outside the new address's subnet
    AddressHeld,      // a listed device outside the change holds the new address
};

// Findings that no front end lets a user overrule: such settings are never sent.
inline bool IsRefusal(PlanFault fault) { return fault == PlanFault::Invalid || fault == PlanFault::OwnAddress; }

struct PlanFinding {
    PlanFault fault;
    std::string mac;                    // the device; for SameAddress the first of them
    std::optional<ChangeField> field;   // the setting at fault
    std::u16string message;
    uint32_t address = 0;      // SameAddress, AddressHeld: the address (first octet highest)
    std::size_t devices = 0;   // SameAddress: how many would get it
    std::u16string holder;     // AddressHeld: the MAC that holds it now
};

// The PC's address on the interface a change goes out on, and that interface's name as the
// user picked it.
struct OwnAddress {
    uint32_t address;   // first octet highest
    std::u16string interfaceName;
};

// The PC's address from an interface's texts: its dotted address, and the name from its
// label "NAME ( ADDRESS ) " as the interface box shows it. Nothing without an address.
std::optional<OwnAddress> OwnAddressOf(std::u16string_view ipText, std::u16string_view label);

// What a plan is checked against besides itself and the listed devices' addresses.
struct PlanSite {
    std::optional<OwnAddress> own;
    // By request (none: nothing): the fields its entry refused already (ReadChangeEntry),
    // not judged again; a refused address takes no part in the checks between devices.
    std::vector<FieldSet> refused;
    // By request (none: nothing): the fields it carries as its device announced them. The
    // change does not set them, so they are not judged; they are what a field it sets is
    // compared with, and a device that keeps its static address holds it, as a listed
    // device outside the change does.
    std::vector<FieldSet> kept;
};

// Every finding, in one round: first each device's own (in plan order: every invalid
// setting, and its address if it is the PC's), then shared addresses, gateways outside
// their subnet and addresses held by `kept`. Address fields are checked in static mode,
// ports in either mode, each as far as the change sets it: a device's own port 0 kept
// as it is is not judged, a 0 given is.
std::vector<PlanFinding> CheckPlan(const ChangePlan& plan, const std::vector<KeptAddress>& kept,
                                   const PlanSite& site = {});

// Lines for a message box, one a line: the first ten, then "and N more".
std::u16string ListedLines(const std::vector<std::u16string>& lines);
