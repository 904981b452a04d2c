// A recurring task ticked done in the task list: its next task falls due on the series' next date
// the series still holds, never on one another program deleted from it.
#include <gtest/gtest.h>

#include <string>

#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "program_fixture.h"

namespace {

namespace pt = platform::testing;

class RecurringTaskDone : public frametest::ProgramTest {};

TEST_F(RecurringTaskDone, TheNextTaskSkipsTheDatesDeletedFromTheSeries) {
    FreezeTestDay();
    ImportFile("plants.ics",
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia tests//Tasks//EN\r\nBEGIN:VTODO\r\nUID:plants\r\n"
               "SUMMARY:Water plants\r\nDTSTART;VALUE=DATE:20261207\r\nDUE;VALUE=DATE:20261207\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=5\r\nEXDATE;VALUE=DATE:20261214,20261221\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    OpenTasksByName();
    ASSERT_EQ(SendMessageW(g_TskListState.list, LVM_GETITEMCOUNT, 0, 0), 1);
    // The row's check box, tapped as the user taps it.
    RECT row{};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(g_TskListState.list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    POINT box{row.left + 5, (row.top + row.bottom) / 2};
    ClientToScreen(g_TskListState.list, &box);
    pt::Tap(box.x, box.y);
    pt::PumpUntilIdle();

    const std::string listed = Devicectl({"pim", "list", "tasks"});
    EXPECT_NE(listed.find("2026-12-28"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("2026-12-14"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("2026-12-21"), std::string::npos) << listed;
}

}  // namespace
