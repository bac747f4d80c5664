#pragma once
// The busy cursor of the process's UI thread, counted: the hourglass from the first Begin
// until the matching End, then the cursor from before. While it shows, the windows keep
// it when the mouse moves over them (see Win32Window's WM_SETCURSOR).

class Win32WaitCursor {
public:
    static void Begin();
    static void End();   // one End too many changes nothing
    static bool Showing();
    static void Show();   // sets the hourglass again
};
