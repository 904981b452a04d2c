// Deleting from the Dates view in its list format, as the user does it: a row tapped, Menu > More >
// Delete, answered. The list then shows what a fresh open of the view shows: a day left empty loses
// its header (empty days are skipped), and deleting one occurrence of a series leaves the others.
// The store is filled by devicectl from a calendar file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "calendar/sched_list.h"
#include "core/cmd_line.h"
#include "core/cur_item.h"
#include "core/view_id.h"
#include "platform/shell.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "ui/outline_list.h"

namespace {

namespace pt = platform::testing;

class DatesDelete : public frametest::ProgramTest {
protected:
    DatesDelete() { FreezeTestDay(); }

    // Thursday 10 December 2026 is today: a daily series from today to Monday, an appointment alone
    // on Wednesday 16 and a task alone on Tuesday 15.
    void ImportWeek() {
        EXPECT_EQ(ImportFile("week.ics",
                             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia tests//Dates//EN\r\n"
                             "BEGIN:VEVENT\r\nUID:gym@dates\r\nSUMMARY:Gym\r\nDTSTART:20261210T070000\r\nDURATION:PT1H\r\n"
                             "RRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT\r\n"
                             "BEGIN:VEVENT\r\nUID:dentist@dates\r\nSUMMARY:Dentist\r\nDTSTART:20261216T100000\r\n"
                             "DURATION:PT30M\r\nEND:VEVENT\r\n"
                             "BEGIN:VTODO\r\nUID:visa@dates\r\nSUMMARY:Renew visa\r\nDUE;VALUE=DATE:20261215\r\nEND:VTODO\r\n"
                             "END:VCALENDAR\r\n"),
                  "imported 3 items\n");
    }
    static bool IsHeader(const ListRow& row) { return row.kind == kSchedHeader || row.kind == kSchedHeaderBars; }
    static int Headers(WORD day) {
        return static_cast<int>(std::count_if(g_SchedRows.begin(), g_SchedRows.end(),
                                              [day](const ListRow& row) { return IsHeader(row) && row.date.wDay == day; }));
    }
    // The entries of that kind under the day's header (the list's rows: nothing is folded here).
    static std::vector<int> EntriesOn(LONG kind, WORD day) {
        std::vector<int> found;
        WORD under = 0;
        for (int i = 0; i < g_SchedRows.Size(); ++i) {
            if (IsHeader(g_SchedRows[i])) under = g_SchedRows[i].date.wDay;
            else if (g_SchedRows[i].kind == kind && under == day) found.push_back(i);
        }
        return found;
    }
    static int RowsOn(LONG kind, WORD day) { return static_cast<int>(EntriesOn(kind, day).size()); }
    // The row of that kind under the day's header, tapped.
    static void TapRowOn(LONG kind, WORD day) {
        const std::vector<int> entries = EntriesOn(kind, day);
        ASSERT_FALSE(entries.empty());
        const int row = entries.front();
        // Scrolled to, as the user scrolls the list to the row.
        SendMessageW(g_ViewWnds.scheduleList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        TapListRow(g_ViewWnds.scheduleList, row);
        ListRow entry;
        ASSERT_GE(OutlineGetRowEntry(static_cast<int>(SendMessageW(g_ViewWnds.scheduleList, LVM_GETNEXTITEM,
                                                                   static_cast<WPARAM>(-1), LVNI_SELECTED)),
                                     entry, g_SchedRows),
                  0);
        ASSERT_EQ(entry.kind, kind);
        if (kind == kSchedAppt) {
            ASSERT_EQ(entry.date.wDay, day);
        }
    }
    // The entry's place among those the down key reaches in the open pop-up, 0 when it has none.
    static int Steps(std::u16string_view prefix) {
        int steps = 0;
        for (const std::u16string& text : pt::OpenMenuTexts()) {
            if (text == u"-") continue;
            ++steps;
            if (text.starts_with(prefix)) return steps;
        }
        return 0;
    }
    // In the submenu, once the menu shows it: down to the Delete entry, Enter.
    static void ChooseDelete(std::vector<std::u16string> top, int waits) {
        if (pt::OpenMenuTexts() == top && waits < 500) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pt::ActInsideModalLoop([top = std::move(top), waits] { ChooseDelete(top, waits + 1); });
            return;
        }
        const int entry = Steps(u"Delete");
        EXPECT_GT(entry, 0) << "the submenu has a Delete entry";
        for (int i = 1; i < entry; ++i) pt::Key(VK_DOWN);
        pt::Key(entry > 0 ? VK_RETURN : VK_ESCAPE);
        if (entry == 0) pt::Key(VK_ESCAPE);
    }
    // Menu > More > Delete Appt. (or Delete Task), each question answered. Keys reach the menu on
    // their own time: the walk waits for the submenu to show.
    static void DeleteThroughMenu(std::initializer_list<int> answers) {
        for (const int answer : answers) pt::AnswerMessageBox(answer);
        pt::Key(VK_TSOFT2);
        pt::ActInsideModalLoop([] {
            std::vector<std::u16string> top = pt::OpenMenuTexts();
            for (int i = Steps(u"More"); i > 0; --i) pt::Key(VK_DOWN);
            pt::Key(VK_RIGHT);
            pt::ActInsideModalLoop([top = std::move(top)] { ChooseDelete(top, 0); });
        });
        pt::PumpUntilIdle();
        EXPECT_EQ(pt::MessageBoxesShown().size(), answers.size());
        pt::ClearMessageBoxes();
    }
};

TEST_F(DatesDelete, TheListShowsWhatAFreshOpenShows) {
    ImportWeek();
    WriteSetting(u"STARTON30", kStartDates);
    Open();
    ASSERT_EQ(ViewId, kViewDates);
    ASSERT_NE(g_ViewWnds.scheduleList, nullptr) << "the list format is the default";
    for (const WORD day : {10, 11, 12, 13, 14}) ASSERT_EQ(RowsOn(kSchedAppt, day), 1) << day;
    ASSERT_EQ(Headers(15), 1);
    ASSERT_EQ(Headers(16), 1);
    pt::DrawRecord record;

    // One occurrence of the series: the others stay.
    TapRowOn(kSchedAppt, 12);
    DeleteThroughMenu({IDYES, IDYES});
    EXPECT_EQ(Headers(12), 0);
    for (const WORD day : {10, 11, 13, 14}) EXPECT_EQ(RowsOn(kSchedAppt, day), 1) << day;
    EXPECT_TRUE(record.ScreenShows(u"Gym")) << Dump(record);

    // The only appointment of a day: the day's header goes.
    TapRowOn(kSchedAppt, 16);
    DeleteThroughMenu({IDYES});
    EXPECT_EQ(Headers(16), 0);
    EXPECT_FALSE(record.ScreenShows(u"Dentist")) << Dump(record);

    // The only task of a day: its row and the day's header go.
    TapRowOn(kSchedTask, 15);
    DeleteThroughMenu({IDYES});
    EXPECT_EQ(Headers(15), 0);
    EXPECT_EQ(RowsOn(kSchedTask, 15), 0);
    EXPECT_FALSE(record.ScreenShows(u"Renew visa")) << Dump(record);
}

}  // namespace
