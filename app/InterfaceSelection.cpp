// The interface box: one entry per usable local address, in the order found.

#include "CVantrelDlg.h"

#include <algorithm>
#include <string_view>

namespace {

// Copies a NUL-terminated text of at most 32 units into a 33-unit field.
template <std::size_t N>
void CopyText(char16_t (&to)[33], const char16_t (&from)[N])
{
    const std::size_t length = std::min(std::u16string_view(from, N).find(u'\0'), std::size_t{32});
    std::fill(std::begin(to), std::end(to), u'\0');
    std::copy_n(from, std::min(length, N), to);
}

}  // namespace

void CVantrelDlg::ClearInterfaces()
{
    interfaces.DeleteAll();
    window->ComboResetContent(IDC_INTERFACE);
}

void CVantrelDlg::FillInterfaceCombo()
{
    ClearInterfaces();
    if (adapterSource)
        interfaces.Enumerate(adapterSource);
    else
        interfaces.Enumerate();

    // Entry i is record i; choosing entry 0 here is not the user's change.
    for (std::size_t i = 0; i < interfaces.size(); ++i)
        window->ComboAddString(IDC_INTERFACE, interfaces.at(i)->label);
    window->ComboSetCurSel(IDC_INTERFACE, 0);
}

void CVantrelDlg::ReadSelectedInterface()
{
    std::fill(std::begin(selectedIp), std::end(selectedIp), u'\0');
    std::fill(std::begin(selectedMask), std::end(selectedMask), u'\0');
    std::fill(std::begin(selectedMac), std::end(selectedMac), u'\0');
    const int entry = window->ComboGetCurSel(IDC_INTERFACE);
    if (entry < 0 || static_cast<std::size_t>(entry) >= interfaces.size())
        return;
    const InterfaceRecord* record = interfaces.at(static_cast<std::size_t>(entry));
    if (!record)
        return;
    CopyText(selectedIp, record->ipText);
    CopyText(selectedMask, record->maskText);
    CopyText(selectedMac, record->macText);
}
