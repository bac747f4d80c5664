#pragma once
// Which of the PC's interfaces the window works on: the list read from the system (or a
// test's adapters), the entry chosen, and whether a list read again still holds it.

#include "InterfaceList.h"

#include <string>
#include <vector>

class InterfaceChoice {
public:
    explicit InterfaceChoice(InterfaceList& list) : list_(list) {}

    // Reads `source`'s adapters (the system's when it is empty), replacing every record;
    // nothing is chosen then.
    void Enumerate(const InterfaceList::AdapterSource& source);

    // What reading the list again did.
    struct Reread {
        bool changed = false;   // the entries differ from before
        int kept = -1;          // the entry the chosen one is at now; -1 when it has gone (or none was)
    };
    Reread EnumerateAgain(const InterfaceList::AdapterSource& source);

    void Choose(int entry) { chosen_ = entry; }   // -1: none
    int Entry() const { return chosen_; }
    const InterfaceRecord* Chosen() const;   // none when nothing (or no such entry) is chosen
    bool ChosenWithoutGateway() const;       // chosen, on a link without a default gateway

private:
    std::vector<std::u16string> EntryKeys() const;

    InterfaceList& list_;
    int chosen_ = -1;
};
