#pragma once
// Base of the dialogs that act on the checked rows of the device table. No pointer is
// owned; the opener sets them before the dialog runs.

#include "CDialog.h"

#include <vector>

class DeviceModel;

// The Result column of `devices` as a change starts: the last change's results go, and the
// rows it goes to read "Sending...". Returns the rows whose Result changed.
std::vector<int> MarkSending(DeviceModel* devices, const std::vector<int>& rows);

class CDialogSetBase : public CDialog {
public:
    CDialogSetBase(CWindowSystem& system, int templateId) : CDialog(system, templateId) {}

    // The device table: the dialog acts on its checked shown rows and writes their Result.
    DeviceModel* devices = nullptr;

    std::vector<int> MarkSending(const std::vector<int>& rows) { return ::MarkSending(devices, rows); }
};
