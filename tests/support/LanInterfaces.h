#pragma once
// The test LAN's interfaces as this process sees them, by their Linux names (lan0,
// aux0): from the kernel on Linux, from the IP Helper under Wine, whose adapters carry
// those names as their descriptions.

#include <string>

// Whether interface `name` carries the IPv4 address `ip` (dotted quad).
bool InterfaceHasAddress(const std::string& name, const std::string& ip);

// The first IPv4 address of interface `name`; empty when it has none.
std::string InterfaceAddress(const std::string& name);
