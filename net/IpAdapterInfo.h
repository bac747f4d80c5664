#pragma once
// Windows only: the adapter list as GetAdaptersInfo returns it (a chain of
// IP_ADAPTER_INFO), turned into the portable AdapterInfo form. Apart from the call itself
// so that tests can feed it made-up chains.

#include "AdapterInfo.h"

#include <winsock2.h>
#include <iphlpapi.h>

#include <vector>

// Every adapter of the chain starting at `first` (none for nullptr), in its order.
std::vector<AdapterInfo> AdaptersFromInfoList(const IP_ADAPTER_INFO* first);
