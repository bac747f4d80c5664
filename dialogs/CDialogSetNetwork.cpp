#include "CDialogSetNetwork.h"

#include "ApplyChecks.h"
#include "ChangeEntry.h"
#include "DeviceModel.h"
#include "FieldText.h"
#include "LocalText.h"
#include "PlanChecks.h"
#include "Protocol.h"
#include "Resource.h"
#include "StringIds.h"
#include "Strings.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The boxes in the order of ChangeField.
constexpr int kAddressBoxes[ADDRESS_FIELD_COUNT] = {IDC_NET_IP,   IDC_NET_NETMASK, IDC_NET_GATEWAY,
                                                    IDC_NET_DNS1, IDC_NET_DNS2,    IDC_NET_MASTER};
constexpr int kPortBoxes[PORT_FIELD_COUNT] = {IDC_NET_HTTP_PORT, IDC_NET_HTTPS_PORT};

int BoxOf(ChangeField field)
{
    const auto k = static_cast<std::size_t>(field);
    return k < ADDRESS_FIELD_COUNT ? kAddressBoxes[k] : kPortBoxes[k - ADDRESS_FIELD_COUNT];
}

std::u16string_view Trimmed(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}   // namespace

CDialogSetNetwork::CDialogSetNetwork(CWindowSystem& system) : CDialogSetBase(system, IDD_NETWORK)
{
    ClearEvent(settings);
}

CDialogSetNetwork::~CDialogSetNetwork() { WipeLogin(settings.record); }

void CDialogSetNetwork::OnCommand(int id, int notifyCode)
{
    if (notifyCode != BN_CLICKED)
        return;
    switch (id) {
    case IDC_NET_STATIC: OnStatic(); break;
    case IDC_NET_DHCP: OnDhcp(); break;
    case IDC_NET_HTTPS: OnHttps(); break;
    default: CDialogSetBase::OnCommand(id, notifyCode); break;
    }
}

int CDialogSetNetwork::OnInitDialog()
{
    const std::vector<int> rows = CheckedRows();
    window->ShowDlgItem(IDC_NET_SEQUENTIAL, rows.size() > 1);
    if (!rows.empty()) {
        settings.code = SCAN_MSG_DEVICE;
        std::memcpy(&settings.record, &devices->Record(rows.front()), sizeof settings.record);
        FillFromEvent(settings);
    }
    return 1;
}

void CDialogSetNetwork::FillFromEvent(const EngineEvent& event)
{
    if (event.code != SCAN_MSG_DEVICE)
        return;
    const DeviceRecord& record = event.record;

    const int mode = record.addressMode;
    if (mode == 1) {
        window->CheckDlgButton(IDC_NET_STATIC, true);
    } else if (mode == 0) {
        window->CheckDlgButton(IDC_NET_DHCP, true);
        window->EnableDlgItem(IDC_NET_SEQUENTIAL, false);
        window->CheckDlgButton(IDC_NET_SEQUENTIAL, false);
    }
    EnableAddressBoxes(mode == 1);

    window->SetDlgItemText(IDC_NET_IP, FieldText(record.ipAddress));
    window->SetDlgItemText(IDC_NET_NETMASK, FieldText(record.netmask));
    window->SetDlgItemText(IDC_NET_GATEWAY, FieldText(record.gateway));
    window->SetDlgItemText(IDC_NET_DNS1, FieldText(record.dns1));
    window->SetDlgItemText(IDC_NET_DNS2, FieldText(record.dns2));
    window->SetDlgItemText(IDC_NET_MASTER, FieldText(record.masterAddress));

    window->CheckDlgButton(IDC_NET_HTTPS, record.httpsEnabled != 0);
    ShowPortBoxesFor(record.httpsEnabled != 0);
    window->SetDlgItemText(IDC_NET_HTTP_PORT, DecimalText(record.httpPort));
    window->SetDlgItemText(IDC_NET_HTTPS_PORT, DecimalText(record.httpsPort));
}

void CDialogSetNetwork::OnStatic()
{
    settings.record.addressMode = 1;
    window->EnableDlgItem(IDC_NET_SEQUENTIAL, true);
    EnableAddressBoxes(true);
}

void CDialogSetNetwork::OnDhcp()
{
    settings.record.addressMode = 0;
    window->EnableDlgItem(IDC_NET_SEQUENTIAL, false);
    window->CheckDlgButton(IDC_NET_SEQUENTIAL, false);
    EnableAddressBoxes(false);
}

void CDialogSetNetwork::OnHttps()
{
    const bool on = window->IsDlgButtonChecked(IDC_NET_HTTPS);
    settings.record.httpsEnabled = on ? 1 : 0;
    ShowPortBoxesFor(on);
}

