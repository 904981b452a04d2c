// From Enter on a contact in the program's list to its card on the screen, as the user meets it: the
// program opened headless at 480x640 on the contacts list, pictures in its rows, over a contact
// without a picture, one whose picture is a 62-byte BMP claiming 15874 x 4096 pixels, 8 with a
// 4,000 x 3,000 PNG and 8 with a camera JPEG of that size, each picture of its own. Each run opens
// the next contact of its kind, whose picture no card has drawn yet, and is timed from the key
// until the card is up and drawn; then the card is closed and whatever it still decodes is let
// finish, untimed. Goal: <= 100 ms whatever the picture. The claiming picture should cost no more
// than none: it is refused from its header, not after allocating what the header claims.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "bench/bench_device.h"
#include "bench/timed_run.h"
#include "lists/cts_picture.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "tests/platform/imaging/encoders.h"

namespace {

namespace pt = platform::testing;
using Bytes = std::vector<std::uint8_t>;

constexpr int kEach = 8;
// The contacts in the list's order: A without a picture, B the claiming picture, then the PNGs, then the JPEGs.
constexpr int kNoPictureRow = 0, kClaimingRow = 1, kFirstPngRow = 2, kFirstJpegRow = kFirstPngRow + kEach;
constexpr int kContacts = kFirstJpegRow + kEach;

void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A one-bit BMP of headers and two colours only, claiming 15874 x 4096 pixels.
Bytes ClaimingBmp() {
    Bytes b = {'B', 'M'};
    for (const std::uint32_t v : {62u, 0u, 62u, 40u, 15874u, 4096u}) Put32(b, v);
    Put16(b, 1);
    Put16(b, 1);
    for (const std::uint32_t v : {0u, 0u, 0u, 0u, 2u, 0u, 0x000000u, 0xFFFFFFu}) Put32(b, v);
    return b;
}

Bytes CameraPng(const std::filesystem::path& folder, int number) {
    const std::filesystem::path file = folder / ("picture" + std::to_string(number) + ".png");
    const std::vector<std::uint32_t> pixels = bench::CameraPixels(number);
    if (!platform::WritePngFile(file, pixels.data(), bench::kCameraWidth, bench::kCameraHeight, bench::kCameraWidth * 4))
        return {};
    std::ifstream in(file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

double g_pngBytes = 0, g_jpegBytes = 0;

bool AddContacts(const std::filesystem::path& folder) {
    return bench::AddContactsWithPictures(kContacts, [&](int i) -> std::optional<Bytes> {
        if (i == kNoPictureRow) return Bytes{};
        if (i == kClaimingRow) return ClaimingBmp();
        Bytes picture = i < kFirstJpegRow ? CameraPng(folder, i)
                                          : imaging_test::EncodeJpeg(bench::CameraPixels(i), bench::kCameraWidth,
                                                                     bench::kCameraHeight);
        if (picture.empty()) return std::nullopt;
        (i < kFirstJpegRow ? g_pngBytes : g_jpegBytes) = static_cast<double>(picture.size());
        return picture;
    });
}

bench::ContactsProgram& TheProgram() {
    static auto* program = new bench::ContactsProgram(AddContacts, kContacts, {{u"PHOTO", 1}});  // kept to the end
    return *program;
}

int SelectedRow() {
    return static_cast<int>(SendMessageW(g_CtsListWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The list's own picture decodes done, and the card's.
void LetDecodesEnd() {
    pt::PumpUntil([] { return !CtsPicturesDecoding(); }, std::chrono::seconds(60));
    pt::PumpUntilIdle();
}

// The selection moved to `row` with the keys, untimed.
bool SelectRow(int row) {
    for (int step = 0; step < kContacts && SelectedRow() != row; ++step) bench::Key(SelectedRow() < row ? VK_DOWN : VK_UP);
    LetDecodesEnd();
    return SelectedRow() == row;
}

// Enter on the selected contact until its card is up and drawn (the card's loop waits for input
// with nothing left to paint); the card is closed then.
double OpenCardMs() {
    const auto start = std::chrono::steady_clock::now();
    double shownMs = -1;
    pt::ActInsideModalLoop([&] {
        const HWND card = pt::ShownItemCard();
        if (card && !GetUpdateRect(card, nullptr, FALSE)) shownMs = bench::MsSince(start);
        if (card) PostMessageW(card, WM_CLOSE, 0, 0);
    });
    bench::Key(VK_RETURN);
    return shownMs;
}

// Opens the card of each of `runs` contacts from `first` on, one per run.
void OpenCards(benchmark::State& state, int first, int runs, double pictureBytes) {
    if (!bench::Shown(state, TheProgram(), "the program did not show the contacts list with every contact")) return;
    if (!SelectRow(first)) {
        state.SkipWithError("the list did not select the contact");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        const double ms = OpenCardMs();
        if (ms < 0) {
            state.SkipWithError("the card did not come up drawn");
            break;
        }
        state.SetIterationTime(ms / 1000);
        state.PauseTiming();
        LetDecodesEnd();
        if (++run < runs) bench::Key(VK_DOWN);
        LetDecodesEnd();
        state.ResumeTiming();
    }
    if (pictureBytes > 0) state.counters["picture_mb"] = pictureBytes / (1 << 20);
}

void BM_EnterToContactCardWithoutPicture(benchmark::State& state) { OpenCards(state, kNoPictureRow, 1, 0); }
void BM_EnterToContactCardPictureClaiming15874x4096In62Bytes(benchmark::State& state) {
    OpenCards(state, kClaimingRow, 1, 0);
}
void BM_EnterToContactCardWith4000x3000Png(benchmark::State& state) {
    OpenCards(state, kFirstPngRow, kEach, g_pngBytes);
}
void BM_EnterToContactCardWithCameraJpeg(benchmark::State& state) {
    OpenCards(state, kFirstJpegRow, kEach, g_jpegBytes);
}

BENCHMARK(BM_EnterToContactCardWithoutPicture)->Iterations(kEach)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterToContactCardPictureClaiming15874x4096In62Bytes)
    ->Iterations(kEach)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterToContactCardWith4000x3000Png)->Iterations(kEach)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterToContactCardWithCameraJpeg)->Iterations(kEach)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
