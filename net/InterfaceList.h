#pragma once
// The main window's owning list of usable local IPv4 addresses, in the order found.

#include "AdapterInfo.h"
#include "InterfaceRecord.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class InterfaceList {
public:
    using AdapterSource = std::function<std::optional<std::vector<AdapterInfo>>()>;

    InterfaceList() = default;
    ~InterfaceList();
    InterfaceList(const InterfaceList&) = delete;
    InterfaceList& operator=(const InterfaceList&) = delete;

    // Deletes every record; the storage stays for the next fill.
    void DeleteAll();

    // Refills the list from the system (or from `source` in tests): 1 when the adapter
    // list was obtained, 0 when not (the list is then empty). Every assigned address but
    // loopback's is listed, the adapters with a default gateway first, each group in the
    // system's order.
    int Enumerate();
    int Enumerate(const AdapterSource& source);

    std::size_t size() const { return records_.size(); }
    // Whether record i's adapter has a default gateway (a link without one: an isolated
    // device switch, say).
    bool HasGateway(std::size_t i) const;
    InterfaceRecord* at(std::size_t i) const { return records_[i]; }

private:
    void Add(const AdapterInfo& adapter, const AdapterAddress& entry);

    std::vector<InterfaceRecord*> records_;   // owned
};
