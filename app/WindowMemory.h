#pragma once
// What the main window remembers between runs, per user (UserState): read once at the
// start, it names the interface entry to choose and the size to open at; at the end the
// window's choice and size are written back.

#include "InterfaceList.h"
#include "UserState.h"
#include "WindowLayer.h"

#include <string>
#include <string_view>

// A window length as large as the screen has room for (0: room unknown).
int FitToRoom(int wanted, int room);

class WindowMemory {
public:
    // Reads `file` (empty: nothing remembered); what it cannot read is not known.
    void Read(const std::string& file) { remembered_ = file.empty() ? UserState{} : ReadUserState(file); }

    // The entry of `list` last used: the same address on the same adapter, else the same
    // address; -1 for none.
    int Entry(const InterfaceList& list) const;
    // The size to open at: the remembered one as far as the screen's `available` room
    // takes it, never below `least`; `least` when none is remembered.
    Rect OpeningSize(const Rect& least, const Rect& available) const;

    // Writes the chosen interface (none: nothing chosen) on `address` and the window's
    // size into `file` (empty: nothing); a program that cannot remember still works.
    static void Remember(const std::string& file, const InterfaceRecord* chosen, std::u16string_view address,
                         const Rect& windowSize);

private:
    UserState remembered_;
};
