// vantrel-cli scanning a large site: N simulated devices (default 10000) answer both
// probes; the time from the program's start to its complete output, and how many
// devices the output lacks (should be none). Once with every device answering at once,
// once with the answers spread over a second. Then a flood that lasts as long as the
// program runs (new MACs and malformed datagrams from a local socket, as fast as it
// sends): how far past its --wait the program ends, how many it lists (at most
// max_devices, by the shipped settings) and the peak RSS of the program.
//
//   scripts/testlan -- build/tests/cli/cli_scan_bench [N] [WAIT_SECONDS]
//
// With --burst [ROUNDS] instead: the program's receive queue ask capped to a stock Linux's
// limit (212992 bytes, through VANTREL_BENCH_RECEIVE_BUFFER), 1,000, 10,000 and 20,000
// simulated devices answer both probes in one burst each (devsim --burst), on a quiet
// machine; then on an ordinary desktop busy with something else, the program sharing one
// core with a spinning process (the simulator on the other cores); then with the
// simulator, too, sharing a core with a spinner of its own, so that each burst comes in
// pieces. Per round: the devices listed, those lost, and the drops the program said on
// standard error (of both bursts: a device lost in one may be heard in the other).
//
//   scripts/testlan -- build/tests/cli/cli_scan_bench --burst [ROUNDS]

#include "BusyCore.h"
#include "CliFlood.h"
#include "CliProcess.h"
#include "EngineFactory.h"
#include "PrivateHomes.h"
#include "TestLan.h"
#include "TempDir.h"

#include <algorithm>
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

// What the program said it lost: N of "N answers dropped by the system", else 0.
long DroppedSaid(const std::string& err)
{
    const std::size_t at = err.find(" answers dropped by the system");
    if (at == std::string::npos)
        return 0;
    const std::size_t start = err.rfind(' ', at - 1);
    return std::strtol(err.c_str() + (start == std::string::npos ? 0 : start + 1), nullptr, 10);
}

Figures ScanOnce(const std::string& wait, std::string* err = nullptr)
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
    if (err)
        *err = run.err;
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

int BurstTable(int rounds)
{
    int core = -1;
    cpu_set_t everywhere;
    if (!BusyRunCores(core, everywhere))
        return 1;
    ::setenv(RECEIVE_BUFFER_CAP_ENV, "212992", 1);
    std::printf("vantrel-cli scan --wait 2 --format csv, 212992 bytes asked, each device answering each of the two\n"
                "probes at once (devsim --burst); a busy core: the program on core %d beside a spinning process;\n"
                "+sender: devsim, too, beside one\n",
                core);
    std::printf("%-17s %8s %6s %8s %6s %8s %12s\n", "load", "devices", "round", "listed", "lost", "lost %",
                "said dropped");
    for (const BurstLoad load : {BurstLoad::Quiet, BurstLoad::BusyCore, BurstLoad::BusyCoreAndSender}) {
        for (const int devices : {1000, 10000, 20000}) {
            for (int round = 1; round <= rounds; ++round) {
                SimulatorProcess sim({"--count", std::to_string(devices), "--burst"});
                if (!sim.Ready()) {
                    std::fprintf(stderr, "devsim: %s\n", sim.Error().c_str());
                    return 1;
                }
                std::string err;
                Figures f;
                {
                    const BurstStage stage(load, core, everywhere, sim.Pid());   // the program inherits it
                    if (!stage.Ready())
                        return 1;
                    f = ScanOnce("2", &err);
                }
                const std::size_t lost = devices > static_cast<int>(f.listed) ? devices - f.listed : 0;
                std::printf("%-17s %8d %6d %8zu %6zu %7.2f%% %12ld\n", BurstLoadName(load), devices, round, f.listed,
                            lost, 100.0 * lost / devices, DroppedSaid(err));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (RequireTestLan() != LanVerdict::Run) {
        std::fprintf(stderr, "run inside scripts/testlan\n");
        return 1;
    }
    if (argc > 1 && std::string(argv[1]) == "--burst")
        return BurstTable(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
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
