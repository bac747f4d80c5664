#pragma once
// The "Network" dialog (template 147): new network settings for the checked devices,
// pre-filled from the first checked one, sent as one change request per checked row.

#include "CDialogSetBase.h"
#include "ChangePlan.h"
#include "EngineEvent.h"
#include "PlanChecks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Controls of template 147 that the dialog reads or drives.
enum NetworkDialogControl : int {
    IDC_NET_APPLY = 1,
    IDC_NET_CANCEL = 2,
    IDC_NET_HTTPS = 1086,
    IDC_NET_MASTER = 1106,
    IDC_NET_HTTP_PORT = 1107,
    IDC_NET_HTTPS_PORT = 1108,
    IDC_NET_STATIC = 1170,
    IDC_NET_DHCP = 1171,
    IDC_NET_IP = 1175,
    IDC_NET_NETMASK = 1176,
    IDC_NET_GATEWAY = 1177,
    IDC_NET_DNS1 = 1178,
    IDC_NET_DNS2 = 1179,
    IDC_NET_SEQUENTIAL = 1188,
};

class CDialogSetNetwork : public CDialogSetBase {
public:
    explicit CDialogSetNetwork(CWindowSystem& system);
    ~CDialogSetNetwork() override;   // the settings record's login is wiped

    // Code 1 once filled from a row; its record is the settings record that every
    // request carries (the first checked device's, edited by the user).
    EngineEvent settings;

    // Set by the opener, optional. The key a row's request is tracked by in `changes`
    // (default: the row's index); the addresses of the listed devices that the change
    // leaves alone; and what happens to the table's Result column once Apply sends.
    std::function<int(int listRow)> rowKey;
    std::function<std::vector<KeptAddress>()> keptAddresses;
    std::function<void()> clearResults;
    // Told what is sent, with each request's key, before the first request can leave.
    std::function<void(const ChangePlan& plan, const std::vector<int>& keys)> planSent;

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
    int CountCheckedRows() const;
    void EnableAddressBoxes(bool enable);
    void ShowPortBoxesFor(bool httpsOn);
    // The checks' questions and refusals; true when the plan may go.
    bool PlanPasses(const ChangePlan& plan, bool sequential);
    void Send(const ChangePlan& plan, const std::vector<int>& listRows);
};
