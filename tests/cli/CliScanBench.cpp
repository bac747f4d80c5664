// vantrel-cli scanning a large site: N simulated devices (default 10000) answer both
// probes; the time from the program's start to its complete output, and how many
// devices the output lacks (should be none). Once with every device answering at once,
// once with the answers spread over a second. Then a flood that lasts as long as the
// program runs (new MACs and malformed datagrams from a local socket, as fast as it
// sends): how far past its --wait the program ends, how many it lists (at most
// max_devices, 20000 by the shipped settings) and the peak RSS of the program.
//
//   scripts/testlan -- build/tests/cli/cli_scan_bench [N] [WAIT_SECONDS]

#include "CliFlood.h"
#include "CliProcess.h"
#include "PrivateHomes.h"
#include "TestLan.h"
#include "TempDir.h"

#include <chrono>
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double seconds = 0;
    std::size_t listed = 0;
    std::size_t bytes = 0;
    int status = -1;
};

Figures ScanOnce(const std::string& wait)
{
    TempDir dir;
    const PrivateHomes homes(dir.Path());
    const Clock::time_point start = Clock::now();
    const ProgramRun run = RunProgram({VANTREL_CLI_PATH, "scan", "--wait", wait, "--format", "csv"}, dir.Path(),
                                      std::chrono::seconds(600));
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.status = run.status;
    f.bytes = run.out.size();
    std::set<std::string> macs;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);   // the header
    while (std::getline(lines, line))
        if (!line.empty())
            macs.insert(line.substr(0, line.find(',')));
    f.listed = macs.size();
    return f;
}

}   // namespace

int main(int argc, char** argv)
{
    if (RequireTestLan() != LanVerdict::Run) {
        std::fprintf(stderr, "run inside scripts/testlan\n");
        return 1;
    }
    const std::size_t devices = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    const std::string wait = argc > 2 ? argv[2] : "3";
    std::printf("vantrel-cli scan --wait %s --format csv, %zu simulated devices\n", wait.c_str(), devices);
    std::printf("%-22s %10s %8s %6s %10s %6s\n", "answers", "seconds", "listed", "lost", "bytes", "exit");
    for (const char* spread : {"0", "1000"}) {
        SimulatorProcess sim({"--count", std::to_string(devices), "--spread", spread});
        if (!sim.Ready()) {
            std::fprintf(stderr, "devsim: %s\n", sim.Error().c_str());
            return 1;
        }
        const Figures f = ScanOnce(wait);
        std::printf("%-22s %10.3f %8zu %6zu %10zu %6d\n", (std::string("spread ") + spread + " ms").c_str(), f.seconds,
                    f.listed, devices > f.listed ? devices - f.listed : 0, f.bytes, f.status);
    }

    std::printf("\nunder a flood that lasts as long as the program runs\n");
    std::printf("%-8s %10s %12s %8s %12s %12s %6s\n", "wait", "seconds", "past wait ms", "listed", "datagrams",
                "peak RSS MB", "exit");
    for (const char* floodWait : {"1", "3", "1", "3"}) {
        CliFlood flood(TestLan().pcIp);
        if (!flood.Started()) {
            std::fprintf(stderr, "the flood socket could not be made\n");
            return 1;
        }
        const Figures f = ScanOnce(floodWait);
        const std::size_t sent = flood.Stop();
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);   // the largest child so far: the scans
        std::printf("%-8s %10.3f %12.0f %8zu %12zu %12.1f %6d\n", floodWait, f.seconds,
                    (f.seconds - std::strtod(floodWait, nullptr)) * 1000, f.listed, sent, usage.ru_maxrss / 1024.0,
                    f.status);
    }
    return 0;
}
