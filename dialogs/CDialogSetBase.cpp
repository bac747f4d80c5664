#include "CDialogSetBase.h"

#include "DeviceModel.h"
#include "StringIds.h"
#include "Strings.h"
#include "TableColumns.h"

std::vector<int> MarkSending(DeviceModel* devices, const std::vector<int>& rows)
{
    std::vector<int> changed;
    if (!devices)
        return changed;
    const std::u16string sending(LoadString(IDS_SENDING_CELL));
    std::vector<bool> goesTo(static_cast<std::size_t>(devices->Count()));
    for (int device : rows)
        goesTo[static_cast<std::size_t>(device)] = true;
    for (int device = 0; device < devices->Count(); ++device) {
        const std::u16string_view now = goesTo[static_cast<std::size_t>(device)] ? std::u16string_view(sending) : u"";
        const DeviceRow& row = devices->Row(device);
        if (row.cells[COL_RESULT] == now && row.resultTip.empty())
            continue;
        devices->SetResult(device, now);
        changed.push_back(device);
    }
    return changed;
}
