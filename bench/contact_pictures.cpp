// Contacts with camera-sized pictures in the program itself: 20 contacts, each with its own 4,000 x
// 3,000 PNG picture, the program opened headless at 480x640 on the contacts list with pictures in its
// rows. A key in the list (down, then up) timed until everything it caused is drawn, and the card of
// the selected contact opened with the action key, drawn and closed. The card waits a quarter of a
// second for its application to come up, alike in every run: its CPU time is the figure to compare.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_device.h"
#include "core/poom_session.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace {

namespace pt = platform::testing;

constexpr int kContacts = 20;
constexpr int kPictureWidth = 4000, kPictureHeight = 3000;

// A camera-sized picture of its own for each contact: a gradient tinted by the contact's number.
std::vector<std::uint8_t> CameraPicture(const std::filesystem::path& folder, int number) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            pixels[static_cast<std::size_t>(y) * kPictureWidth + x] =
                (static_cast<std::uint32_t>(x * 255 / kPictureWidth) << 16) |
                (static_cast<std::uint32_t>(y * 255 / kPictureHeight) << 8) |
                static_cast<std::uint32_t>((number * 12 + (x ^ y)) & 0xFF);
    const std::filesystem::path file = folder / ("picture" + std::to_string(number) + ".png");
    if (!platform::WritePngFile(file, pixels.data(), kPictureWidth, kPictureHeight, kPictureWidth * 4)) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

bool AddContacts(const std::filesystem::path& folder) {
    StartPoomSession(nullptr);
    bool added = GetPoomApp() != nullptr;
    for (int i = 0; i < kContacts && added; ++i) {
        const std::vector<std::uint8_t> picture = CameraPicture(folder, i);
        const PoomPtr<IContact> contact = bench::CreatePoomItem<IContact>(olContactItem, IID_IContact);
        const PoomPtr<IItem> item = QueryPoom<IItem>(contact.Get(), IID_IItem);
        if (picture.empty() || !contact || !item) {
            added = false;
            break;
        }
        const std::u16string first = u"Contact " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        contact->put_FirstName(first.c_str());
        contact->put_LastName(u"Camera");
        contact->put_MobileTelephoneNumber(u"555 0100");
        {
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
}
BENCHMARK(BM_ContactCardWithCameraPicture)->Unit(benchmark::kMillisecond);

}  // namespace
