// A device with its screen and the program's resources, and the frame's globals reset around each
// test, for tests that make the main window or its bars.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/app_settings.h"
#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/reg_key.h"
#include "core/view_id.h"
#include "frame/load_thread.h"
#include "frame/main_window.h"
#include "frame/menu_bars.h"
#include "frame/settings_store.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/threads.h"
#include "resources/quorvia_resources.h"

namespace frametest {

inline void ResetFrameGlobals() {
    g_Frame = {};
    g_Main = {};
    g_CmdLine = {};
    g_Settings = AppSettings();
    g_ViewShown = ViewShownFlags();
    g_MenuBars = {};
    g_LoadState = {};
    PendingViewCmd = kNoPendingCmd;
    ViewId = kViewCoverScreen;
}

// A bound against a load that never ends only: on two busy shared cores a start's load took over
// 20 s, and a load thread given up on went on reading into the next program.
inline constexpr auto kLoadTimeout = std::chrono::minutes(5);

// Lets a started load thread hand over (message 1030) and end, so that it never outlives the test.
inline void FinishLoadThread() {
    if (!g_LoadState.thread) return;
    // Pumped while waiting: the thread's last act is a sent message, which this thread answers.
    EXPECT_TRUE(platform::testing::PumpUntil(
        [] { return WaitForSingleObject(g_LoadState.thread, 0) == WAIT_OBJECT_0; }, kLoadTimeout));
    CloseHandle(g_LoadState.thread);
    g_LoadState.thread = nullptr;
}

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        ResetFrameGlobals();
        RegisterQuorviaResources();
        g_Main.instance = GetModuleHandleW(nullptr);
        // The boxes an earlier test's threads showed are not this test's to count.
        platform::testing::ClearMessageBoxes();
    }
    ~FrameTest() override {
        FinishLoadThread();
        ResetFrameGlobals();
        // An action kept ready for a dialog that rightly never opened would act in the next test's
        // first dialog instead.
        platform::testing::DropModalActions();
    }

    static void WriteSetting(const WCHAR* name, LONG value) {
        RegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
        ASSERT_EQ(key.WriteNumber(name, value), ERROR_SUCCESS);
    }
    // The side file of the categories with each one's colour, as an earlier run of the program left
    // it, and category colours on.
    static void WriteCategoryColours(const std::vector<std::pair<std::u16string, COLORREF>>& colours) {
        for (const auto& [name, colour] : colours) {
            CatRecord record;
            record.name = name;
            record.colour = colour;
            g_CatList.Append(record);
        }
        SaveCategoriesFile();
        g_CatList.RemoveAll();
        WriteSetting(u"CATCOLORS", 1);
    }
    static LONG ReadSetting(const WCHAR* name) {
        RegKey key;
        LONG value = -1;
        if (key.Open(HKEY_CURRENT_USER, kSettingsKey) == ERROR_SUCCESS) key.ReadNumber(name, value);
        return value;
    }

    platform::testing::TestDevice device_;
    platform::testing::TestScreen screen_;
};

}  // namespace frametest
