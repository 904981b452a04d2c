// What several benches set up alike: the headless VGA device they run the program on, the program
// started on its contacts view, keys given to it, and a new item made through the program's object
// model.
#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <utility>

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

}  // namespace bench
