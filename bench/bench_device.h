// What several benches set up alike: the headless VGA device they run the program on, the program
// started on its contacts view, keys given to it, and a new item made through the program's object
// model.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/reg_key.h"
#include "core/settings_key.h"
#include "core/view_id.h"
#include "frame/frame_hooks.h"
#include "frame/main_window.h"
#include "lists/cts_list.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/threads.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"

namespace bench {

// A 480x640 screen at 192 dpi, headless.
inline platform::DeviceProfile HeadlessVga() {
    platform::DeviceProfile profile;
    profile.screenWidth = 480;
    profile.screenHeight = 640;
    profile.dpi = 192;
    profile.headless = true;
    return profile;
}

inline void WriteSetting(const WCHAR* name, LONG value) {
    RegKey key;
    if (key.Create(HKEY_CURRENT_USER, kSettingsKey) == ERROR_SUCCESS) key.WriteNumber(name, value);
}

// The program's main window opened on the device as the settings written ask, its load ended;
// false when it did not open.
inline bool StartProgram() {
    RegisterFrameHooks();
    RegisterQuorviaResources();
    InitCommonControls();
    g_Main.instance = GetModuleHandleW(nullptr);
    if (!InitInstance(g_Main.instance, SW_SHOW)) return false;
    platform::testing::PumpUntilIdle();
    if (g_LoadState.thread) {
        platform::testing::PumpUntil([] { return WaitForSingleObject(g_LoadState.thread, 0) == WAIT_OBJECT_0; },
                                     std::chrono::seconds(60));
    }
    platform::testing::PumpUntilIdle();
    return true;
}

// The program started headless on the contacts view (as a list without icons) over a device that
// `fill` fills, with the further settings given; `shown` once its load ended with all `contacts`
// in the list.
struct ContactsProgram {
    template <class Fill>
    ContactsProgram(Fill&& fill, int contacts, std::initializer_list<std::pair<const WCHAR*, LONG>> settings = {}) {
        if (!fill(device.Root())) return;
        WriteSetting(u"STARTON30", kStartContacts);
        WriteSetting(u"CTSICON", 0);
        for (const auto& [name, value] : settings) WriteSetting(name, value);
        if (!StartProgram()) return;
        shown = ViewId == kViewContacts && g_CtsListWnd && IsWindowVisible(g_CtsListWnd) && Rows() == contacts;
    }

    static int Rows() { return static_cast<int>(SendMessageW(g_CtsListWnd, LVM_GETITEMCOUNT, 0, 0)); }

    platform::testing::TestDevice device{HeadlessVga()};
    platform::testing::TestScreen screen;
    bool shown = false;
};

// True when the program shows what the benchmark needs, else the benchmark is skipped saying so.
template <class State>
bool Shown(State& state, const ContactsProgram& program, const char* missing) {
    if (program.shown) return true;
    state.SkipWithError(missing);
    return false;
}

// A key through the device's key input, and everything it caused handled and drawn.
inline void Key(UINT key) {
    platform::testing::Key(key);
    platform::testing::PumpUntilIdle();
}

template <class T>
PoomPtr<T> CreatePoomItem(int type, REFIID iid) {
    PoomPtr<IDispatch> item;
    GetPoomApp()->CreateItem(type, item.Out());
    return QueryPoom<T>(item.Get(), iid);
}

constexpr int kCameraWidth = 4000, kCameraHeight = 3000;

// A camera-sized picture of its own for each contact: a gradient tinted by the contact's number.
inline std::vector<std::uint32_t> CameraPixels(int number) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kCameraWidth) * kCameraHeight);
    for (int y = 0; y < kCameraHeight; ++y)
        for (int x = 0; x < kCameraWidth; ++x)
            pixels[static_cast<std::size_t>(y) * kCameraWidth + x] =
                (static_cast<std::uint32_t>(x * 255 / kCameraWidth) << 16) |
                (static_cast<std::uint32_t>(y * 255 / kCameraHeight) << 8) |
                static_cast<std::uint32_t>((number * 12 + (x ^ y)) & 0xFF);
    return pixels;
}

// `count` contacts "Contact A Camera", "Contact B Camera", ... with a mobile number, each with the
// picture `picture(i)` gives (none where it gives no bytes; nothing where it could make none),
// made through the object model.
template <class Picture>
bool AddContactsWithPictures(int count, Picture&& picture) {
    StartPoomSession(nullptr);
    bool added = GetPoomApp() != nullptr;
    for (int i = 0; i < count && added; ++i) {
        const std::optional<std::vector<std::uint8_t>> made = picture(i);
        const PoomPtr<IContact> contact = CreatePoomItem<IContact>(olContactItem, IID_IContact);
        const PoomPtr<IItem> item = QueryPoom<IItem>(contact.Get(), IID_IItem);
        if (!made || !contact || !item) {
            added = false;
            break;
        }
        const std::u16string first = u"Contact " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        contact->put_FirstName(first.c_str());
        contact->put_LastName(u"Camera");
        contact->put_MobileTelephoneNumber(u"555 0100");
        if (const std::vector<std::uint8_t>& bytes = *made; !bytes.empty()) {
            PoomPtr<IStream> stream;
            ULONG written = 0;
            added = SUCCEEDED(item->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, stream.Out())) &&
                    SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
        }
        added = added && SUCCEEDED(contact->Save());
    }
    EndPoomSession();
    return added;
}

}  // namespace bench
