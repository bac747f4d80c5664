#include "ScanCommand.h"

#include "FieldText.h"
#include "LocalText.h"
#include "MacText.h"
#include "Protocol.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <iostream>

ScanList::ScanList(DeviceModel& devices, std::size_t maxDevices, const std::vector<std::string>& wanted,
                   std::ostream& notes)
    : notes_(notes), table_(devices)
{
    table_.Clear();
    table_.SetMaxDevices(maxDevices);
    for (const std::string& mac : wanted)
        wanted_.emplace(MacKey(mac), false);
}

void ScanList::Add(const DeviceRecord& record)
{
    std::string mac(localtext::ReadField(record.mac, sizeof record.mac));
    bool wanted = false;
    if (!wanted_.empty()) {
        const auto found = wanted_.find(MacKey(mac));
        wanted = found != wanted_.end();
        if (wanted && !found->second) {
            found->second = true;
            ++seenCount_;
        }
    }
    const RowChange change = table_.Take(record, wanted);
    if (change.kind == RowChange::Kind::Refused) {
        if (change.firstRefusal)
            notes_ << "vantrel-cli: Device list full (" << table_.MaxDevices() << ")\n";
        full_ = true;
    }
}

std::vector<DeviceRecord> ScanList::Devices() const
{
    std::vector<DeviceRecord> devices;
    devices.reserve(static_cast<std::size_t>(table_.Count()));
    for (int device = 0; device < table_.Count(); ++device)
        devices.push_back(*table_.Row(device).record);
    return devices;
}

std::string DroppedAnswersNote(uint64_t dropped)
{
    if (dropped == 0)
        return {};
    const std::u16string text =
        FormatString(IDS_ANSWERS_DROPPED, Language::English, {DecimalText(static_cast<int64_t>(dropped))});
    return "vantrel-cli: " + utf8::FromUtf16(text) + "\n";
}

std::vector<DeviceRecord> ScanDevices(EngineSession& session, std::chrono::milliseconds wait,
                                      const std::vector<std::string>& wanted, std::size_t maxDevices, ScanEnd end)
{
    session.Engine().SendProbe();   // the limited broadcast first, as the window's first probe
    session.Engine().SendProbe();   // then the interface's directed broadcast, as the next Scan
    const auto deadline = std::chrono::steady_clock::now() + wait;

    ScanList list(session.Shared().Devices(), maxDevices, wanted, std::cerr);
    std::vector<ConsoleEvent> events;
    while (!(end == ScanEnd::WhenAllWanted && list.AllWanted()) && std::chrono::steady_clock::now() < deadline) {
        events.clear();
        if (!session.Take(events, deadline))
            break;
        for (const ConsoleEvent& event : events)
            if (event.code == SCAN_MSG_DEVICE)
                list.Add(event.record);
    }
    const CDiscoveryBase& engine = session.Engine();
    std::cerr << DroppedAnswersNote(engine.systemDroppedDatagrams + engine.droppedDatagrams);
    return list.Devices();
}

Sheet AsBuiltSheet(const DeviceModel& devices, const LastChanges& changes)
{
    const AsBuiltList list = AsBuilt(devices, changes);
    Sheet sheet;
    for (const AsBuiltColumn& column : list.columns)
        sheet.columns.emplace_back(column.name);
    for (const auto& row : list.rows) {
        auto& cells = sheet.rows.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c)
            cells.push_back({utf8::FromUtf16(row[c]), c < list.columns.size() && list.columns[c].number
                                                          ? SheetCell::Kind::Number
                                                          : SheetCell::Kind::Text});
    }
    return sheet;
}
