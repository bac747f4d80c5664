#include "DeviceMarks.h"

#include "ColumnTable.h"
#include "DeviceModel.h"
#include "LocalText.h"

std::vector<std::u16string> DeviceMarks(const std::vector<DeviceRecord>& devices, const std::optional<Subnet>& subnet)
{
    // The window's own table does the marking, so that both say the same of each device.
    DeviceModel table(FillRecordCells, devices.size());
    for (const DeviceRecord& device : devices)
        table.Take(device, true);
    table.SetSubnet(subnet);
    std::vector<std::u16string> marks;
    marks.reserve(devices.size());
    for (const DeviceRecord& device : devices) {
        const int row = table.Find(localtext::ReadField(device.mac, sizeof device.mac));
        marks.push_back(row < 0 ? std::u16string() : FlagLine(table.Row(row).flag));
    }
    return marks;
}
