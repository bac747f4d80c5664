#pragma once
// The one window program of a user's session: a named mutex, which the system lets go
// of when its process ends however it ends, so nothing is left to block the next start.
// The main window carries a property by which a later start finds it.

#include "Win32Api.h"

inline constexpr wchar_t MAIN_WINDOW_PROPERTY[] = L"Vantrel.MainWindow";

// Takes the mutex into `mutex` (closed by the caller) when this start is the first;
// otherwise brings the running program's main window forward (restored, with a box or
// dialog it shows in front), waiting a few seconds for it while that program starts.
InstanceClaim ClaimWin32Instance(HANDLE& mutex);
