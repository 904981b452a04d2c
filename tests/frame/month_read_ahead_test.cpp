// The months a user steps on to are read ahead while the month view is shown: the reading writes
// nothing to the store, the month a step shows holds what the store holds when the step comes, a
// change another program made after the reading included, and the memory its records take beyond
// the storage they are given is made ready before the step from what the month holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calendar/calendar_nav.h"
#include "core/cmd_line.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "platform/text.h"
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

// A month read ahead is handed only to a read of its own range. Up keys from December step back a week
// at a time into November and October while the months read ahead for those steps are kept: each
// month shown holds its own appointments, whether the reading ahead had finished before the next key
// or not (handed to another month's read, October showed none of its appointments).
TEST_F(MonthReadAhead, EachMonthSteppedIntoShowsItsOwnAppointments) {
    FreezeTestDay();
    {
        Store store;
        store.Appt(u"September review", DateRec(2026, 9, 22, 10), 60);
        store.Appt(u"October review", DateRec(2026, 10, 20, 10), 60);
        store.Appt(u"November review", DateRec(2026, 11, 17, 10), 60);
        store.Appt(u"December review", DateRec(2026, 12, 15, 10), 60);
    }
    WriteSetting(u"STARTON30", kStartMonth);
    const std::u16string reviews[] = {u"September review", u"October review", u"November review", u"December review"};
    for (const bool waitForReadAhead : {true, false}) {
        SCOPED_TRACE(waitForReadAhead ? "the reading ahead done before each key" : "keys one after another");
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(ViewId, kViewMonth);
        ASSERT_EQ(g_SelectedDate.wMonth, 12);
        for (int key = 1; key <= 7; ++key) {
            if (waitForReadAhead) pt::WaitForPimReadAhead();
            pt::Key(VK_UP);
            pt::PumpUntilIdle();
            const int month = g_SelectedDate.wMonth;
            SCOPED_TRACE("Up " + std::to_string(key) + ", month " + std::to_string(month));
            for (int m = 9; m <= 12; ++m)
                EXPECT_EQ(Shown(reviews[m - 9]), m == month) << platform::ToUtf8(reviews[m - 9]);
        }
        EXPECT_EQ(g_SelectedDate.wMonth, 10);
        pt::WaitForPimReadAhead();
        CloseProgram();
    }
}

// Series that begin in the first week of the shown month, as a user's new weekly meetings do: the
// month before holds few records, the shown month five of each series and the next one six, so that
// each month read holds more than the one read before it. The cache keeps no more than the months
// beside the shown one, so that every step drops a month and reads the new one into its arrays. Before
// each step the heap asked for is what the new month's records take beyond the storage of the array
// it is given: nothing when that storage holds them (the heap the months before took says nothing
// of it).
TEST_F(MonthReadAhead, TheHeapMadeReadyForAStepIsWhatItsNewMonthTakes) {
    FreezeTestDay();
    {
        Store store;
        for (int i = 0; i < 21; ++i) {
            const std::u16string subject = platform::FromUtf8("Weekly " + std::to_string(i));
            store.Appt(subject.c_str(), DateRec(2026, 12, 1 + i % 7, 8 + i % 10), 60, 52);
        }
    }
    WriteSetting(u"STARTON30", kStartMonth);
    g_ApptCache.keptBytes = 1;
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);
    bool someStepNeededMore = false;
    bool someStepFitted = false;
    for (int step = 1; step <= 5; ++step) {
        pt::WaitForPimReadAhead();
        const std::size_t asked = pt::HeapPreparedLast();
        std::map<const ApptArray*, std::size_t> storage;
        for (const auto& month : g_ApptCache.apptLists) storage[month.get()] = month->Storage();
        StepOn();
        SCOPED_TRACE("step " + std::to_string(step) + " into month " + std::to_string(g_SelectedDate.wMonth));
        const ApptArray* shown = g_ApptCache.curAppts;
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->IsEmpty());
        const auto reused = storage.find(shown);
        const std::size_t room = reused == storage.end() ? 0 : reused->second;
        EXPECT_EQ(asked, NewMonthHeap(shown->Size(), room));
        someStepNeededMore = someStepNeededMore || asked > 0;
        someStepFitted = someStepFitted || (asked == 0 && room > 0);
    }
    EXPECT_TRUE(someStepNeededMore);
    EXPECT_TRUE(someStepFitted);
    g_ApptCache.keptBytes = kMonthCacheKeptBytes;
}

}  // namespace
