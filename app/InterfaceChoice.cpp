#include "InterfaceChoice.h"

#include <algorithm>

void InterfaceChoice::Enumerate(const InterfaceList::AdapterSource& source)
{
    if (source)
        list_.Enumerate(source);
    else
        list_.Enumerate();
    chosen_ = -1;
}

std::vector<std::u16string> InterfaceChoice::EntryKeys() const
{
    // What makes an entry the same one after the system's list was read again.
    std::vector<std::u16string> keys;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        const InterfaceRecord& r = *list_.at(i);
        keys.push_back(std::u16string(r.adapterName) + u'\n' + r.label + u'\n' + r.ipText + u'\n' + r.maskText + u'\n'
                       + r.macText + u'\n' + r.gatewayText);
    }
    return keys;
}

InterfaceChoice::Reread InterfaceChoice::EnumerateAgain(const InterfaceList::AdapterSource& source)
{
    const std::vector<std::u16string> before = EntryKeys();
    const std::u16string chosenKey = Chosen() ? before[static_cast<std::size_t>(chosen_)] : u"";
    const int was = chosen_;
    Enumerate(source);
    const std::vector<std::u16string> after = EntryKeys();
    if (after == before) {
        chosen_ = was;
        return {false, was};
    }
    Reread reread{true, -1};
    const auto kept = std::find(after.begin(), after.end(), chosenKey);
    if (!chosenKey.empty() && kept != after.end())
        reread.kept = chosen_ = static_cast<int>(kept - after.begin());
    return reread;
}

const InterfaceRecord* InterfaceChoice::Chosen() const
{
    return chosen_ >= 0 && static_cast<std::size_t>(chosen_) < list_.size()
             ? list_.at(static_cast<std::size_t>(chosen_))
             : nullptr;
}

bool InterfaceChoice::ChosenWithoutGateway() const
{
    return Chosen() && !list_.HasGateway(static_cast<std::size_t>(chosen_));
}
