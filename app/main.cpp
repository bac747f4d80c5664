#include "CVantrelApp.h"
#include "CommandLine.h"
#include "LanguageChoice.h"
#include "Settings.h"
#include "SettingsFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The options are answered before the window system starts: no display is needed.
    const CommandLineOutcome options = ReadCommandLine(argc, argv);
    if (!options.runWindow) {
        std::fputs(options.out.c_str(), stdout);
        std::fputs(options.err.c_str(), stderr);
        return options.exitCode;
    }
    const auto system = CreateWindowSystem(argc, argv);
    // A second window would only fail to listen where the first one does.
    switch (system->ClaimInstance()) {
    case InstanceClaim::First: break;
    case InstanceClaim::BroughtForward:
        std::fputs("vantrel: already running; its window was brought forward\n", stderr);
        return 0;
    case InstanceClaim::NotReached:
        std::fputs("vantrel: already running, but its window could not be brought forward\n", stderr);
        return 1;
    }
    // Once, before any window: every text is loaded in this language from here on.
    std::string note;   // the window's status line tells it (CVantrelDlg::ReadSettings)
    SetLanguage(StartUpLanguage(options.language, ChooseSettingsFile(system->ProgramFolder()), note));
    CVantrelApp app(*system);
    app.planFile = options.planFile;
    return app.InitInstance();
}
