#pragma once
// The program's few options, read before any window or socket exists, so that --help
// and --version work without a display and without the network.

#include "LanguageChoice.h"

#include <string>

struct CommandLineOutcome {
    bool runWindow = false;                       // no option: open the main window
    int exitCode = 0;                             // otherwise end at once with this code...
    std::string out;                              // ...after printing this to standard output
    std::string err;                              // ...and this to standard error
    LanguagePick language = LanguagePick::Auto;   // --language
    std::string planFile;                         // --plan: opened once the first scan has settled
};

CommandLineOutcome ReadCommandLine(int argc, const char* const* argv);
