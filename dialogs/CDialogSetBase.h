#pragma once
// Base of the dialogs that act on the checked rows of the device table through the
// engine. Neither pointer is owned; the opener sets both before the dialog runs.

#include "CDialog.h"
#include "TableColumns.h"

#include <functional>

class CCheckListCtrl;
class CDiscoveryBase;
class ChangeTracker;

inline constexpr int RESULT_COLUMN = COL_RESULT;   // the table's Result column

class CDialogSetBase : public CDialog {
public:
    CDialogSetBase(CWindowSystem& system, int templateId) : CDialog(system, templateId) {}

    CCheckListCtrl* checkList = nullptr;
    CDiscoveryBase* engine = nullptr;
    // Told which rows requests were queued for, before the first one can leave.
    ChangeTracker* changes = nullptr;

    // Set by the opener, optional: it marks its checked rows "Sending..." itself, in the
    // table the list shows, so that the mark is never only in the list.
    std::function<void()> markSending;

    // "Sending..." in the Result column of every checked row.
    void MarkCheckedSending();
};
