#pragma once
// The "Network" dialog (template 147): new network settings for the checked devices. Each
// setting the devices agree in shows their value; one they differ in says so, and is
// kept as each device's own unless the user gives it. One change request per checked row.

#include "CDialogSetBase.h"
#include "ChangePlan.h"
#include "CheckedSettings.h"
#include "PlanChecks.h"
#include "Resource.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDialogSetNetwork : public CDialogSetBase {
public:
    explicit CDialogSetNetwork(CWindowSystem& system);

    // Set by the opener: sends the plan to the rows of `devices` it is for (through the
    // change run), told which rows' Result changed for it. Unset, nothing is sent.
    std::function<void(const ChangePlan& plan, const std::vector<int>& rows, const std::vector<int>& resultsChanged)>
        planSent;

    // Set by the opener, optional: the PC's address on the chosen interface, which no
    // device may be given.
    std::optional<OwnAddress> ownAddress;

    int OnInitDialog() override;
    void OnCommand(int id, int notifyCode) override;

    void OnStatic();
    void OnDhcp();
    void OnHttps();
    // Checks the settings, asks with what will change, then sends one request per
    // checked row in table order and closes; or shows why not and stays open.
    void OnApply();
    // Button 1 and Enter.
    void OnOK() override { OnApply(); }

private:
    std::vector<int> CheckedRows() const;
    // The checked devices' settings in the items: values they agree in, or that they differ.
    void ShowSettings();
    void EnableAddressBoxes(bool enable);
    void ShowPortBoxes();
    DialogItems ReadItems() const;
    // The checks' refusals (`refusals`: those of what was given) or the question with the
    // change's summary and warnings; true when the plan may go.
    bool PlanPasses(const CheckedChange& change, bool sequential);
    void Send(const ChangePlan& plan, const std::vector<int>& rows, const std::vector<int>& resultsChanged);

    CheckedSettings shown_;   // the checked devices' settings when the dialog opened
};