void CDialogSetNetwork::OnApply()
{
    ChangeEntry entry;
    if (window->IsDlgButtonChecked(IDC_NET_STATIC))
        entry.addressMode = 1;
    else if (window->IsDlgButtonChecked(IDC_NET_DHCP))
        entry.addressMode = 0;
    for (std::size_t k = 0; k < ADDRESS_FIELD_COUNT; ++k)
        entry.addressTexts[k] = LeadingUnits8(window->GetDlgItemText(kAddressBoxes[k]), ADDRESS_TEXT_BYTES);
    entry.typedStart = localtext::ToLocal8(window->GetDlgItemText(IDC_NET_IP));
    entry.httpsEnabled = window->IsDlgButtonChecked(IDC_NET_HTTPS);
    for (std::size_t k = 0; k < PORT_FIELD_COUNT; ++k)
        entry.portTexts[k] = localtext::ToLocal8(Trimmed(window->GetDlgItemText(kPortBoxes[k])));

    const std::vector<int> rows = CheckedRows();
    uint32_t start = 0;
    const std::vector<ChangeRefusal> refusals = ReadChangeEntry(entry, rows.size(), settings.record, start);
    // Numbering is offered for several checked rows (the box is shown for them alone).
    const bool sequential =
        settings.record.addressMode == 1 && rows.size() > 1 && window->IsDlgButtonChecked(IDC_NET_SEQUENTIAL);

    if (!rows.empty() || !refusals.empty()) {
        std::vector<const DeviceRecord*> targets;
        for (int device : rows)
            targets.push_back(&devices->Record(device));
        ChangePlan plan = PlanFromSettings(targets, settings.record, start, sequential);
        const bool passes = PlanPasses(plan, refusals, sequential);
        if (passes) {
            // The last change's results stay until this one is on its way.
            Send(plan, rows, MarkSending(rows));
        }
        WipeLogins(plan);   // the engine has its own copies now
        if (!passes)
            return;
    }
    EndDialog(IDOK);
}

bool CDialogSetNetwork::PlanPasses(const ChangePlan& plan, const std::vector<ChangeRefusal>& refusals, bool sequential)
{
    PlanSite site;
    site.own = ownAddress;
    site.refused.assign(plan.size(), RefusedFields(refusals));
    const std::vector<PlanFinding> findings =
        CheckPlan(plan, devices ? devices->KeptAddresses() : std::vector<KeptAddress>{}, site);

    // Every refusal and every warning in one box, so that all can be mended at once.
    std::vector<std::u16string> refused, warned;
    std::optional<ChangeField> mendFirst;
    for (const ChangeRefusal& refusal : refusals) {
        refused.push_back(refusal.message);
        if (!mendFirst)
            mendFirst = refusal.field;
    }
    for (const PlanFinding& finding : findings) {
        if (!IsRefusal(finding.fault)) {
            std::u16string text = finding.message;
            if (finding.fault == PlanFault::SameAddress && !sequential && finding.devices == plan.size()
                && plan.size() > 1)
                text += LoadString(IDS_TICK_SEQUENTIAL);
            warned.push_back(text);
        } else {
            refused.push_back(finding.message);
            if (!mendFirst)
                mendFirst = finding.field;
        }
    }
    if (!refused.empty()) {
        refused.insert(refused.end(), warned.begin(), warned.end());
        MessageBox(ListedLines(refused));
        if (mendFirst)
            window->SetFocusToItem(BoxOf(*mendFirst));
        return false;
    }
    // The rest a user may know better about (a device about to move away, a gateway
    // reached through a second subnet): asked once, No being the default.
    return warned.empty()
        || window->MessageBoxYesNo(FormatString(IDS_SEND_SETTINGS_ANYWAY, {ListedLines(warned)}), APPLICATION_NAME);
}

std::vector<int> CDialogSetNetwork::CheckedRows() const
{
    return devices ? devices->CheckedShownDevices() : std::vector<int>{};
}

void CDialogSetNetwork::EnableAddressBoxes(bool enable)
{
    for (int id : {IDC_NET_IP, IDC_NET_NETMASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2})
        window->EnableDlgItem(id, enable);
}

void CDialogSetNetwork::ShowPortBoxesFor(bool httpsOn)
{
    window->EnableDlgItem(IDC_NET_HTTP_PORT, !httpsOn);
    window->EnableDlgItem(IDC_NET_HTTPS_PORT, httpsOn);
}

void CDialogSetNetwork::Send(const ChangePlan& plan, const std::vector<int>& rows,
                             const std::vector<int>& resultsChanged)
{
    CWaitCursor busy(system);
    if (planSent)
        planSent(plan, rows, resultsChanged);   // queued: the engine spaces the sends
}
