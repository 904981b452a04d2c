// What several benches set up alike: the headless VGA device they run the program on, and a new
// item made through the program's object model.
#pragma once

#include <chrono>

#include "core/frame_state.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/reg_key.h"
#include "core/settings_key.h"
#include "frame/frame_hooks.h"
#include "frame/main_window.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/system.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/threads.h"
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

template <class T>
PoomPtr<T> CreatePoomItem(int type, REFIID iid) {
    PoomPtr<IDispatch> item;
    GetPoomApp()->CreateItem(type, item.Out());
    return QueryPoom<T>(item.Get(), iid);
}

}  // namespace bench
