// vantrel-cli checking a plan for a whole site: N simulated devices (2,000 to 20,000), the
// site's own scan CSV as the plan (every row a device of the plan), `apply --dry-run`
// beside a `scan` of the same wait; then a plan that gives every device a gateway outside
// its subnet, so that every row has a warning. Both wait their whole --wait, so the wall times differ
// only by the work past the scan; the CPU times (user + system of the program) show that
// work. The dry run should stay within 1.5 times the scan at every size: matching the
// plan's lines to the devices, the checks and the sheet all linear.
//
//   scripts/testlan -- build/tests/cli/cli_apply_bench [WAIT_SECONDS] [N...]

#include "BenchFigure.h"
#include "CliProcess.h"
#include "PrivateHomes.h"
#include "SimulatorProcess.h"
#include "TempDir.h"
#include "TestLan.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double seconds = 0;
    double cpuSeconds = 0;
    std::size_t rows = 0;
    int status = -1;
    std::string out;
};

double ChildrenCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Figures Run(const TempDir& dir, std::vector<std::string> args)
{
    args.insert(args.begin(), VANTREL_CLI_PATH);
    const double cpuBefore = ChildrenCpuSeconds();
    const Clock::time_point start = Clock::now();
    const ProgramRun run = RunProgram(args, dir.Path(), std::chrono::seconds(900));
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
    f.status = run.status;
    f.rows = static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
    f.rows -= f.rows > 0 ? 1 : 0;   // the header
    f.out = run.out;
    return f;
}

// The scan's MACs, each with a gateway that lies outside every device's subnet.
std::string OutsideGateways(const std::string& scanCsv)
{
    std::string plan = "mac,gateway\n";
    for (std::size_t at = scanCsv.find('\n'); at != std::string::npos && at + 1 < scanCsv.size();) {
        const std::size_t end = scanCsv.find('\n', at + 1);
        const std::string line = scanCsv.substr(at + 1, end - at - 1);
        if (!line.empty())
            plan += line.substr(0, line.find(',')) + ",192.0.2.1\n";
        at = end;
    }
    return plan;
}

void Print(const char* what, std::size_t devices, const Figures& f)
{
    std::printf("%-10s %8zu %8zu %10.3f %10.3f %6d\n", what, devices, f.rows, f.seconds, f.cpuSeconds, f.status);
}

}   // namespace

int main(int argc, char** argv)
{
    if (RequireTestLan() != LanVerdict::Run) {
        std::fprintf(stderr, "run inside scripts/testlan\n");
        return 1;
    }
    const std::string wait = argc > 1 ? argv[1] : "2";
    std::vector<std::size_t> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    if (sizes.empty())
        sizes = {2000, 5000, 10000, 20000};

    std::printf("vantrel-cli scan and apply SITE.csv --dry-run, --wait %s, the scan's CSV as the plan\n", wait.c_str());
    std::printf("%-10s %8s %8s %10s %10s %6s\n", "run", "devices", "rows", "seconds", "cpu s", "exit");
    bool linear = true;
    for (const std::size_t devices : sizes) {
        TempDir dir;
        const PrivateHomes homes(dir.Path());
        SimulatorProcess sim({"--count", std::to_string(devices)});
        if (!sim.Ready()) {
            std::fprintf(stderr, "devsim: %s\n", sim.Error().c_str());
            return 1;
        }
        const Figures scan = Run(dir, {"scan", "--wait", wait, "--format", "csv"});
        Print("scan", devices, scan);
        const std::string plan = dir.Write("site.csv", scan.out);
        const std::string warned = dir.Write("warned.csv", OutsideGateways(scan.out));
        for (const auto& [what, file] : {std::pair{"dry-run", plan}, std::pair{"warned", warned}}) {
            const Figures dryRun = Run(dir, {"apply", file, "--dry-run", "--wait", wait, "--format", "csv"});
            Print(what, devices, dryRun);
            const double ratio = scan.cpuSeconds > 0 ? dryRun.cpuSeconds / scan.cpuSeconds : 0;
            std::printf("%-10s %8zu %8s %10.2f %10.2f\n", "ratio", devices, "", dryRun.seconds / scan.seconds, ratio);
            linear = linear && dryRun.seconds <= 1.5 * scan.seconds;
            const std::string size = " " + std::to_string(devices);
            PrintFigure(std::string(what) + size + " time / scan time", dryRun.seconds / scan.seconds, "x");
            PrintFigure(std::string(what) + size + " CPU", dryRun.cpuSeconds, "s");
        }
        PrintFigure("scan " + std::to_string(devices) + " CPU", scan.cpuSeconds, "s");
    }
    std::printf("dry run within 1.5x the scan's time at every size: %s\n", linear ? "yes" : "no");
    return 0;
}
