#pragma once
// Base of the dialogs that act on the checked rows of the device table through the
// engine. No pointer is owned; the opener sets them before the dialog runs.

#include "CDialog.h"
#include "ChangePlan.h"

#include <vector>

class CDiscoveryBase;
class ChangeTracker;
class DeviceModel;

// The Result column of `devices` as a change starts: the last change's results go, and the
// rows it goes to read "Sending...". Returns the rows whose Result changed.
std::vector<int> MarkSending(DeviceModel* devices, const std::vector<int>& rows);

// Queues the request of `plan` for each of `rows` (the same order) with `engine`, which
// spaces the sends; `changes`, when set, is told first, so that a quick reply finds its
// row awaiting it. Nothing without an engine.
void QueueChangePlan(CWindowSystem& system, CDiscoveryBase* engine, ChangeTracker* changes, const ChangePlan& plan,
                     const std::vector<int>& rows);

class CDialogSetBase : public CDialog {
public:
    CDialogSetBase(CWindowSystem& system, int templateId) : CDialog(system, templateId) {}

    // The device table: the dialog acts on its checked shown rows and writes their Result.
    DeviceModel* devices = nullptr;
    CDiscoveryBase* engine = nullptr;
    // Told which rows requests were queued for, before the first one can leave.
    ChangeTracker* changes = nullptr;

    std::vector<int> MarkSending(const std::vector<int>& rows) { return ::MarkSending(devices, rows); }
};
