// The program's memory with camera photos: 20 contacts, each with its own 4,000 x 3,000 JPEG picture,
// the program run headless at 480x640 on the contacts list with pictures in its rows, left a while
// and ended. Its largest resident size (peak_mb) and the resident size while it waits (resident_mb),
// beside the same device whose contacts have no pictures (no_pictures_*). Goal: peak <= 60 MB,
// resident <= 50 MB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_device.h"
#include "bench/timed_run.h"
#include "tests/platform/imaging/encoders.h"

namespace {

namespace fs = std::filesystem;

constexpr int kContacts = 20;

// A camera-sized JPEG of its own for each contact.
std::vector<std::uint8_t> CameraJpeg(int number) {
    return imaging_test::EncodeJpeg(bench::CameraPixels(number), bench::kCameraWidth, bench::kCameraHeight);
}

// A device folder of its own, its contacts made through the object model and the program set to
// start on the contacts list with pictures in its rows.
struct Device {
    platform::testing::TestDevice device{bench::HeadlessVga()};
    bool ready = false;
    explicit Device(bool withPictures) {
        ready = bench::AddContactsWithPictures(
            kContacts, [&](int i) { return std::optional(withPictures ? CameraJpeg(i) : std::vector<std::uint8_t>{}); });
        bench::WriteSetting(u"STARTON30", kStartContacts);
        bench::WriteSetting(u"CTSICON", 0);
        bench::WriteSetting(u"PHOTO", 1);
    }
};

bench::RunFigures RunOn(const fs::path& root, const fs::path& script) {
    std::vector<std::string> env = bench::EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
    env.push_back("QUORVIA_DEVICE=" + root.string());
    env.push_back("QUORVIA_HEADLESS=1");
    env.push_back("QUORVIA_SCREEN=480x640");
    env.push_back("QUORVIA_SCRIPT=" + script.string());
    return bench::RunMeasured({QV_QUORVIA_PATH}, env, 0, bench::MemorySampling::WhileRunning);
}

void BM_CameraPhotosMemory(benchmark::State& state) {
    const bench::ScratchFolder scratch("quorvia-bench-photos");
    const fs::path script = scratch.path / "wait.script";
    std::ofstream(script) << "wait 2000\nquit\n";
    bench::RunFigures photos, plain;
    {
        const Device device(true);
        if (!device.ready) return state.SkipWithError("the contacts could not be made");
        for (auto _ : state) photos = RunOn(device.device.Root(), script);
    }
    {
        const Device device(false);
        plain = RunOn(device.device.Root(), script);
    }
    if (photos.wallMs < 0 || plain.wallMs < 0) return state.SkipWithError("the program did not end well");
    state.counters["peak_mb"] = photos.maxRssMb;
    state.counters["resident_mb"] = photos.memory.settled.rssMb;
    state.counters["no_pictures_peak_mb"] = plain.maxRssMb;
    state.counters["no_pictures_resident_mb"] = plain.memory.settled.rssMb;
}
BENCHMARK(BM_CameraPhotosMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
