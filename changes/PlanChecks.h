#pragma once
// The checks a change plan passes before anything is sent, the same for every front end.
// Each finding is one sentence that names the device and the field. What a front end does
// with a finding depends on its kind: settings no device can work with are never sent;
// the others a user may overrule (the window asks, the command line wants --force),
// except that the command line never sends one static address to two devices.

#include "ChangeEntry.h"
#include "ChangePlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class PlanFault {
    Invalid,          // not an address, a netmask with gaps, a port out of range, a network or broadcast address
    SameAddress,      // two or more devices of the change would get one static address
    GatewayOutside,   // the gateway lies outside the new address's subnet
    AddressHeld,      // a listed device outside the change holds the new address
};

struct PlanFinding {
    PlanFault fault;
    std::string mac;                    // the device; for SameAddress the first of them
    std::optional<ChangeField> field;   // the setting at fault
    std::u16string message;
    uint32_t address = 0;      // SameAddress, AddressHeld: the address (first octet highest)
    std::size_t devices = 0;   // SameAddress: how many would get it
    std::u16string holder;     // AddressHeld: the MAC that holds it now
};

// An address a listed device outside the change holds, and whose it is.
struct KeptAddress {
    uint32_t address;   // first octet highest
    std::u16string mac;
};

// Every finding, in plan order: first each device's invalid settings (its first fault),
// then shared addresses, gateways outside their subnet and addresses held by `kept`.
// Address fields are checked in static mode; ports in either mode.
std::vector<PlanFinding> CheckPlan(const ChangePlan& plan, const std::vector<KeptAddress>& kept);

// The findings of one kind.
std::vector<PlanFinding> FindingsOf(const std::vector<PlanFinding>& findings, PlanFault fault);

// The window's question for findings of kind AddressHeld, for new addresses `first` to
// `last`: which table rows would collide, ending "Send the settings anyway?".
std::u16string HeldAddressQuestion(const std::vector<PlanFinding>& held, uint32_t first, uint32_t last);

// A dotted IPv4 text in its plain form: four numbers 0 to 255 without leading zeros.
std::optional<uint32_t> DottedNumber(std::string_view text);
std::u16string DottedText(uint32_t address);
