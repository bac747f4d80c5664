#include "CDialogSetNetwork.h"

#include "ChangeSummary.h"
#include "DeviceModel.h"
#include "FieldText.h"
#include "Resource.h"
#include "StringIds.h"
#include "Strings.h"

#include <string>
#include <vector>

namespace {

// The boxes in the order of ChangeField.
constexpr int kBoxes[BOX_FIELD_COUNT] = {IDC_NET_IP,   IDC_NET_NETMASK, IDC_NET_GATEWAY,   IDC_NET_DNS1,
                                         IDC_NET_DNS2, IDC_NET_MASTER,  IDC_NET_HTTP_PORT, IDC_NET_HTTPS_PORT};
constexpr std::size_t VALUES_LISTED = 5;   // in a tooltip; the rest are counted

int BoxOf(ChangeField field) { return kBoxes[static_cast<std::size_t>(field)]; }

std::u16string Count(std::size_t n) { return DecimalText(static_cast<int64_t>(n)); }

// The devices' values for a tooltip: the first few, then how many more.
std::u16string ValueList(const std::vector<std::u16string>& values)
{
    std::u16string text;
    for (std::size_t i = 0; i < values.size() && i < VALUES_LISTED; ++i)
        text += (i == 0 ? u"" : u", ") + ValueName(values[i]);
    if (values.size() > VALUES_LISTED)
        text += u", " + FormatString(IDS_VARIES_MORE, {Count(values.size() - VALUES_LISTED)});
    return text;
}

}   // namespace

CDialogSetNetwork::CDialogSetNetwork(CWindowSystem& system) : CDialogSetBase(system, IDD_NETWORK) {}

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
    std::vector<const DeviceRecord*> records;
    for (int device : CheckedRows())
        records.push_back(&devices->Record(device));
    shown_ = SettingsOf(records);
    window->ShowDlgItem(IDC_NET_SEQUENTIAL, records.size() > 1);
    if (!records.empty())
        ShowSettings();
    return 1;
}

void CDialogSetNetwork::ShowSettings()
{
    const std::optional<uint8_t> mode = ShownMode(shown_);
    window->CheckDlgButton(IDC_NET_STATIC, mode == 1);
    window->CheckDlgButton(IDC_NET_DHCP, mode == 0);
    window->EnableDlgItem(IDC_NET_SEQUENTIAL, mode == 1);
    std::u16string modeTip;
    if (!mode) {
        std::vector<std::u16string> names;
        for (uint8_t m : shown_.modes)
            names.push_back(ModeName(m));
        modeTip = FormatString(IDS_VARIES_MODE_TIP, {Count(names.size()), ValueList(names)});
    }
    window->SetDlgItemTip(IDC_NET_STATIC, modeTip);
    window->SetDlgItemTip(IDC_NET_DHCP, modeTip);
    // Devices of several modes: some may be static, whose addresses the boxes set.
    EnableAddressBoxes(mode == 1 || !mode);

    for (std::size_t k = 0; k < BOX_FIELD_COUNT; ++k) {
        const auto field = static_cast<ChangeField>(k);
        const std::vector<std::u16string>& values = shown_.texts[k];
        window->SetDlgItemText(kBoxes[k], ShownText(shown_, field));
        const bool varies = values.size() > 1;
        window->SetDlgItemCueText(kBoxes[k], varies ? FormatString(IDS_VARIES, {Count(values.size())}) : u"");
        window->SetDlgItemTip(kBoxes[k],
                              varies ? FormatString(IDS_VARIES_TIP, {Count(values.size()), ValueList(values)}) : u"");
    }

    const std::optional<bool> https = ShownHttps(shown_);
    if (https) {
        window->CheckDlgButton(IDC_NET_HTTPS, *https);
        window->SetDlgItemTip(IDC_NET_HTTPS, u"");
    } else {
        window->SetDlgButtonPartlyChecked(IDC_NET_HTTPS);
        window->SetDlgItemTip(IDC_NET_HTTPS,
                              FormatString(IDS_VARIES_HTTPS_TIP, {Count(shown_.httpsOn), Count(shown_.httpsOff)}));
    }
    ShowPortBoxes();
}

void CDialogSetNetwork::OnStatic()
{
    window->EnableDlgItem(IDC_NET_SEQUENTIAL, true);
    EnableAddressBoxes(true);
}

void CDialogSetNetwork::OnDhcp()
{
    window->EnableDlgItem(IDC_NET_SEQUENTIAL, false);
    window->CheckDlgButton(IDC_NET_SEQUENTIAL, false);
    EnableAddressBoxes(false);
}

