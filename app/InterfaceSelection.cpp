// The interface box: one entry per usable local address, in the order found.

#include "CVantrelDlg.h"

#include "FieldText.h"
#include "StringIds.h"
#include "Strings.h"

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

}   // namespace

void CVantrelDlg::ClearInterfaces()
{
    interfaces.DeleteAll();
    window->ComboResetContent(IDC_INTERFACE);
}

void CVantrelDlg::FillInterfaceCombo()
{
    choice.Enumerate(adapterSource);   // replaces every record
    ShowInterfaces();                  // empties the box first
    window->ComboSetCurSel(IDC_INTERFACE, 0);
}

void CVantrelDlg::ShowInterfaces()
{
    // Entry i is record i; choosing an entry here is not the user's change.
    window->ComboResetContent(IDC_INTERFACE);
    for (std::size_t i = 0; i < interfaces.size(); ++i)
        window->ComboAddString(IDC_INTERFACE, interfaces.at(i)->label);
}

void CVantrelDlg::OnInterfacesChanged()
{
    const InterfaceChoice::Reread reread = choice.EnumerateAgain(adapterSource);
    if (!reread.changed)
        return;

    ShowInterfaces();
    if (reread.kept >= 0) {
        // The same address on the same adapter: the engine listens on as it was.
        window->ComboSetCurSel(IDC_INTERFACE, reread.kept);
        return;
    }
    // The chosen address has gone (or there was none): as if the user picked the first.
    // A change in flight ends with it, and the user is told.
    const bool changing = !session.Change().Settled();
    const std::u16string gone(selectedIp);
    window->ComboSetCurSel(IDC_INTERFACE, 0);
    OnInterfaceChanged();   // interrupts the change: every request has its outcome now
    if (changing) {
        const RunCounts counts = session.Change().Counts();
        const auto number = [](std::size_t n) { return DecimalText(static_cast<int64_t>(n)); };
        MessageBox(FormatString(IDS_INTERFACE_GONE, {gone, number(counts.successful), number(counts.failed),
                                                     number(counts.noReply), number(counts.notSent)}));
    }
}

void CVantrelDlg::OnUserPickedInterface()
{
    // Another interface ends the change in flight: the user decides first. Nothing more
    // leaves while the question is open, so its count is what Yes drops.
    const ChangeRun& change = session.Change();
    if (!change.Settled()) {
        const bool held = change.Sending() && engine;
        const int unsent = held ? engine->HoldSending(true) : 0;
        const std::u16string question =
            unsent != 0 ? FormatString(IDS_SWITCH_DROP,
                                       {DecimalText(unsent), DecimalText(static_cast<int64_t>(change.Total()))})
                        : std::u16string(LoadString(IDS_SWITCH_STOP_WAITING));
        if (!window->MessageBoxYesNo(question, APPLICATION_NAME)) {
            if (held && engine)
                engine->HoldSending(false);
            if (choice.Chosen())
                window->ComboSetCurSel(IDC_INTERFACE, choice.Entry());
            return;
        }
    }
    OnInterfaceChanged();
}

void CVantrelDlg::ReadSelectedInterface()
{
    std::fill(std::begin(selectedIp), std::end(selectedIp), u'\0');
    std::fill(std::begin(selectedMask), std::end(selectedMask), u'\0');
    std::fill(std::begin(selectedMac), std::end(selectedMac), u'\0');
    choice.Choose(window->ComboGetCurSel(IDC_INTERFACE));
    if (const InterfaceRecord* record = choice.Chosen()) {
        CopyText(selectedIp, record->ipText);
        CopyText(selectedMask, record->maskText);
        CopyText(selectedMac, record->macText);
    }
    // The marks measure the rows' addresses against the chosen interface's subnet.
    for (int device : table.SetSubnet(SubnetOf(selectedIp, selectedMask)))
        listView.ShowRow(device);
}
