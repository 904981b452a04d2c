// devicectl's import of the full device's calendar file (20,000 appointments of which 1,000 series
// and 2,000 tasks, as bench/make_full_device makes it) into an empty device, the tool's start
// included, wall and CPU time. Beside it: calcurse -i of the same file into an empty calcurse
// folder, when calcurse is installed, as many times as the import, with TZ unset and with TZ set, and
// how many times faster the import is than each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timed_run.h"

namespace {

namespace fs = std::filesystem;

struct Calendar {
    bench::ScratchFolder root{"quorvia-bench-import"};
    fs::path file = root.path / "full.ics";
    bool ready = bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, root.path / "full", file);
    bool withCalcurse = ready && bench::RunTimedMs({"calcurse", "--version"}, bench::EnvironmentWithout({})) >= 0;
};

// A fresh empty folder under the scratch folder for each run.
fs::path FreshFolder(const Calendar& calendar, const std::string& name) {
    const fs::path folder = calendar.root.path / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

bench::RunFigures ImportOnce(const Calendar& calendar) {
    const fs::path device = FreshFolder(calendar, "device");
    return bench::RunMeasured({QV_DEVICECTL_PATH, "pim", "import", calendar.file.string()},
                              {"QUORVIA_DEVICE=" + device.string()});
}

void BM_ImportCalendar(benchmark::State& state) {
    static const Calendar calendar;
    if (!calendar.ready) {
        state.SkipWithError("the full device could not be made (bench/make_full_device)");
        return;
    }
    if (!bench::TimeEachRun(state, [] { return ImportOnce(calendar); }, "devicectl pim import failed")) return;
    if (!calendar.withCalcurse) {
        std::fprintf(stderr, "calcurse is not installed: the import is timed without the comparison\n");
        return;
    }
    bench::TimePeerBothWays(state, "calcurse", [](const std::vector<std::string>& env) {
        const fs::path folder = FreshFolder(calendar, "calcurse");
        return bench::RunMeasured({"calcurse", "-D", folder.string(), "-i", calendar.file.string()}, env);
    });
}
BENCHMARK(BM_ImportCalendar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
