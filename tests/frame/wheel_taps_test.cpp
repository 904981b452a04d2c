// The launcher wheel under the stylus as a user meets it on the first screen: a tap on an entry runs
// it (turning the wheel first when it is not at the front), a double tap runs it once, and "Today"
// shows today's schedule.
#include <gtest/gtest.h>

#include <string>

#include "core/cmd_line.h"
#include "core/date_rec.h"
#include "core/view_id.h"
#include "extras/spinner.h"
#include "extras/spinner_items.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "resources/resource.h"

namespace {

namespace pt = platform::testing;

class WheelTaps : public frametest::ProgramTest {
protected:
    void OpenOnWheel() {
        FreezeTestDay();
        WriteSetting(u"STARTON30", kStartSpinner);
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(ViewId, kViewSpinner);
    }
    // The left soft key brings the wheel back.
    static void BackToWheel() {
        pt::Key(VK_TSOFT1);
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewSpinner);
    }
    static LONG PositionOf(std::u16string_view name) {
        for (const SpinEntry& entry : g_Spinner.entries)
            if (entry.name == name) return entry.position;
        return -1;
    }
    // The middle of the entry's picture on the screen.
    static POINT EntryPoint(std::u16string_view name) {
        const LONG position = PositionOf(name);
        EXPECT_GE(position, 0) << platform::ToUtf8(name);
        RECT slot = SpinnerSlotRect(GetSpinnerGeometry(), static_cast<int>(position), false);
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&slot), 2);
        return frametest::Middle(slot);
    }
    static void TapEntry(std::u16string_view name) {
        const POINT at = EntryPoint(name);
        pt::Tap(at.x, at.y);
        pt::PumpUntilIdle();
    }
};

// A single tap did nothing: only a double tap or Enter ran an entry. A double tap runs it once: the
// week entry's second tap never reaches the week view as a double tap that opens a day, nor does
// Search open twice.
TEST_F(WheelTaps, ATapRunsTheEntryTurningItToTheFrontFirst) {
    OpenOnWheel();
    struct Case {
        const char16_t* name;
        bool doubleTap;
        LONG view;
    };
    constexpr Case kCases[] = {
        {u"Calendar", false, kViewMonth},
        {u"Tasks", false, kViewTasks},
        {u"Week", false, kViewWeek},
        {u"Contacts", true, kViewContacts},
        {u"Week", true, kViewWeek},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(platform::ToUtf8(c.name) + (c.doubleTap ? " double tap" : " tap"));
        const POINT at = EntryPoint(c.name);
        if (c.doubleTap)
            pt::DoubleTap(at.x, at.y);
        else
            pt::Tap(at.x, at.y);
        pt::PumpUntilIdle();
        EXPECT_EQ(ViewId, c.view);
        EXPECT_EQ(PositionOf(c.name), 0) << "the entry stands at the front";
        BackToWheel();
    }

    // The lift of a double tap's second tap, queued behind the Search dialog, opens no second one.
    pt::ClearDialogs();
    for (int i = 0; i < 2; ++i)
        pt::ActInsideDialog([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0); });
    const POINT at = EntryPoint(u"Search");
    pt::DoubleTap(at.x, at.y);
    pt::PumpUntilIdle();
    EXPECT_EQ(pt::DialogsShown().size(), 1u);
    EXPECT_EQ(ViewId, kViewSpinner);
    pt::ClearDialogs();
}

// Runs right after the test above, in the same process. That test keeps an action ready for a second
// Search dialog, which rightly never opens; left over, it cancelled the next test's first dialog, and
// Go To Date never reached its date.
TEST_F(WheelTaps, GoToDateAfterTheDoubleTapOnSearchGoesToItsDate) {
    OpenOnWheel();
    TapEntry(u"Calendar");
    ASSERT_EQ(ViewId, kViewMonth);
    GoToDate(3, 26);
    EXPECT_TRUE(DateSameDay(g_SelectedDate, DateRec(2026, 3, 26)))
        << g_SelectedDate.wYear << "-" << g_SelectedDate.wMonth << "-" << g_SelectedDate.wDay;
}

// "Today" took today's date and stayed on the wheel, so nothing showed it.
TEST_F(WheelTaps, TodayShowsTodaysScheduleFromAnotherMonth) {
    OpenOnWheel();
    TapEntry(u"Calendar");
    ASSERT_EQ(ViewId, kViewMonth);
    for (int week = 0; week < 4; ++week) pt::Key(VK_DOWN);
    pt::PumpUntilIdle();
    ASSERT_EQ(g_SelectedDate.wMonth, 1) << "a week down four times is January";
    BackToWheel();

    TapEntry(u"Today");
    EXPECT_EQ(ViewId, kViewDay);
    EXPECT_TRUE(DateSameDay(g_SelectedDate, DateRec(2026, 12, 10)))
        << g_SelectedDate.wYear << "-" << g_SelectedDate.wMonth << "-" << g_SelectedDate.wDay;
}

}  // namespace
