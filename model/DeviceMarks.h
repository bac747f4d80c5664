#pragma once
// The marks at the addresses of a list of devices made apart from the window's table (the
// console's scan), as that table marks them: an address outside the subnet of the PC's
// interface, or one that another device of the list has too.

#include "AddressFlags.h"
#include "DeviceRecord.h"

#include <optional>
#include <string>
#include <vector>

// One line per device (FlagLine), in the list's order; empty for an address that needs
// no second look. `subnet` is the interface's; none marks no address as outside.
std::vector<std::u16string> DeviceMarks(const std::vector<DeviceRecord>& devices, const std::optional<Subnet>& subnet);
