#pragma once
// The link to a device's own web page, built only from what it announced.

#include "DeviceRecord.h"

#include <optional>
#include <string>

// "http://ADDRESS[:PORT]" (or https with the HTTPS port), the host written anew from the
// parsed address, so the browser goes to exactly that device. Nothing when the announced
// address is not a plain dotted IPv4 address (the text comes from the network), or for
// HTTPS when the device has it off.
std::optional<std::u16string> WebPageLink(const DeviceRecord& record, bool https);
