#pragma once
// Finds the DHCP server's address in the lease data that Linux network daemons leave
// behind. Each function returns a dotted quad, or empty when the text names none (or
// names something that is not an IPv4 address).

#include <string>
#include <string_view>

namespace dhcplease {

// systemd-networkd's lease file: KEY=VALUE lines, the server in SERVER_ADDRESS.
std::string ServerFromNetworkdLease(std::string_view text);

// NetworkManager's device state file: a key file whose [dhcp4] group holds the options
// of the current lease.
std::string ServerFromNetworkManagerState(std::string_view text);

// dhclient's lease file: "lease { ... }" blocks, newest last; the server of the newest
// lease taken on `interfaceName`.
std::string ServerFromDhclientLeases(std::string_view text, std::string_view interfaceName);

// True for four decimal numbers 0-255 joined by dots, nothing else.
bool IsDottedQuad(std::string_view text);

}   // namespace dhcplease
