// The program's memory after showing one camera photo saved as an interlaced PNG: one contact with
// its own 4,000 x 3,000 interlaced PNG picture, the program run headless at 480x640 on the contacts
// list with pictures in its rows, left a while and ended. Its own largest resident size (peak_mb,
// VmHWM) and its resident size while it waits (resident_mb), beside the same photo saved plain
// (plain_*) and the contact without a picture (no_picture_*): an interlaced photo costs what a plain
// one costs, and what reading it took goes back to the system.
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

enum class Photo { Interlaced, Plain, None };

// The camera photo as an RGB PNG, as a camera or an editor saves it.
std::vector<std::uint8_t> CameraPng(bool interlaced) {
    std::vector<std::uint32_t> pixels = bench::CameraPixels(0);
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    return imaging_test::EncodeLibpng(pixels, bench::kCameraWidth, bench::kCameraHeight, interlaced, false);
}

// A device folder of its own, its contact made through the object model and the program set to
// start on the contacts list with pictures in its rows.
struct Device {
    platform::testing::TestDevice device{bench::HeadlessVga()};
    bool ready = false;
    std::size_t pictureBytes = 0;
    explicit Device(Photo photo) {
        ready = bench::AddContactsWithPictures(1, [&](int) {
            std::vector<std::uint8_t> bytes = photo == Photo::None ? std::vector<std::uint8_t>{}
                                                                   : CameraPng(photo == Photo::Interlaced);
            pictureBytes = bytes.size();
            return std::optional(std::move(bytes));
        });
        bench::WriteSetting(u"STARTON30", kStartContacts);
        bench::WriteSetting(u"CTSICON", 0);
        bench::WriteSetting(u"PHOTO", 1);
    }
};

void BM_InterlacedPhotoMemory(benchmark::State& state) {
    const bench::ScratchFolder scratch("quorvia-bench-interlaced");
    const fs::path script = scratch.path / "wait.script";
    std::ofstream(script) << "wait 2000\nquit\n";
    const struct {
        Photo photo;
        std::string prefix;
    } runs[] = {{Photo::Interlaced, ""}, {Photo::Plain, "plain_"}, {Photo::None, "no_picture_"}};
    for (const auto& run : runs) {
        const Device device(run.photo);
        if (!device.ready) return state.SkipWithError("the contact could not be made");
        bench::RunFigures figures;
        if (run.photo == Photo::Interlaced)
            for (auto _ : state) figures = bench::RunHeadlessScript(QV_QUORVIA_PATH, device.device.Root(), script);
        else figures = bench::RunHeadlessScript(QV_QUORVIA_PATH, device.device.Root(), script);
        if (figures.wallMs < 0) return state.SkipWithError("the program did not end well");
        state.counters[run.prefix + "peak_mb"] = figures.memory.peak.hwmMb;
        state.counters[run.prefix + "resident_mb"] = figures.memory.settled.rssMb;
        if (run.photo != Photo::None) state.counters[run.prefix + "file_mb"] = device.pictureBytes / 1048576.0;
    }
}
BENCHMARK(BM_InterlacedPhotoMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
