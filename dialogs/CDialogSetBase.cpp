#include "CDialogSetBase.h"

#include "DeviceModel.h"
#include "StringIds.h"
#include "Strings.h"

void CDialogSetBase::MarkSending(const std::vector<int>& rows)
{
    if (!devices)
        return;
    for (int device = 0; device < devices->Count(); ++device)
        devices->SetResult(device, u"");
    const std::u16string sending(LoadString(IDS_SENDING_CELL));
    for (int device : rows)
        devices->SetResult(device, sending);
}
