#pragma once
// The "Network" dialog (template 147): new network settings for the checked devices,
// pre-filled from the first checked one, sent as one change request per checked row.

#include "CDialogSetBase.h"
#include "Resource.h"
#include "ChangePlan.h"
#include "PlanChecks.h"
#include "EngineEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDialogSetNetwork : public CDialogSetBase {
public:
    explicit CDialogSetNetwork(CWindowSystem& system);
    ~CDialogSetNetwork() override;   // the settings record's login is wiped

    // Code 1 once filled from a row; its record is the settings record that every
    // request carries (the first checked device's, edited by the user).
    EngineEvent settings;

    // Set by the opener: sends the plan to the rows of `devices` it is for (through the
    // change run), told which rows' Result changed for it. Unset, nothing is sent.
    std::function<void(const ChangePlan& plan, const std::vector<int>& rows, const std::vector<int>& resultsChanged)>
        planSent;

    // Set by the opener, optional: the PC's address on the chosen interface, which no
    // device may be given.
    std::optional<OwnAddress> ownAddress;

    int OnInitDialog() override;
    void OnCommand(int id, int notifyCode) override;

    // Shows the event's record in the controls; acts only on code 1 (SCAN_MSG_DEVICE).
    void FillFromEvent(const EngineEvent& event);

    void OnStatic();
    void OnDhcp();
    void OnHttps();
    // Checks the boxes, then sends one request per checked row in table order and
    // closes; or shows why not and stays open.
    void OnApply();
    // Button 1 and Enter.
    void OnOK() override { OnApply(); }

private:
    std::vector<int> CheckedRows() const;
    void EnableAddressBoxes(bool enable);
    void ShowPortBoxesFor(bool httpsOn);
    // The checks' refusals (`refusals`: the boxes' own) or their question; true when the
    // plan may go.
    bool PlanPasses(const ChangePlan& plan, const std::vector<ChangeRefusal>& refusals, bool sequential);
    void Send(const ChangePlan& plan, const std::vector<int>& rows, const std::vector<int>& resultsChanged);
};
