#include "CDialogSetBase.h"

#include "CDiscoveryBase.h"
#include "ChangeTracker.h"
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

void QueueChangePlan(CWindowSystem& system, CDiscoveryBase* engine, ChangeTracker* changes, const ChangePlan& plan,
                     const std::vector<int>& rows)
{
    if (!engine)
        return;   // the rows keep "Sending...": there is nothing to send with
    CWaitCursor busy(system);
    std::vector<uint64_t> leftBefore;
    for (const ChangeRequest& request : plan)
        leftBefore.push_back(engine->ChangeRequestsLeft(request.device));
    // Every row awaits its reply before its request can leave: a quick device may answer
    // before the window hears that the request is out.
    if (changes)
        changes->Begin(rows, leftBefore);
    for (const ChangeRequest& request : plan)
        engine->SetNetwork(request.device, request.settings);   // queued: the engine spaces the sends
}