void CDialogSetNetwork::OnHttps() { ShowPortBoxes(); }

DialogItems CDialogSetNetwork::ReadItems() const
{
    DialogItems items;
    if (window->IsDlgButtonChecked(IDC_NET_STATIC))
        items.mode = 1;
    else if (window->IsDlgButtonChecked(IDC_NET_DHCP))
        items.mode = 0;
    for (std::size_t k = 0; k < BOX_FIELD_COUNT; ++k)
        items.texts[k] = window->GetDlgItemText(kBoxes[k]);
    if (!window->IsDlgButtonPartlyChecked(IDC_NET_HTTPS))
        items.https = window->IsDlgButtonChecked(IDC_NET_HTTPS);
    // Numbering is offered for several checked rows (the box is shown for them alone).
    items.sequential = items.mode == 1 && CheckedRows().size() > 1 && window->IsDlgButtonChecked(IDC_NET_SEQUENTIAL);
    return items;
}

void CDialogSetNetwork::OnApply()
{
    const std::vector<int> rows = CheckedRows();
    if (rows.empty()) {
        EndDialog(IDOK);
        return;
    }
    const DialogItems items = ReadItems();
    const DialogGiven given = GivenByDialog(shown_, items);
    std::vector<const DeviceRecord*> targets;
    for (int device : rows)
        targets.push_back(&devices->Record(device));
    CheckedChange change = PlanForChecked(targets, given.given, given.typedStart, items.sequential);
    const bool passes = PlanPasses(change, items.sequential);
    if (passes) {
        // The last change's results stay until this one is on its way.
        Send(change.requests, rows, MarkSending(rows));
    }
    WipeLogins(change.requests);   // the engine has its own copies now
    if (passes)
        EndDialog(IDOK);
}

bool CDialogSetNetwork::PlanPasses(const CheckedChange& change, bool sequential)
{
    const ChangePlan& plan = change.requests;
    PlanSite site;
    site.own = ownAddress;
    site.refused.assign(plan.size(), RefusedFields(change.refusals));
    site.kept = change.keptFields;
    const std::vector<PlanFinding> findings =
        CheckPlan(plan, devices ? devices->KeptAddresses() : std::vector<KeptAddress>{}, site);

    // Every refusal and every warning in one box, so that all can be mended at once.
    std::vector<std::u16string> refused, warned;
    std::optional<ChangeField> mendFirst;
    for (const ChangeRefusal& refusal : change.refusals) {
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
    // What will change, one sentence a setting, and what a user may know better about (a
    // device about to move away, a gateway reached through a second subnet): asked once,
    // No being the default.
    std::vector<std::u16string> summary = ChangeSummary(plan);
    if (summary.empty())
        summary.emplace_back(LoadString(IDS_SUMMARY_NOTHING));
    const std::u16string question =
        warned.empty() ? FormatString(IDS_SEND_SETTINGS, {ListedLines(summary)})
                       : FormatString(IDS_SEND_SETTINGS_WARNED, {ListedLines(summary), ListedLines(warned)});
    return window->MessageBoxYesNo(question, APPLICATION_NAME);
}

std::vector<int> CDialogSetNetwork::CheckedRows() const
{
    return devices ? devices->CheckedShownDevices() : std::vector<int>{};
}

void CDialogSetNetwork::EnableAddressBoxes(bool enable)
{
    // The master address is not in this list, so it stays editable under DHCP.
    for (int id : {IDC_NET_IP, IDC_NET_NETMASK, IDC_NET_GATEWAY, IDC_NET_DNS1, IDC_NET_DNS2})
        window->EnableDlgItem(id, enable);
}

void CDialogSetNetwork::ShowPortBoxes()
{
    // Partly checked, each device keeps its own switch, and either port may count.
    const bool partly = window->IsDlgButtonPartlyChecked(IDC_NET_HTTPS);
    const bool on = window->IsDlgButtonChecked(IDC_NET_HTTPS);
    window->EnableDlgItem(IDC_NET_HTTP_PORT, partly || !on);
    window->EnableDlgItem(IDC_NET_HTTPS_PORT, partly || on);
}

void CDialogSetNetwork::Send(const ChangePlan& plan, const std::vector<int>& rows,
                             const std::vector<int>& resultsChanged)
{
    CWaitCursor busy(system);
    if (planSent)
        planSent(plan, rows, resultsChanged);   // queued: the engine spaces the sends
}
