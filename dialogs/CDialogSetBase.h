#pragma once
// Base of the dialogs that act on the checked rows of the device table through the
// engine. Neither pointer is owned; the opener sets both before the dialog runs.

#include <QDialog>

class CCheckListCtrl;
class CDiscoveryBase;

inline constexpr int RESULT_COLUMN = 8;

class CDialogSetBase : public QDialog {
    Q_OBJECT
public:
    explicit CDialogSetBase(QWidget* parent = nullptr);

    CCheckListCtrl* checkList = nullptr;
    CDiscoveryBase* engine = nullptr;

    // "Sending..." in the Result column of every checked row.
    void MarkCheckedSending();

    // Runs OnInitDialog once, just before the dialog is first shown, whichever way it is
    // opened (exec, open or show).
    void setVisible(bool visible) override;

protected:
    // Dialog initialisation: the controls exist and the opener has set checkList and
    // engine. Returns true.
    virtual bool OnInitDialog();

private:
    bool initialised_ = false;
};
