#include "CDialogSetNetwork.h"

#include "ApplyChecks.h"
#include "CCheckListCtrl.h"
#include "CDiscoveryBase.h"
#include "ChangeTracker.h"
#include "FieldText.h"
#include "LocalText.h"
#include "ParseDottedAddress.h"
#include "Protocol.h"
#include "Resource.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::u16string_view kStartAddressRefusal = u"Please Check IP Address, Max IP Number Is 254";

std::u16string_view Trimmed(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

CDialogSetNetwork::CDialogSetNetwork(CWindowSystem& system) : CDialogSetBase(system, IDD_NETWORK)
{
    ClearEvent(settings);
}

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
    window->ShowDlgItem(IDC_NET_SEQUENTIAL, false);

    bool seenFirst = false;
    for (int i = 0; checkList && i < checkList->GetItemCount(); ++i) {
        if (!checkList->GetCheck(i))
            continue;
        if (seenFirst) {
            window->ShowDlgItem(IDC_NET_SEQUENTIAL, true);
            break;
        }
        seenFirst = true;
        if (const DeviceRecord* row = checkList->GetItemData(i)) {
            settings.code = SCAN_MSG_DEVICE;
            std::memcpy(&settings.record, row, sizeof settings.record);
            FillFromEvent(settings);
        }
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
    DeviceRecord& record = settings.record;
    if (window->IsDlgButtonChecked(IDC_NET_STATIC))
        record.addressMode = 1;
    else if (window->IsDlgButtonChecked(IDC_NET_DHCP))
        record.addressMode = 0;
    // neither: a mode the device reported that this dialog does not offer; keep it

    if (!ReadAddressTexts())
        return;
    record.httpsEnabled = window->IsDlgButtonChecked(IDC_NET_HTTPS) ? 1 : 0;
    if (!ReadPorts())
        return;

    // In static mode the start address is what the devices will take, so it must be the
    // address the user typed, not a lenient reading of a mistyped one.
    if (record.addressMode == 1 && !IsPlainStartAddress(localtext::ToLocal8(window->GetDlgItemText(IDC_NET_IP)))) {
        MessageBox(kStartAddressRefusal);
        window->SetFocusToItem(IDC_NET_IP);
        return;
    }

    const uint32_t start = ParseDottedAddress(record.ipAddress);
    if (static_cast<int>(start & 0xFF) + CountCheckedRows() > 254) {
        MessageBox(kStartAddressRefusal);
        return;
    }

    const bool sequential = record.addressMode == 1 && window->IsDlgItemVisible(IDC_NET_SEQUENTIAL)
                         && window->IsDlgButtonChecked(IDC_NET_SEQUENTIAL);

    // New static addresses that rows outside this change already hold are named first;
    // the user may still send them (a device about to move away, say).
    if (record.addressMode == 1 && rangeClashes) {
        const std::u16string clashes = rangeClashes(start, sequential ? CountCheckedRows() : 1);
        if (!clashes.empty() && !window->MessageBoxYesNo(clashes, APPLICATION_NAME))
            return;
    }

    if (checkList) {
        MarkCheckedSending();
        SendToCheckedRows(start, sequential);
    }
    EndDialog(IDOK);
}

int CDialogSetNetwork::CountCheckedRows() const
{
    int count = 0;
    for (int i = 0; checkList && i < checkList->GetItemCount(); ++i)
        if (checkList->GetCheck(i))
            ++count;
    return count;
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

bool CDialogSetNetwork::ReadAddressTexts()
{
    DeviceRecord& record = settings.record;
    struct Box {
        int id;
        char* field;
        std::u16string_view label;
    };
    const Box boxes[] = {
        {IDC_NET_IP, record.ipAddress, u"IP Address"}, {IDC_NET_NETMASK, record.netmask, u"Netmask"},
        {IDC_NET_GATEWAY, record.gateway, u"Gateway"}, {IDC_NET_DNS1, record.dns1, u"DNS 1"},
        {IDC_NET_DNS2, record.dns2, u"DNS 2"},         {IDC_NET_MASTER, record.masterAddress, u"Master address"},
    };
    std::string texts[std::size(boxes)];
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        texts[k] = LeadingUnits8(window->GetDlgItemText(boxes[k].id), ADDRESS_TEXT_BYTES);
        if (texts[k].size() > ADDRESS_TEXT_BYTES) {
            MessageBox(std::u16string(u"The ") + std::u16string(boxes[k].label)
                       + u" text is too long for the device: it may take at most " + DecimalText(ADDRESS_TEXT_BYTES)
                       + u" bytes, and each character outside plain ASCII takes two to four.");
            window->SetFocusToItem(boxes[k].id);
            return false;
        }
    }
    for (std::size_t k = 0; k < std::size(boxes); ++k)
        localtext::WriteField(boxes[k].field, 20, texts[k]);
    return true;
}

bool CDialogSetNetwork::ReadPorts()
{
    struct Box {
        int id;
        uint16_t* field;
        std::u16string_view label;
    };
    const Box boxes[] = {{IDC_NET_HTTP_PORT, &settings.record.httpPort, u"Http Port"},
                         {IDC_NET_HTTPS_PORT, &settings.record.httpsPort, u"Https Port"}};
    uint16_t values[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::optional<uint16_t> port
            = ReadPortNumber(localtext::ToLocal8(Trimmed(window->GetDlgItemText(boxes[k].id))));
        if (!port) {
            MessageBox(std::u16string(boxes[k].label) + u" must be a number from 0 to 65535.");
            window->SetFocusToItem(boxes[k].id);
            return false;
        }
        values[k] = *port;
    }
    *boxes[0].field = values[0];
    *boxes[1].field = values[1];
    return true;
}

void CDialogSetNetwork::SendToCheckedRows(uint32_t start, bool sequential)
{
    if (!engine)
        return;   // the rows keep "Sending...": there is nothing to send with
    CWaitCursor busy(system);
    std::vector<int> rows, keys;
    for (int i = 0; i < checkList->GetItemCount(); ++i) {
        if (checkList->GetCheck(i) && checkList->GetItemData(i)) {
            rows.push_back(i);
            keys.push_back(rowKey ? rowKey(i) : i);
        }
    }
    if (changes)
        changes->Begin(keys);
    for (int i : rows) {
        const DeviceRecord* device = checkList->GetItemData(i);
        char address[20];
        std::snprintf(address, sizeof address, "%u.%u.%u.%u", start >> 24, (start >> 16) & 0xFFu, (start >> 8) & 0xFFu,
                      start & 0xFFu);
        localtext::WriteField(settings.record.ipAddress, sizeof settings.record.ipAddress, address);
        engine->SetNetwork(*device, settings.record);   // queued: the engine spaces the sends
        if (sequential)
            ++start;
    }
}
