// The program's memory with camera photos: 20 contacts, each with its own 4,000 x 3,000 JPEG picture,
// the program run headless at 480x640 on the contacts list with pictures in its rows, left a while
// and ended. Its largest resident size (peak_mb) and the resident size while it waits (resident_mb),
// beside the same device whose contacts have no pictures (no_pictures_*). Goal: peak <= 60 MB,
// resident <= 50 MB.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_device.h"
#include "bench/timed_run.h"
#include "core/poom_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kContacts = 20;
constexpr int kPictureWidth = 4000, kPictureHeight = 3000;

// A camera-sized JPEG of its own for each contact: a gradient tinted by the contact's number.
std::vector<std::uint8_t> CameraJpeg(int number) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kPictureWidth;
    info.image_height = kPictureHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(kPictureWidth) * 3);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            row[3 * x] = static_cast<JSAMPLE>(x * 255 / kPictureWidth);
            row[3 * x + 1] = static_cast<JSAMPLE>(y * 255 / kPictureHeight);
            row[3 * x + 2] = static_cast<JSAMPLE>((number * 12 + (x ^ y)) & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

bool AddContacts(bool withPictures) {
    StartPoomSession(nullptr);
    bool added = GetPoomApp() != nullptr;
    for (int i = 0; i < kContacts && added; ++i) {
        const PoomPtr<IContact> contact = bench::CreatePoomItem<IContact>(olContactItem, IID_IContact);
        const PoomPtr<IItem> item = QueryPoom<IItem>(contact.Get(), IID_IItem);
        if (!contact || !item) {
            added = false;
            break;
        }
        const std::u16string first = u"Contact " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        contact->put_FirstName(first.c_str());
        contact->put_LastName(u"Camera");
        contact->put_MobileTelephoneNumber(u"555 0100");
        if (withPictures) {
            const std::vector<std::uint8_t> picture = CameraJpeg(i);
            PoomPtr<IStream> stream;
            ULONG written = 0;
            added = SUCCEEDED(item->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, stream.Out())) &&
                    SUCCEEDED(stream->Write(picture.data(), static_cast<ULONG>(picture.size()), &written));
        }
        added = added && SUCCEEDED(contact->Save());
    }
    EndPoomSession();
    return added;
}

// A device folder of its own, its contacts made through the object model and the program set to
// start on the contacts list with pictures in its rows.
struct Device {
    platform::testing::TestDevice device{bench::HeadlessVga()};
    bool ready = false;
    explicit Device(bool withPictures) {
        ready = AddContacts(withPictures);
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
