// The program's start, as a user meets it: the quorvia binary runs headless with a script that
// quits at once, on an empty device and on a full one (20,000 appointments of which 1,000 series,
// 2,000 tasks and 5,000 contacts, imported with devicectl by bench/make_full_device). A close that
// comes while the data loads waits for the load, so one run is the start, the first paint of the
// start view with its data, the rest of the load and the end.
// The floor beside each figure is the cover screen's minimum time: the load thread shows the start
// view no sooner than 500 ms after it began, whatever the store holds. The same start in a desktop
// window (on a virtual X display) is timed beside the headless one, with the CPU time and the
// largest resident size of each, on both devices at three screen sizes, and the memory the window
// adds is taken apart.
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
    fs::path waitScript = root.path / "wait.script";  // the start view shown a while, then quit
    bool ready = false;

    Devices() {
        fs::create_directories(empty);
        std::ofstream(script) << "quit\n";
        std::ofstream(waitScript) << "wait 2000\nquit\n";
        ready = bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, full);
    }
};

Devices& TheDevices() {
    static Devices devices;
    return devices;
}

// One run of the program to its end, headless or in a window on `display`, on the profile's screen
// or on `screen` ("480x640"); wallMs is negative when it failed.
bench::RunFigures RunMeasured(const fs::path& device, const fs::path& script, const std::string& display = {},
                              const std::string& screen = {},
                              bench::MemorySampling sampling = bench::MemorySampling::Off) {
    std::vector<std::string> env = bench::EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
    env.push_back("QUORVIA_DEVICE=" + device.string());
    env.push_back(display.empty() ? "QUORVIA_HEADLESS=1" : "DISPLAY=" + display);
    env.push_back("QUORVIA_SCRIPT=" + script.string());
    if (!screen.empty()) env.push_back("QUORVIA_SCREEN=" + screen);
    return bench::RunMeasured({QV_QUORVIA_PATH}, env, 0, sampling);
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

constexpr const char* kScreens[] = {"240x320", "480x640", "480x800"};

// Whether a window benchmark can run: its device (arg 0: the full one when not 0) made and the
// virtual display started; the run is skipped with the reason when not.
bool CanRunInAWindow(benchmark::State& state, const Devices& devices, const platform::testing::VirtualDisplay& display) {
    if (state.range(0) != 0 && !devices.ready) {
        state.SkipWithError("the full device could not be made (bench/make_full_device)");
        return false;
    }
    if (!display.Started()) {
        state.SkipWithError("Xvfb is missing");
        return false;
    }
    return true;
}

struct WindowRun {
    const fs::path& device;
    const fs::path& script;
    const std::string& display;
    const std::string& screen;
    bench::MemorySampling sampling = bench::MemorySampling::Off;
};

// Each iteration runs the program in the window and then headless, each run's figures handed to
// `keep` with its side's; false, the benchmark skipped, once a run did not end cleanly.
template <typename Keep>
bool RunBothWays(benchmark::State& state, const WindowRun& run, bench::RunFigures& window,
                 bench::RunFigures& headless, const Keep& keep) {
    for (auto _ : state) {
        const bench::RunFigures shown = RunMeasured(run.device, run.script, run.display, run.screen, run.sampling);
        const bench::RunFigures unseen = RunMeasured(run.device, run.script, {}, run.screen, run.sampling);
        if (shown.wallMs < 0 || unseen.wallMs < 0) {
            state.SkipWithError(shown.wallMs < 0 ? "the program in the window did not end cleanly"
                                                 : "the program headless did not end cleanly");
            return false;
        }
        keep(window, shown);
        keep(headless, unseen);
        state.SetIterationTime(shown.wallMs / 1000);
    }
    return true;
}

// Each iteration starts the program in the window and then headless, the best of each kept; on the
// empty device (arg 0 = 0) or the full one (1), at each screen size of kScreens (arg 1). What the
// window adds to the memory is BM_WindowMemory's.
void BM_StartInAWindow(benchmark::State& state) {
    Devices& devices = TheDevices();
    const bool full = state.range(0) != 0;
    const std::string screen = kScreens[static_cast<std::size_t>(state.range(1))];
    const platform::testing::VirtualDisplay display;
    if (!CanRunInAWindow(state, devices, display)) return;
    const fs::path& device = full ? devices.full : devices.empty;
    RunMeasured(device, devices.script, display.Name(), screen);
    bench::RunFigures window{1e9, 1e9, 0}, headless{1e9, 1e9, 0};
    const auto keep = [](bench::RunFigures& best, const bench::RunFigures& run) {
        best.wallMs = std::min(best.wallMs, run.wallMs);
        best.cpuMs = std::min(best.cpuMs, run.cpuMs);
        best.maxRssMb = std::max(best.maxRssMb, run.maxRssMb);
    };
    if (!RunBothWays(state, {device, devices.script, display.Name(), screen}, window, headless, keep)) return;
    state.SetLabel(std::string(full ? "full device " : "empty device ") + screen);
    state.counters["best_ms"] = window.wallMs;
    state.counters["cpu_ms"] = window.cpuMs;
    state.counters["max_rss_mb"] = window.maxRssMb;
    state.counters["headless_ms"] = headless.wallMs;
    state.counters["headless_cpu_ms"] = headless.cpuMs;
    state.counters["headless_rss_mb"] = headless.maxRssMb;
    state.counters["rss_beyond_headless_mb"] = window.maxRssMb - headless.maxRssMb;
    state.counters["times_headless"] = window.wallMs / headless.wallMs;
}
BENCHMARK(BM_StartInAWindow)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The memory the desktop window adds to the program, each run started in the window and headless
// and left two seconds in its start view (its load long done) before it quits; on the empty device
// (arg 0 = 0) or the full one (1), at each screen size of kScreens (arg 1). Given as the largest
// resident size and proportional set of the whole run (rss_beyond_headless_mb,
// pss_beyond_headless_mb), and as they stand while the program waits (settled_*), the resident size
// split into the pages of the libraries the window loads (SDL2 and the X, sound and D-Bus libraries
// it is linked with; shared with every other program of the desktop that maps them, none of which
// runs under Xvfb) in settled_files_beyond_headless_mb, and the window's own buffers (its X image,
// what SDL and the X library allocate) in settled_own_beyond_headless_mb.
void BM_WindowMemory(benchmark::State& state) {
    Devices& devices = TheDevices();
    const bool full = state.range(0) != 0;
    const std::string screen = kScreens[static_cast<std::size_t>(state.range(1))];
    const platform::testing::VirtualDisplay display;
    if (!CanRunInAWindow(state, devices, display)) return;
    const fs::path& device = full ? devices.full : devices.empty;
    RunMeasured(device, devices.waitScript, display.Name(), screen);
    bench::RunFigures window, headless;
    // The largest peaks, and the least settled figures: the quietest moment of the runs.
    const auto keep = [](bench::RunFigures& kept, const bench::RunFigures& run) {
        kept.maxRssMb = std::max(kept.maxRssMb, run.maxRssMb);
        kept.memory.peak.pssMb = std::max(kept.memory.peak.pssMb, run.memory.peak.pssMb);
        if (kept.memory.settled.rssMb == 0 || run.memory.settled.rssMb < kept.memory.settled.rssMb)
            kept.memory.settled = run.memory.settled;
    };
    const WindowRun run{device, devices.waitScript, display.Name(), screen, bench::MemorySampling::WhileRunning};
    if (!RunBothWays(state, run, window, headless, keep)) return;
    const bench::MemorySample& shown = window.memory.settled;
    const bench::MemorySample& unseen = headless.memory.settled;
    state.SetLabel(std::string(full ? "full device " : "empty device ") + screen);
    state.counters["max_rss_mb"] = window.maxRssMb;
    state.counters["headless_rss_mb"] = headless.maxRssMb;
    state.counters["rss_beyond_headless_mb"] = window.maxRssMb - headless.maxRssMb;
    state.counters["pss_mb"] = window.memory.peak.pssMb;
    state.counters["headless_pss_mb"] = headless.memory.peak.pssMb;
    state.counters["pss_beyond_headless_mb"] = window.memory.peak.pssMb - headless.memory.peak.pssMb;
    state.counters["settled_rss_mb"] = shown.rssMb;
    state.counters["settled_headless_rss_mb"] = unseen.rssMb;
    state.counters["settled_rss_beyond_headless_mb"] = shown.rssMb - unseen.rssMb;
    state.counters["settled_pss_beyond_headless_mb"] = shown.pssMb - unseen.pssMb;
    state.counters["settled_files_beyond_headless_mb"] = shown.fileRssMb - unseen.fileRssMb;
    state.counters["settled_own_beyond_headless_mb"] = shown.ownRssMb - unseen.ownRssMb;
}
BENCHMARK(BM_WindowMemory)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
