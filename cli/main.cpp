// vantrel-cli: the discovery engine from the command line, for scripts. Results go to
// standard output, diagnostics to standard error; exit status 0 when every device
// answered success, 1 when any failed or did not answer, 2 on bad usage or input, 3 when
// the program cannot set up (interface, sockets, port).

#include "CliOptions.h"
#include "Commands.h"
#include "ConsoleSystem.h"
#include "Language.h"
#include "UdpSocket.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    console::PrepareOutput();
    // A scripting interface: the shared rules' sentences in English, whatever the locale.
    SetLanguage(Language::English);
    const std::vector<std::string> args = console::Arguments(argc, argv);
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(args, options, error)) {
        std::cerr << "vantrel-cli: " << error << "\nsee 'vantrel-cli --help'\n";
        return EXIT_USAGE;
    }
    switch (options.command) {
    case CliCommand::Help: std::cout << CliUsage(); return EXIT_ALL_DONE;
    case CliCommand::Version: std::cout << "vantrel-cli " VANTREL_VERSION "\n"; return EXIT_ALL_DONE;
    default: break;
    }

    if (!udp::StartUp()) {
        std::cerr << "vantrel-cli: the socket layer cannot be started\n";
        return EXIT_SETUP;
    }
    const int status = RunCommand(options);
    std::cout.flush();
    udp::CleanUp();
    return status;
}
