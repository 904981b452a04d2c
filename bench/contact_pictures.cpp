// Contacts with camera-sized pictures in the program itself: 20 contacts, each with its own 4,000 x
// 3,000 PNG picture, the program opened headless at 480x640 on the contacts list with pictures in its
// rows. A key in the list (down, then up) timed until everything it caused is drawn: among rows whose
// pictures were drawn before, and (goal <= 100 ms) with every picture forgotten first, so that the
// rows the key draws have pictures not decoded yet; for the latter also the time until those
// pictures are drawn, beside the floor: one such picture decoded at the row's size alone. And the
// card of the selected contact opened with the action key, drawn and closed, its picture decoded
// once (bench_contact_card times the key to the card of contacts whose pictures are not decoded yet).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_device.h"
#include "bench/timed_run.h"
#include "core/cts_record.h"
#include "core/poom_session.h"
#include "lists/cts_list.h"
#include "lists/cts_picture.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "ui/gdi_scope.h"
#include "ui/item_pictures.h"

namespace {

namespace pt = platform::testing;

constexpr int kContacts = 20;

// A camera-sized PNG of its own for each contact.
std::vector<std::uint8_t> CameraPicture(const std::filesystem::path& folder, int number) {
    const std::vector<std::uint32_t> pixels = bench::CameraPixels(number);
    const std::filesystem::path file = folder / ("picture" + std::to_string(number) + ".png");
    if (!platform::WritePngFile(file, pixels.data(), bench::kCameraWidth, bench::kCameraHeight,
                                bench::kCameraWidth * 4))
        return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

bool AddContacts(const std::filesystem::path& folder) {
    return bench::AddContactsWithPictures(kContacts, [&](int i) -> std::optional<std::vector<std::uint8_t>> {
        std::vector<std::uint8_t> picture = CameraPicture(folder, i);
        if (picture.empty()) return std::nullopt;
        return picture;
    });
}

// The program started on the contacts list with pictures in its rows, its load ended and the list drawn.
bench::ContactsProgram& TheProgram() {
    static auto* program = new bench::ContactsProgram(AddContacts, kContacts, {{u"PHOTO", 1}});  // kept to the end
    return *program;
}

bool Shown(benchmark::State& state) {
    return bench::Shown(state, TheProgram(), "the program did not show the contacts list with every contact");
}

// One key in the list: down, then up on the next run, so the selection stays among the first rows.
void BM_ContactListKeyWithCameraPictures(benchmark::State& state) {
    if (!Shown(state)) return;
    bool down = true;
    for (auto _ : state) {
        bench::Key(down ? VK_DOWN : VK_UP);
        down = !down;
    }
}
BENCHMARK(BM_ContactListKeyWithCameraPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every picture forgotten (not timed), then one key: its rows are drawn with pictures to decode.
void KeyWithPicturesToDecode(benchmark::State& state, bool down) {
    state.PauseTiming();
    ForgetCtsPictures();
    state.ResumeTiming();
    bench::Key(down ? VK_DOWN : VK_UP);
}

// What the key waits for: until its rows and everything else it caused are drawn.
void BM_ContactListKeyNewPictures(benchmark::State& state) {
    if (!Shown(state)) return;
    bool down = true;
    for (auto _ : state) {
        KeyWithPicturesToDecode(state, down);
        down = !down;
    }
    // What is still decoding is not the next benchmark's.
    pt::PumpUntil([] { return !CtsPicturesDecoding(); }, std::chrono::seconds(60));
}
BENCHMARK(BM_ContactListKeyNewPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same key until its rows' pictures are drawn too; picture_floor_ms: one of the pictures
// decoded alone at the row's size, as the rows draw it.
void BM_ContactListKeyUntilPicturesDrawn(benchmark::State& state) {
    if (!Shown(state)) return;
    bool down = true;
    for (auto _ : state) {
        KeyWithPicturesToDecode(state, down);
        pt::PumpUntil([] { return !CtsPicturesDecoding(); }, std::chrono::seconds(60));
        pt::PumpUntilIdle();
        down = !down;
    }
    const auto start = std::chrono::steady_clock::now();
    OwnedBitmap decoded(LoadCtsPictureBmp(g_CtsList[0].oid, GetPoomApp(), GetCtsRowHeight(), true));
    state.counters["picture_floor_ms"] = bench::MsSince(start);
    if (!decoded) state.SkipWithError("the picture did not decode");
}
BENCHMARK(BM_ContactListKeyUntilPicturesDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The action key opens the selected contact's card; it is drawn once up, then closed, and the list
// is drawn again behind it.
void BM_ContactCardWithCameraPicture(benchmark::State& state) {
    if (!Shown(state)) return;
    for (auto _ : state) {
        pt::ActInsideModalLoop([] {
            const HWND card = pt::ShownItemCard();
            InvalidateRect(card, nullptr, TRUE);
            UpdateWindow(card);
            PostMessageW(card, WM_CLOSE, 0, 0);
        });
        bench::Key(VK_RETURN);
    }
    state.counters["cards"] = static_cast<double>(pt::PimItemsDisplayed().size());
    pt::PumpUntil([] { return !pt::ItemCardPicturesDecoding(); }, std::chrono::seconds(60));
}
BENCHMARK(BM_ContactCardWithCameraPicture)->Unit(benchmark::kMillisecond);

}  // namespace
