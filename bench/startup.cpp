// The program's start, as a user meets it: the quorvia binary runs headless with a script that
// quits at once, on an empty device and on a full one (20,000 appointments of which 1,000 series,
// 2,000 tasks and 5,000 contacts, imported with devicectl by bench/make_full_device). A close that
// comes while the data loads waits for the load, so one run is the start, the first paint of the
// start view with its data, the rest of the load and the end.
// The floor beside each figure is the cover screen's minimum time: the load thread shows the start
// view no sooner than 500 ms after it began, whatever the store holds. The same start in a desktop
// window (on a virtual X display) is timed beside the headless one, with the CPU time and the
// largest resident size of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timed_run.h"
#include "platform/testing_display.h"

namespace {

constexpr double kCoverFloorMs = 500;

namespace fs = std::filesystem;

struct Devices {
    bench::ScratchFolder root{"quorvia-bench-start"};
    fs::path empty = root.path / "empty";
    fs::path full = root.path / "full";
    fs::path script = root.path / "quit.script";
    bool ready = false;

    Devices() {
        fs::create_directories(empty);
        std::ofstream(script) << "quit\n";
        ready = bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, full);
    }
};

Devices& TheDevices() {
    static Devices devices;
    return devices;
}

// One run of the program to its end, headless or in a window on `display`; wallMs is negative
// when it failed.
bench::RunFigures RunMeasured(const fs::path& device, const fs::path& script, const std::string& display = {}) {
    std::vector<std::string> env = bench::EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
    env.push_back("QUORVIA_DEVICE=" + device.string());
    env.push_back(display.empty() ? "QUORVIA_HEADLESS=1" : "DISPLAY=" + display);
    env.push_back("QUORVIA_SCRIPT=" + script.string());
    return bench::RunMeasured({QV_QUORVIA_PATH}, env);
}

double RunProgram(const fs::path& device, const fs::path& script) { return RunMeasured(device, script).wallMs; }

void RunStart(benchmark::State& state, const fs::path& device) {
    Devices& devices = TheDevices();
    if (!devices.ready) {
        state.SkipWithError("the full device could not be made (bench/make_full_device)");
        return;
    }
    RunProgram(device, devices.script);  // the first run after the import settles the store's files
    double best = 1e9;
    for (auto _ : state) {
        const double ms = RunProgram(device, devices.script);
        if (ms < 0) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
        best = std::min(best, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["best_ms"] = best;
    state.counters["floor_ms"] = kCoverFloorMs;
    state.counters["beyond_floor_ms"] = best - kCoverFloorMs;
}

void BM_StartEmptyDevice(benchmark::State& state) { RunStart(state, TheDevices().empty); }
BENCHMARK(BM_StartEmptyDevice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartFullDevice(benchmark::State& state) { RunStart(state, TheDevices().full); }
BENCHMARK(BM_StartFullDevice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration starts the program in the window and then headless, the best of each kept.
void BM_StartInAWindow(benchmark::State& state) {
    Devices& devices = TheDevices();
    const platform::testing::VirtualDisplay display;
    if (!display.Started()) {
        state.SkipWithError("Xvfb is missing");
        return;
    }
    RunMeasured(devices.empty, devices.script, display.Name());
    bench::RunFigures window{1e9, 1e9, 0}, headless{1e9, 1e9, 0};
    const auto keep = [](bench::RunFigures& best, const bench::RunFigures& run) {
        best.wallMs = std::min(best.wallMs, run.wallMs);
        best.cpuMs = std::min(best.cpuMs, run.cpuMs);
        best.maxRssMb = std::max(best.maxRssMb, run.maxRssMb);
    };
    for (auto _ : state) {
        const bench::RunFigures shown = RunMeasured(devices.empty, devices.script, display.Name());
        const bench::RunFigures unseen = RunMeasured(devices.empty, devices.script);
        if (shown.wallMs < 0 || unseen.wallMs < 0) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
        keep(window, shown);
        keep(headless, unseen);
        state.SetIterationTime(shown.wallMs / 1000);
    }
    state.counters["best_ms"] = window.wallMs;
    state.counters["cpu_ms"] = window.cpuMs;
    state.counters["max_rss_mb"] = window.maxRssMb;
    state.counters["headless_ms"] = headless.wallMs;
    state.counters["headless_cpu_ms"] = headless.cpuMs;
    state.counters["headless_rss_mb"] = headless.maxRssMb;
    state.counters["times_headless"] = window.wallMs / headless.wallMs;
}
BENCHMARK(BM_StartInAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
