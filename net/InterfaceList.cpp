#include "InterfaceList.h"

#include "Utf16Field.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Addresses not yet assigned read "0.0.0.0", and so does the gateway of a link that
// leads nowhere; both are compared as text, exactly, so an empty gateway still passes.
constexpr std::string_view kUnassigned = "0.0.0.0";

std::u16string MacText(const uint8_t (&bytes)[6])
{
    char text[18];
    std::snprintf(text, sizeof text, "%.2X:%.2X:%.2X:%.2X:%.2X:%.2X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                  bytes[5]);
    return utf16field::FromSystemText(text);
}

std::unique_ptr<InterfaceRecord> MakeRecord(const AdapterInfo& adapter, const AdapterAddress& entry)
{
    auto record = std::make_unique<InterfaceRecord>();
    record->ifIndex = adapter.index;
    utf16field::StoreSystemText(record->adapterName, adapter.name);

    const std::u16string address = utf16field::FromSystemText(entry.address);
    utf16field::Store(record->label, utf16field::FromSystemText(adapter.description) + u" ( " + address + u" ) ");

    utf16field::Store(record->macText, MacText(adapter.hardwareAddress));
    utf16field::Store(record->ipText, address);
    utf16field::StoreSystemText(record->maskText, entry.netmask);
    utf16field::StoreSystemText(record->gatewayText, adapter.firstGateway);
    record->dhcpEnabled = adapter.dhcpEnabled;
    if (adapter.dhcpEnabled != 0)
        utf16field::StoreSystemText(record->dhcpServerText, adapter.firstDhcpServer);
    return record;
}

}   // namespace

InterfaceList::~InterfaceList() { DeleteAll(); }

void InterfaceList::DeleteAll()
{
    for (InterfaceRecord* record : records_)
        delete record;
    records_.clear();   // keeps the capacity for the next fill
}

int InterfaceList::Enumerate() { return Enumerate(ReadSystemAdapters); }

int InterfaceList::Enumerate(const AdapterSource& source)
{
    DeleteAll();
    if (!source)
        return 0;
    const std::optional<std::vector<AdapterInfo>> adapters = source();
    if (!adapters)
        return 0;

    // Every link with an address is offered, those with a default gateway first: a laptop
    // on Wi-Fi with a cable to an isolated device switch works on the cable. Loopback
    // reaches no device.
    for (const bool gateway : {true, false}) {
        for (const AdapterInfo& adapter : *adapters) {
            if ((adapter.firstGateway != kUnassigned) != gateway)
                continue;
            for (const AdapterAddress& entry : adapter.addresses) {
                if (entry.address == kUnassigned || entry.address.starts_with("127."))
                    continue;
                Add(adapter, entry);
            }
        }
    }
    return 1;
}

bool InterfaceList::HasGateway(std::size_t i) const
{
    const std::u16string_view gateway(records_[i]->gatewayText);
    const std::u16string_view text = gateway.substr(0, gateway.find(u'\0'));
    return text != u"0.0.0.0";
}

void InterfaceList::Add(const AdapterInfo& adapter, const AdapterAddress& entry)
{
    std::unique_ptr<InterfaceRecord> record = MakeRecord(adapter, entry);
    records_.push_back(record.get());
    record.release();
}
