#include "Win32WaitCursor.h"

#include "Win32Api.h"

namespace {
int count = 0;
HCURSOR restore = nullptr;   // the cursor before the first Begin
}   // namespace

void Win32WaitCursor::Begin()
{
    if (count++ == 0)
        restore = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void Win32WaitCursor::End()
{
    if (count == 0)
        return;
    if (--count == 0)
        SetCursor(restore);
}

bool Win32WaitCursor::Showing() { return count > 0; }

void Win32WaitCursor::Show() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }
