#pragma once
// The application: runs the main window on the process's window system.

#include "WindowLayer.h"

#include <string>

class CVantrelApp {
public:
    explicit CVantrelApp(CWindowSystem& system) : system(system) {}

    // Runs the main window modally; the program ends when it returns. Always 0.
    int InitInstance();

    CWindowSystem& system;
    std::string planFile;   // --plan: opened in the window once the first scan has settled
};
