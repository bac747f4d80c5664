// The interface box: one entry per usable local address, in the order found.

#include "CVantrelDlg.h"

#include "FieldText.h"
#include "StringIds.h"
#include "Strings.h"
#include "Utf8.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Copies a NUL-terminated text of at most 32 units into a 33-unit field.
template <std::size_t N>
void CopyText(char16_t (&to)[33], const char16_t (&from)[N])
{
    const std::size_t length = std::min(std::u16string_view(from, N).find(u'\0'), std::size_t{32});
    std::fill(std::begin(to), std::end(to), u'\0');
    std::copy_n(from, std::min(length, N), to);
}

// What makes an entry the same one after the system's list was read again.
std::vector<std::u16string> EntryKeys(const InterfaceList& list)
{
    std::vector<std::u16string> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const InterfaceRecord& r = *list.at(i);
        keys.push_back(std::u16string(r.adapterName) + u'\n' + r.label + u'\n' + r.ipText + u'\n' + r.maskText + u'\n'
                       + r.macText + u'\n' + r.gatewayText);
    }
    return keys;
}

}   // namespace

void CVantrelDlg::ClearInterfaces()
{
    interfaces.DeleteAll();
    window->ComboResetContent(IDC_INTERFACE);
}

void CVantrelDlg::EnumerateInterfaces()
{
    if (adapterSource)
        interfaces.Enumerate(adapterSource);
    else
        interfaces.Enumerate();
}

void CVantrelDlg::FillInterfaceCombo()
{
    EnumerateInterfaces();   // replaces every record
    ShowInterfaces();        // empties the box first
    window->ComboSetCurSel(IDC_INTERFACE, 0);
}

void CVantrelDlg::ChooseRememberedInterface(const UserState& remembered)
{
    // The entry last used: the same address on the same adapter, else the same address.
    if (remembered.interfaceAddress.empty())
        return;
    int sameAddress = -1;
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        const InterfaceRecord& record = *interfaces.at(i);
        if (utf8::FromUtf16(record.ipText) != remembered.interfaceAddress)
            continue;
        if (utf8::FromUtf16(record.adapterName) == remembered.interfaceName) {
            window->ComboSetCurSel(IDC_INTERFACE, static_cast<int>(i));
            return;
        }
        if (sameAddress < 0)
            sameAddress = static_cast<int>(i);
    }
    if (sameAddress >= 0)
        window->ComboSetCurSel(IDC_INTERFACE, sameAddress);
}

void CVantrelDlg::ShowInterfaces()
{
    // Entry i is record i; choosing an entry here is not the user's change.
    window->ComboResetContent(IDC_INTERFACE);
    for (std::size_t i = 0; i < interfaces.size(); ++i)
        window->ComboAddString(IDC_INTERFACE, interfaces.at(i)->label);
}

void CVantrelDlg::StartInterfaceWatch()
{
    interfacesChannel = window->OpenChannel();
    CMessageChannel* channel = interfacesChannel.get();
    auto changed = [channel] { channel->Post(WM_INTERFACES_CHANGED, 0, 0); };
    interfaceWatch = interfaceWatchFactory ? interfaceWatchFactory(changed) : InterfaceWatch::Start(changed);
}

void CVantrelDlg::OnInterfacesChanged()
{
    const std::vector<std::u16string> before = EntryKeys(interfaces);
    const int chosen = window->ComboGetCurSel(IDC_INTERFACE);
    const std::u16string chosenKey =
        chosen >= 0 && static_cast<std::size_t>(chosen) < before.size() ? before[chosen] : u"";
    EnumerateInterfaces();
    const std::vector<std::u16string> after = EntryKeys(interfaces);
    if (after == before)
        return;

    ShowInterfaces();
    const auto kept = std::find(after.begin(), after.end(), chosenKey);
    if (!chosenKey.empty() && kept != after.end()) {
        // The same address on the same adapter: the engine listens on as it was.
        window->ComboSetCurSel(IDC_INTERFACE, static_cast<int>(kept - after.begin()));
        return;
    }
    // The chosen address has gone (or there was none): as if the user picked the first.
    // A change in flight ends with it, and the user is told.
    const bool changing = changes.Sending() || changes.Watching();
    const std::size_t unsent = changes.Total() - changes.SentCount();
    const std::u16string gone(selectedIp);
    window->ComboSetCurSel(IDC_INTERFACE, 0);
    OnInterfaceChanged();
    if (changing)
        MessageBox(FormatString(IDS_INTERFACE_GONE, {gone, DecimalText(static_cast<int64_t>(unsent))}));
}

void CVantrelDlg::OnUserPickedInterface()
{
    // Another interface ends the change in flight: the user decides first. Nothing more
    // leaves while the question is open, so its count is what Yes drops.
    if (changes.Sending() || changes.Watching()) {
        const bool held = changes.Sending() && engine;
        const int unsent = held ? engine->HoldSending(true) : 0;
        const std::u16string question =
            unsent != 0 ? FormatString(IDS_SWITCH_DROP,
                                       {DecimalText(unsent), DecimalText(static_cast<int64_t>(changes.Total()))})
                        : std::u16string(LoadString(IDS_SWITCH_STOP_WAITING));
        if (!window->MessageBoxYesNo(question, APPLICATION_NAME)) {
            if (held && engine)
                engine->HoldSending(false);
            for (std::size_t i = 0; i < interfaces.size(); ++i)
                if (std::u16string_view(interfaces.at(i)->ipText) == std::u16string_view(selectedIp))
                    window->ComboSetCurSel(IDC_INTERFACE, static_cast<int>(i));
            return;
        }
    }
    OnInterfaceChanged();
}

bool CVantrelDlg::ChosenWithoutGateway() const
{
    const int entry = window->ComboGetCurSel(IDC_INTERFACE);
    return entry >= 0 && static_cast<std::size_t>(entry) < interfaces.size()
        && !interfaces.HasGateway(static_cast<std::size_t>(entry));
}

void CVantrelDlg::ReadSelectedInterface()
{
    std::fill(std::begin(selectedIp), std::end(selectedIp), u'\0');
    std::fill(std::begin(selectedMask), std::end(selectedMask), u'\0');
    std::fill(std::begin(selectedMac), std::end(selectedMac), u'\0');
    const int entry = window->ComboGetCurSel(IDC_INTERFACE);
    const InterfaceRecord* record = entry >= 0 && static_cast<std::size_t>(entry) < interfaces.size()
                                      ? interfaces.at(static_cast<std::size_t>(entry))
                                      : nullptr;
    if (record) {
        CopyText(selectedIp, record->ipText);
        CopyText(selectedMask, record->maskText);
        CopyText(selectedMac, record->macText);
    }
    // The marks measure the rows' addresses against the chosen interface's subnet.
    for (int device : table.SetSubnet(SubnetOf(selectedIp, selectedMask)))
        listView.ShowRow(device);
}
