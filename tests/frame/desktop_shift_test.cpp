// The desktop's keyboard as its window gives it: Shift held to type '#' (Shift+3) is the desktop's,
// and the program gets the '#' alone, which toggles what the pound key toggles; Shift pressed and let
// go alone is the device's Shift key, whose hot key shows the wallet. The Shift of Shift+3 used to
// reach the program as a key of its own and showed the wallet before the '#' came.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "ui/dialog_conventions.h"

namespace {

namespace pt = platform::testing;

class DesktopShift : public frametest::ProgramTest {};

bool WalletShown() { return ViewId == kViewWallet || ViewId == kViewWalletLocked; }

TEST_F(DesktopShift, ShiftTypesThePoundKeyAndAloneShowsTheWallet) {
    FreezeTestDay();
    {
        Store store;
        store.Task(u"Water plants", DateRec(2026, 12, 10));
    }
    const std::function<void()> nothing = [] {};
    const std::function<void()> tapTask = [] { TapListRow(g_TskListState.list, 0); };
    using Observe = std::function<LONG()>;
    const Observe splitMonth = [] { return g_Settings.splitMonth; };
    const Observe taskPreview = [] { return g_Settings.taskPreview; };
    struct Case {
        const char* where;
        LONG startOn;
        std::function<void()> select;
        LONG view;
        const char* key;
        const char* text;
        bool shift;
        Observe observe;
        bool toggles;  // else the wallet shows
    };
    const Case cases[] = {
        {"month", kStartMonth, nothing, kViewMonth, "3", "#", true, splitMonth, true},
        {"task list", kStartTasks, tapTask, kViewTasks, "3", "#", true, taskPreview, true},
        {"month", kStartMonth, nothing, kViewMonth, "Left Shift", "", false, splitMonth, false},
        {"task list", kStartTasks, tapTask, kViewTasks, "Right Shift", "", false, taskPreview, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ", " + c.key + (c.shift ? " with Shift" : ""));
        WriteSetting(u"STARTON30", c.startOn);
        WriteSetting(u"SPLITMONTH", 1);
        WriteSetting(u"TASKPREVIEW", 0);
        pt::DrawRecord record;
        Open();
        c.select();
        ASSERT_EQ(ViewId, c.view);
        const LONG before = c.observe();
        pt::ClearDialogs();
        pt::AnswerDialog(kDlgCancel);
        ASSERT_TRUE(pt::TypeOnDesktopKeys(c.key, c.text, c.shift));
        pt::PumpUntilIdle();
        if (c.toggles) {
            EXPECT_EQ(ViewId, c.view);
            EXPECT_NE(c.observe(), before);
        } else {
            EXPECT_TRUE(WalletShown()) << "view " << ViewId;
        }
        CloseProgram();
    }
}

}  // namespace
