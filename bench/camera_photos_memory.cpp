// The program's memory with camera photos: contacts each with a 4,000 x 3,000 camera picture, all
// JPEG but one interlaced PNG (the 11th), the program run headless at 480x640 and ended. Started on
// the contacts list with pictures in its rows and stepped 30 rows down it, or started on the month
// view, where no picture is shown. The program's own largest resident size (peak_mb, its VmHWM)
// and its resident size while it waits (resident_mb, its VmRSS), both read from /proc while it
// runs, beside the same device whose contacts have no pictures (floor_*).
// Goal: peak <= 60 MB, resident <= 50 MB, at 61 contacts and at 500.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "bench/bench_device.h"
#include "bench/timed_run.h"
#include "tests/platform/imaging/encoders.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kInterlacedAt = 10;
constexpr int kRowsStepped = 30;
// Contacts share a few pictures, each stored whole in every contact that has it: what the program
// holds is the same as with a picture of its own each, and the device is made in seconds.
constexpr int kDistinctJpegs = 8;

enum Start { kListStepped = 0, kMonthView = 1 };

// A device folder of its own, its contacts made through the object model, the program set to
// start as asked with pictures in the list's rows.
struct Device {
    platform::testing::TestDevice device{bench::HeadlessVga()};
    bool ready = false;
    Device(int contacts, bool withPictures, Start start) {
        std::vector<Bytes> jpegs;
        Bytes interlaced;
        if (withPictures) {
            for (int i = 0; i < kDistinctJpegs; ++i)
                jpegs.push_back(imaging_test::EncodeJpeg(bench::CameraPixels(i), bench::kCameraWidth, bench::kCameraHeight));
            // Adam7-interlaced, as some cameras and editors write them.
            interlaced = imaging_test::EncodeLibpng(bench::CameraPixels(kInterlacedAt), bench::kCameraWidth,
                                                    bench::kCameraHeight, true);
        }
        ready = bench::AddContactsWithPictures(contacts, [&](int i) {
            if (!withPictures) return std::optional(Bytes{});
            return std::optional(i == kInterlacedAt ? interlaced : jpegs[static_cast<std::size_t>(i % kDistinctJpegs)]);
        });
        bench::WriteSetting(u"STARTON30", start == kMonthView ? kStartMonth : kStartContacts);
        bench::WriteSetting(u"CTSICON", 0);
        bench::WriteSetting(u"PHOTO", 1);
    }
};

// The load, then the rows stepped one key at a time (each key's pictures decoded before the next on
// a free processor), then a wait before the end.
void WriteScript(const fs::path& script, Start start) {
    std::ofstream out(script);
    out << "wait 2000\n";
    if (start == kListStepped)
        for (int i = 0; i < kRowsStepped; ++i) out << "key DOWN\nwait 150\n";
    out << "wait 2000\nquit\n";
}

void BM_CameraPhotosMemory(benchmark::State& state) {
    const int contacts = static_cast<int>(state.range(0));
    const auto start = static_cast<Start>(state.range(1));
    const bench::ScratchFolder scratch("quorvia-bench-photos");
    const fs::path script = scratch.path / "steps.script";
    WriteScript(script, start);
    bench::RunFigures photos, plain;
    {
        const Device device(contacts, true, start);
        if (!device.ready) return state.SkipWithError("the contacts could not be made");
        for (auto _ : state) photos = bench::RunHeadlessScript(QV_QUORVIA_PATH, device.device.Root(), script);
    }
    {
        const Device device(contacts, false, start);
        if (!device.ready) return state.SkipWithError("the contacts could not be made");
        plain = bench::RunHeadlessScript(QV_QUORVIA_PATH, device.device.Root(), script);
    }
    if (photos.wallMs < 0 || plain.wallMs < 0) return state.SkipWithError("the program did not end well");
    state.counters["peak_mb"] = photos.memory.peak.hwmMb;
    state.counters["resident_mb"] = photos.memory.settled.rssMb;
    state.counters["floor_peak_mb"] = plain.memory.peak.hwmMb;
    state.counters["floor_resident_mb"] = plain.memory.settled.rssMb;
}
BENCHMARK(BM_CameraPhotosMemory)
    ->ArgNames({"contacts", "month_view"})
    ->Args({61, kListStepped})
    ->Args({500, kListStepped})
    ->Args({100, kMonthView})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
