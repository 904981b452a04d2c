// Opening a contact's card, drawing it and closing it: a contact without a picture (the reference),
// one whose picture is a 62-byte BMP claiming 15874 x 4096 pixels, and one with a real 48 x 48
// picture. The claiming picture should cost no more than the reference: it is refused from its
// header, not after allocating what the header claims. The card waits a quarter of a second for
// its application to come up, in every row alike; the CPU time is the figure to compare.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/poom.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A one-bit BMP: file header, info header, two colours and `bits` bytes of bits.
Bytes Bmp1(std::int32_t width, std::int32_t height, std::size_t bits) {
    Bytes b = {'B', 'M'};
    for (const std::uint32_t v : {static_cast<std::uint32_t>(62 + bits), 0u, 62u, 40u, static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height)})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 1);
    for (const std::uint32_t v : {0u, 0u, 0u, 0u, 2u, 0u, 0x000000u, 0xFFFFFFu}) Put32(b, v);
    b.resize(b.size() + bits, 0x5A);
    return b;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

template <class T>
void Release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

struct Device {
    platform::testing::TestDevice device;
    HWND owner = nullptr;
    IPOutlookApp2* app = nullptr;

    Device() {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = u"QvBenchCardOwner";
        RegisterClassW(&wc);
        owner = CreateWindowExW(0, u"QvBenchCardOwner", u"Vestral Agenda", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300,
                                nullptr, nullptr, nullptr, nullptr);
        CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                         reinterpret_cast<void**>(&app));
        app->Logon(reinterpret_cast<LONG_PTR>(owner));
    }
    ~Device() {
        app->Logoff();
        Release(app);
        DestroyWindow(owner);
        platform::testing::CloseItemCardApps();
        CoUninitialize();
    }

    // A saved contact of that name and picture (none when empty).
    IContact* Contact(const char16_t* name, const Bytes& picture) {
        IDispatch* made = nullptr;
        app->CreateItem(olContactItem, &made);
        IContact* contact = nullptr;
        made->QueryInterface(IID_IContact, reinterpret_cast<void**>(&contact));
        Release(made);
        contact->put_FirstName(name);
        if (!picture.empty()) {
            IItem* item = nullptr;
            contact->QueryInterface(IID_IItem, reinterpret_cast<void**>(&item));
            IStream* stream = nullptr;
            item->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, &stream);
            ULONG written = 0;
            stream->Write(picture.data(), static_cast<ULONG>(picture.size()), &written);
            Release(stream);
            Release(item);
        }
        contact->Save();
        return contact;
    }
};

// The card drawn once it is up, then closed; Display returns when it has gone.
void OpenDrawAndClose(IContact* contact) {
    platform::testing::ActInsideModalLoop([] {
        const HWND card = platform::testing::ShownItemCard();
        InvalidateRect(card, nullptr, TRUE);
        UpdateWindow(card);
        PostMessageW(card, WM_CLOSE, 0, 0);
    });
    contact->Display();
}

void OpenCard(benchmark::State& state, const Bytes& picture) {
    Device device;
    IContact* contact = device.Contact(u"Hugo", picture);
    for (auto _ : state) OpenDrawAndClose(contact);
    Release(contact);
}

void BM_ContactCardWithoutPicture(benchmark::State& state) { OpenCard(state, {}); }
void BM_ContactCardPictureClaiming15874x4096In62Bytes(benchmark::State& state) { OpenCard(state, Bmp1(15874, 4096, 0)); }
void BM_ContactCardPicture48x48(benchmark::State& state) { OpenCard(state, Bmp1(48, 48, 48 * 8)); }

BENCHMARK(BM_ContactCardWithoutPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactCardPictureClaiming15874x4096In62Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactCardPicture48x48)->Unit(benchmark::kMillisecond);

}  // namespace
