// The months a user steps on to are read ahead while the month view is shown: the reading writes
// nothing to the store, and the month a step shows holds what the store holds when the step comes,
// a change another program made after the reading included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/calendar_nav.h"
#include "core/cmd_line.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "program_fixture.h"
#include "tests/support/store_bytes.h"

namespace {

namespace pt = platform::testing;
using frametest::ProgramTest;

using MonthReadAhead = ProgramTest;

std::vector<std::u16string> ShownSubjects() {
    std::vector<std::u16string> subjects;
    if (g_ApptCache.curAppts)
        for (const ApptRecord& appt : *g_ApptCache.curAppts) subjects.push_back(appt.subject);
    return subjects;
}

bool Shown(const std::u16string& subject) {
    const std::vector<std::u16string> subjects = ShownSubjects();
    return std::find(subjects.begin(), subjects.end(), subject) != subjects.end();
}

// Right on the shown month's last day, and the month after it read ahead.
void StepOn() {
    SelectDate(DateRec(g_SelectedDate.wYear, g_SelectedDate.wMonth, DaysInMonth(g_SelectedDate)));
    pt::PumpUntilIdle();
    pt::Key(VK_RIGHT);
    pt::PumpUntilIdle();
    pt::WaitForPimReadAhead();
}

TEST_F(MonthReadAhead, ReadingAheadWritesNothingAndAStepShowsWhatTheStoreHolds) {
    FreezeTestDay();
    {
        Store store;
        store.Appt(u"January review", DateRec(2027, 1, 12, 10), 60);
        store.Appt(u"February review", DateRec(2027, 2, 9, 10), 60);
    }
    WriteSetting(u"STARTON30", kStartMonth);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);
    pt::WaitForPimReadAhead();
    const std::string bytes = testsupport::StoreBytes();
    StepOn();
    ASSERT_EQ(g_SelectedDate.wMonth, 1);
    EXPECT_TRUE(Shown(u"January review"));
    EXPECT_EQ(testsupport::StoreBytes(), bytes) << "reading ahead wrote to the store";
    // Another program adds to February, which was read ahead with the step into January.
    ImportFile("added.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:added@other\r\n"
                            "SUMMARY:Added elsewhere\r\nDTSTART:20270216T090000\r\nDTEND:20270216T100000\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n");
    const std::string imported = testsupport::StoreBytes();
    StepOn();
    ASSERT_EQ(g_SelectedDate.wMonth, 2);
    EXPECT_TRUE(Shown(u"February review"));
    EXPECT_TRUE(Shown(u"Added elsewhere"));
    EXPECT_EQ(testsupport::StoreBytes(), imported) << "reading ahead wrote to the store";
}

}  // namespace
