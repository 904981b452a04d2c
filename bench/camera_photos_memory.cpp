// The program's memory with camera photos: contacts each with a 4,000 x 3,000 camera picture, all
// JPEG but one interlaced PNG (the 11th), the program run headless at 480x640 and ended. Started on
// the contacts list with pictures in its rows and stepped 30 rows down it, or started on the month
// view, where no picture is shown. The program's own largest resident size (peak_mb, its VmHWM)
// and its resident size while it waits (resident_mb, its VmRSS), both read from /proc while it
// runs, beside the same device whose contacts have no pictures (floor_*).
// Goal: peak <= 60 MB, resident <= 50 MB, at 61 contacts and at 500.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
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
using Bytes = std::vector<std::uint8_t>;

constexpr int kInterlacedAt = 10;
constexpr int kRowsStepped = 30;
// Contacts share a few pictures, each stored whole in every contact that has it: what the program
// holds is the same as with a picture of its own each, and the device is made in seconds.
constexpr int kDistinctJpegs = 8;

enum Start { kListStepped = 0, kMonthView = 1 };

// Adam7-interlaced, as some cameras and editors write them.
Bytes InterlacedPng(const std::vector<std::uint32_t>& argb, int width, int height) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_bgr(png);
    png_write_info(png, info);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(argb.data() + static_cast<std::size_t>(y) * width));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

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
            interlaced = InterlacedPng(bench::CameraPixels(kInterlacedAt), bench::kCameraWidth, bench::kCameraHeight);
            if (interlaced.empty()) return;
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

bench::RunFigures RunOn(const fs::path& root, const fs::path& script) {
    std::vector<std::string> env = bench::EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
    env.push_back("QUORVIA_DEVICE=" + root.string());
    env.push_back("QUORVIA_HEADLESS=1");
    env.push_back("QUORVIA_SCREEN=480x640");
    env.push_back("QUORVIA_SCRIPT=" + script.string());
    return bench::RunMeasured({QV_QUORVIA_PATH}, env, 0, bench::MemorySampling::WhileRunning);
}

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
        for (auto _ : state) photos = RunOn(device.device.Root(), script);
    }
    {
        const Device device(contacts, false, start);
        if (!device.ready) return state.SkipWithError("the contacts could not be made");
        plain = RunOn(device.device.Root(), script);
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
